#!/bin/bash
# A whole run of glimmerfold on one desktop backend, once with a Tiled entry and once with a
# Normal one, the result read back from the desktop's side.
# Usage: whole-run.sh xfce|kde|sway FAKE_CLIENT_DIR
set -u
backend=$1
fakebin=$2
glimmerfold=$GLIMMER_BIN_DIR/glimmerfold
here=$GLIMMER_SOURCE_DIR/tests/changer/desktop-more

[ -x "$glimmerfold" ] || { echo "no glimmerfold"; exit 77; }
# The program without its run says nothing and succeeds; a real one complains about the
# missing list.
said=$("$glimmerfold" 2>&1 </dev/null)
if [ $? -eq 0 ] && [ -z "$said" ]; then
    echo "glimmerfold has no run yet"
    exit 77
fi

source "$GLIMMER_SOURCE_DIR/tests/support/tools.sh"
case $backend in
xfce) need dbus-daemon 0 --version && need xfconf-query 0 --version ;;
kde) need dbus-daemon 0 --version && need node 0 --version ;;
esac

tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
export XDG_CONFIG_HOME=$tmp/config XDG_DATA_HOME=$tmp/data
unset DISPLAY WAYLAND_DISPLAY XDG_CURRENT_DESKTOP SWAYSOCK
export GLIMMERFOLD_DESKTOP=$backend

# A 2 x 2 bitmap, 24 bits a pixel.
printf 'BM\x46\0\0\0\0\0\0\0\x36\0\0\0\x28\0\0\0\x02\0\0\0\x02\0\0\0\x01\0\x18\0\0\0\0\0\x10\0\0\0\x13\x0b\0\0\x13\x0b\0\0\0\0\0\0\0\0\0\0' >"$tmp/pic.bmp"
printf '\xff\0\0\0\xff\0\0\0\0\0\xff\xff\xff\xff\0\0' >>"$tmp/pic.bmp"
wall="$tmp/wall paper's.bmp"
printf '%s\r\n%s\r\n' "$wall" "t, $tmp/pic.bmp" >"$tmp/tiled.txt"
printf '%s\r\n%s\r\n' "$wall" "$tmp/pic.bmp" >"$tmp/normal.txt"

fail() { echo "FAIL: $*"; exit 1; }

run() { # list
    "$glimmerfold" "$1" || fail "glimmerfold $1 exited with $?"
    [ -s "$wall" ] || fail "no bitmap written"
}

case $backend in
xfce)
    dbus-run-session -- bash -c '
        set -u
        glimmerfold=$1 tmp=$2 wall=$3
        get() { xfconf-query -c xfce4-desktop -p "/backdrop/screen0/monitor0/workspace0/$1"; }
        "$glimmerfold" "$tmp/tiled.txt" || exit 1
        [ "$(get last-image)" = "$wall" ] || { echo "FAIL: last-image $(get last-image)"; exit 1; }
        [ "$(get image-style)" = 2 ] || { echo "FAIL: tiled style $(get image-style)"; exit 1; }
        "$glimmerfold" "$tmp/normal.txt" || exit 1
        [ "$(get last-image)" = "$wall" ] || { echo "FAIL: last-image"; exit 1; }
        [ "$(get image-style)" = 1 ] || { echo "FAIL: normal style $(get image-style)"; exit 1; }
    ' xfce "$glimmerfold" "$tmp" "$wall" || fail "xfce"
    ;;
kde)
    dbus-run-session -- bash -c '
        set -u
        glimmerfold=$1 tmp=$2 wall=$3 shell=$4 api=$5
        coproc fake { exec "$shell" "$tmp/scripts"; }
        read -r ready <&"${fake[0]}"
        [ "$ready" = ready ] || { echo "FAIL: no fake shell"; exit 1; }
        check() { # list fill-mode-before fill-mode-after
            rm -f "$tmp/scripts"
            "$glimmerfold" "$tmp/$1" || exit 1
            tr -d "\0" <"$tmp/scripts" >"$tmp/script.js"
            node "$api" "$tmp/script.js" "$2" "$2" >"$tmp/result.json" || exit 1
            node -e "
                const r = JSON.parse(require(\"fs\").readFileSync(process.argv[1], \"utf8\"));
                const url = require(\"url\");
                for (const d of r) {
                    if (url.fileURLToPath(d.config.Image) !== process.argv[2]) process.exit(1);
                    if (d.config.FillMode !== Number(process.argv[3])) process.exit(2);
                }" "$tmp/result.json" "$wall" "$3" || { echo "FAIL: $1 $(cat "$tmp/result.json")"; exit 1; }
        }
        check tiled.txt 1 3
        check normal.txt 3 6
        kill "$fake_PID"
    ' kde "$glimmerfold" "$tmp" "$wall" "$GLIMMER_BIN_DIR/fake_plasma_shell" \
        "$here/plasma-api.js" || fail "kde"
    ;;
sway)
    export PATH="$fakebin:$PATH" FAKE_SWAYMSG_OUT=$tmp/commands
    for list in tiled normal; do
        rm -f "$tmp/commands"
        run "$tmp/$list.txt"
        mode=tile
        [ $list = normal ] && mode=center
        expected=$(printf 'output\0*\0%s\0%s\x1e' "$wall" "$mode" | od -An -tx1)
        got=$(od -An -tx1 <"$tmp/commands")
        [ "$got" = "$expected" ] || fail "$list: $(tr '\0\036' '|\n' <"$tmp/commands")"
    done
    ;;
*)
    fail "unknown backend $backend"
    ;;
esac
echo "ok: $backend"
