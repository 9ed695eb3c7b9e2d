#!/bin/bash
# A whole run of glimmerfold on one desktop backend, with Tiled and Normal entries, the
# result read back from the desktop's side: the real XFCE settings service, the stand-in
# Plasma shell and compositor clients. A glimmerfold that runs and does nothing fails here.
# Usage: backend-run.sh xfce|kde|sway|wlroots FAKE_CLIENT_DIR FAKE_COMPOSITOR
set -u
backend=$1
fakebin=$2
# GLIMMERFOLD_UNDER_TEST puts another program in its place (to see this test fail).
glimmerfold=${GLIMMERFOLD_UNDER_TEST:-$GLIMMER_BIN_DIR/glimmerfold}
here=$GLIMMER_SOURCE_DIR/tests/changer/desktop

[ -x "$glimmerfold" ] || { echo "FAIL: no glimmerfold at $glimmerfold"; exit 1; }
source "$GLIMMER_SOURCE_DIR/tests/support/tools.sh"

tmp=$(mktemp -d)
cleanup() {
    [ -n "${client_pid:-}" ] && kill "$client_pid" 2>/dev/null
    [ -n "${compositor_PID:-}" ] && kill "$compositor_PID" 2>/dev/null
    rm -rf "$tmp"
}
trap cleanup EXIT
export XDG_CONFIG_HOME=$tmp/config XDG_DATA_HOME=$tmp/data XDG_STATE_HOME=$tmp/state
unset DISPLAY WAYLAND_DISPLAY XDG_CURRENT_DESKTOP XDG_SESSION_TYPE SWAYSOCK
export GLIMMERFOLD_DESKTOP=$backend

# A 2 x 2 bitmap, 24 bits a pixel.
printf 'BM\x46\0\0\0\0\0\0\0\x36\0\0\0\x28\0\0\0\x02\0\0\0\x02\0\0\0\x01\0\x18\0\0\0\0\0\x10\0\0\0\x13\x0b\0\0\x13\x0b\0\0\0\0\0\0\0\0\0\0' >"$tmp/pic.bmp"
printf '\xff\0\0\0\xff\0\0\0\0\0\xff\xff\xff\xff\0\0' >>"$tmp/pic.bmp"
wall="$tmp/wall paper's \"x\";.bmp"
printf '%s\r\n%s\r\n' "$wall" "t, $tmp/pic.bmp" >"$tmp/tiled.txt"
printf '%s\r\n%s\r\n' "$wall" "$tmp/pic.bmp" >"$tmp/normal.txt"

fail() { echo "FAIL: $*"; exit 1; }

run() { # list
    rm -f "$wall"
    out=$("$glimmerfold" "$1" 2>&1) || fail "glimmerfold $1 exited with $?: $out"
    [ -z "$out" ] || fail "glimmerfold $1 said: $out"
    [ -s "$wall" ] || fail "no bitmap written for $1"
}

case $backend in
xfce)
    need dbus-daemon 0 --version
    # The query tool starts without its library only to fail.
    need xfconf-query 0 --version
    export -f run fail
    export glimmerfold wall tmp
    dbus-run-session -- bash -c '
        set -u
        group=/backdrop/screen0/monitor0/workspace0
        get() { xfconf-query -c xfce4-desktop -p "$group/$1"; }
        set_style() { xfconf-query -c xfce4-desktop -p "$group/image-style" -n -t int -s "$1"; }
        set_style 5 # zoomed, the user'"'"'s own
        run "$tmp/tiled.txt"
        [ "$(get last-image)" = "$wall" ] || fail "last-image $(get last-image)"
        [ "$(get image-style)" = 2 ] || fail "tiled style $(get image-style)"
        run "$tmp/normal.txt"
        [ "$(get image-style)" = 5 ] || fail "zoom not given back: $(get image-style)"
        run "$tmp/tiled.txt"
        set_style 3 # the user stretches it meanwhile
        run "$tmp/normal.txt"
        [ "$(get last-image)" = "$wall" ] || fail "last-image $(get last-image)"
        [ "$(get image-style)" = 3 ] || fail "the user'"'"'s style not kept: $(get image-style)"
    ' || exit 1
    ;;
kde)
    need dbus-daemon 0 --version
    need node 0 --version
    export -f run fail
    export glimmerfold wall tmp
    dbus-run-session -- bash -c '
        set -u
        shell=$1 api=$2
        coproc fake { exec "$shell" "$tmp/scripts" "$api" "$tmp/desktops.json"; }
        read -r ready <&"${fake[0]}"
        [ "$ready" = ready ] || fail "no fake shell"
        check() { # fill-mode
            node -e "
                const all = JSON.parse(require(\"fs\").readFileSync(process.argv[1], \"utf8\"));
                const url = require(\"url\");
                for (const d of all) {
                    const g = d[\"Wallpaper/org.kde.image/General\"];
                    if (url.fileURLToPath(g.Image) !== process.argv[2]) process.exit(1);
                    if (g.FillMode !== Number(process.argv[3])) process.exit(2);
                }" "$tmp/desktops.json" "$wall" "$1" || fail "$(cat "$tmp/desktops.json")"
        }
        run "$tmp/tiled.txt"
        check 3
        # The desktops started out "scaled and cropped" (2): that comes back.
        run "$tmp/normal.txt"
        check 2
        kill "$fake_PID"
    ' kde "$GLIMMER_BIN_DIR/fake_plasma_shell" "$here/plasma-api.js" || exit 1
    ;;
sway)
    export PATH="$fakebin:$PATH" FAKE_SWAYMSG_OUT=$tmp/commands
    mkdir -p "$XDG_CONFIG_HOME/glimmerfold"
    printf '# how pictures that are not tiled sit\nplacement=fit\n' >"$XDG_CONFIG_HOME/glimmerfold/settings"
    for list in tiled normal; do
        rm -f "$tmp/commands"
        run "$tmp/$list.txt"
        mode=tile
        [ $list = normal ] && mode=fit
        expected=$(printf 'output\0*\0%s\0%s\x1e' "$wall" "$mode" | od -An -tx1)
        got=$(od -An -tx1 <"$tmp/commands" 2>/dev/null)
        [ "$got" = "$expected" ] || fail "$list: $(tr '\0\036' '|\n' <"$tmp/commands")"
    done
    ;;
wlroots)
    export PATH="$fakebin:$PATH" XDG_RUNTIME_DIR=$tmp/runtime WAYLAND_DISPLAY=stand-in
    mkdir -p -m 700 "$XDG_RUNTIME_DIR"
    # A compositor that takes background clients.
    coproc compositor { exec "$3" stand-in layer-shell; }
    read -r ready <&"${compositor[0]}"
    [ "$ready" = ready ] || fail "no stand-in compositor"
    previous=
    for list in tiled normal tiled; do
        run "$tmp/$list.txt"
        read -r client_pid _ <"$XDG_RUNTIME_DIR/glimmerfold/swaybg.pid" || fail "no pid file"
        mode=tile
        [ $list = normal ] && mode=center
        expected=$(printf 'swaybg\0-o\0*\0-i\0%s\0-m\0%s\0' "$wall" "$mode" | od -An -tx1)
        # A client still inside its exec shows no arguments yet.
        for try in $(seq 1 1000); do
            got=$(od -An -tx1 <"/proc/$client_pid/cmdline")
            [ -n "$got" ] && break
        done
        [ "$got" = "$expected" ] || fail "$list: $(tr '\0' '|' <"/proc/$client_pid/cmdline")"
        if [ -n "$previous" ]; then
            timeout 10 tail --pid="$previous" -f /dev/null || fail "the previous client still runs"
        fi
        previous=$client_pid
    done
    grep -qx "Wallpaper=$wall" "$XDG_CONFIG_HOME/glimmerfold/desktop" || fail "key file"
    # Runs that overlap hand over one at a time: one client of ours is left.
    pids=()
    for round in 1 2 3 4 5 6 7 8; do
        "$glimmerfold" "$tmp/normal.txt" >/dev/null 2>&1 &
        pids+=($!)
    done
    wait "${pids[@]}"
    read -r client_pid _ <"$XDG_RUNTIME_DIR/glimmerfold/swaybg.pid" || fail "no pid file"
    for pid in $(pgrep -x swaybg); do
        [ "$pid" = "$client_pid" ] && continue
        tr '\0' '\n' <"/proc/$pid/cmdline" 2>/dev/null | grep -qxF -- "$wall" || continue
        timeout 10 tail --pid="$pid" -f /dev/null || fail "client $pid of an overlapping run still runs"
    done
    kill -0 "$client_pid" 2>/dev/null || fail "the last run's client is gone"
    ;;
*)
    fail "unknown backend $backend"
    ;;
esac
echo "ok: $backend"
