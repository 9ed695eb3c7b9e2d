#!/usr/bin/env bash
# The sway and wlroots backends on the real compositor: Debian's sway, headless, with the
# real swaybg, the output's pixels read back with grim. sway refuses to run as root, so as
# root everything runs as the unprivileged user "nobody" (setpriv). Tiled and Normal
# pictures, a new picture at the same path, a hostile file name through sway's own command
# parser, and one swaybg of ours left after many runs.
set -uo pipefail
program=${GLIMMERFOLD_UNDER_TEST:-$GLIMMER_BIN_DIR/glimmerfold}
driver=$GLIMMER_BIN_DIR/desktop_driver
check=$GLIMMER_BIN_DIR/shot_check
[ -x "$program" ] || { echo "FAIL: no glimmerfold at $program"; exit 1; }
source "$GLIMMER_SOURCE_DIR/tests/support/tools.sh"
need sway 0 --version
need swaymsg 0 --version
need swaybg 0 --version
need grim 0 -h
need pgrep 0 --version
as_user=()
owner=$(id -u)
if [ "$owner" = 0 ]; then
    need setpriv 0 --version
    id nobody >/dev/null 2>&1 || { echo "skipped: no unprivileged user (nobody)"; exit 77; }
    owner=$(id -u nobody)
    as_user=(setpriv --reuid="$owner" --regid="$(id -g nobody)" --clear-groups)
fi

work=$(mktemp -d)
sway_pid=
cleanup() {
    [ -n "$sway_pid" ] && kill "$sway_pid" 2>/dev/null && wait "$sway_pid" 2>/dev/null
    rm -rf "$work"
}
trap cleanup EXIT
chmod 755 "$work"
# What the user runs, where the user can read it.
if [ "${#as_user[@]}" -gt 0 ]; then
    copy_for_user "$owner" "$(id -g nobody)" "$program" "$work/bin"
    program=$user_copy
fi
runtime=$work/runtime home=$work/home out=$work/out
mkdir -m 700 "$runtime" && mkdir "$home" "$out" && chown "$owner" "$runtime" "$home" "$out"
failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }

# sway tells where it listens once it runs: its startup command writes to a pipe.
mkfifo -m 666 "$work/ready"
exec 3<>"$work/ready"
cat >"$work/config" <<CONFIG
output HEADLESS-1 mode 320x240
exec printf '%s\n%s\n' "\$SWAYSOCK" "\$WAYLAND_DISPLAY" >$work/ready
CONFIG
chmod 644 "$work/config"
"${as_user[@]}" env -i PATH=/usr/bin:/bin HOME="$home" XDG_RUNTIME_DIR="$runtime" \
    WLR_BACKENDS=headless WLR_RENDERER=pixman WLR_LIBINPUT_NO_DEVICES=1 \
    sway -c "$work/config" >"$work/sway.log" 2>&1 &
sway_pid=$!
if ! read -r -t 30 -u 3 sock || ! read -r -t 30 -u 3 display; then
    echo "FAIL: sway did not start"
    cat "$work/sway.log"
    exit 1
fi

# Pictures made by our own code; the bitmap path is a name sway's parser once split.
"$driver" make-bmp "$work/a.bmp" 40 30 1 && "$driver" make-bmp "$work/b.bmp" 40 30 2 || exit 1
# (A command substitution that ran would change the path, and the picture would not show.)
bitmap="$out/it's \"a\" wall;, \$(id) \`id\` \\\$HOME '\"\";.bmp"
list() { # name entry
    printf '%s\r\n%s\r\n' "$bitmap" "$2" >"$work/$1.txt"
}
list tiled-a "t, $work/a.bmp"
list normal-a "$work/a.bmp"
list normal-b "$work/b.bmp"
chmod 644 "$work"/*.txt "$work"/*.bmp

glimmerfold() { # list [VAR=value...]
    local list=$1
    shift
    "${as_user[@]}" env -i PATH="$PATH" HOME="$home" XDG_RUNTIME_DIR="$runtime" \
        WAYLAND_DISPLAY="$display" XDG_CONFIG_HOME="$home/config" XDG_DATA_HOME="$home/data" \
        XDG_STATE_HOME="$home/state" GLIMMER_MESSAGES=stderr QT_QPA_PLATFORM=offscreen \
        ASAN_OPTIONS="${ASAN_OPTIONS:-}" LSAN_OPTIONS="${LSAN_OPTIONS:-}" \
        UBSAN_OPTIONS="${UBSAN_OPTIONS:-}" "$@" "$program" "$work/$list.txt" 2>&1
}
# shows WHAT PICTURE MODE: the output shows the picture so. The new frame comes when the
# background client has drawn it, however long a loaded machine takes: screenshots are taken
# until it shows; the bound only ends a run where it never does.
shows() {
    local until=$((SECONDS + 120))
    while [ "$SECONDS" -lt "$until" ]; do
        "${as_user[@]}" env -i XDG_RUNTIME_DIR="$runtime" WAYLAND_DISPLAY="$display" \
            grim -t ppm - >"$work/shot.ppm" 2>/dev/null &&
            "$check" "$work/shot.ppm" "$2" "$3" 2>/dev/null && return 0
    done
    fail "$1: the output does not show $2 ($3)"
    "$check" "$work/shot.ppm" "$2" "$3"
}
# The background clients that show our bitmap (a zombie has no command line).
ours() {
    local pid count=0
    for pid in $(pgrep -u "$owner" -x swaybg); do
        tr '\0' '\n' <"/proc/$pid/cmdline" 2>/dev/null | grep -qxF -- "$bitmap" && count=$((count + 1))
    done
    echo "$count"
}
# settled COUNT: the clients of ours come to COUNT. A run ends its predecessor with a signal
# and does not wait for it to go, so the count is read again until the ended ones are gone.
settled() {
    local until=$((SECONDS + 120))
    while [ "$(ours)" != "$1" ] && [ "$SECONDS" -lt "$until" ]; do sleep 0.1; done
    [ "$(ours)" = "$1" ]
}
run() { # what list [VAR=value...]
    local what=$1 said
    shift
    said=$(glimmerfold "$@") || fail "$what: exit $?: $said"
    [ -z "$said" ] || fail "$what said: $said"
}

# The wlroots backend, named: our own background client.
wl=GLIMMERFOLD_DESKTOP=wlroots
run "wlroots tiled" tiled-a $wl
shows "wlroots tiled" "$bitmap" tile
run "wlroots normal" normal-a $wl
shows "wlroots normal" "$work/a.bmp" center
run "wlroots new picture, same path" normal-b $wl
shows "wlroots new picture, same path" "$work/b.bmp" center
for round in 1 2 3 4 5; do
    run "wlroots round $round" normal-a $wl
done
shows "wlroots after many runs" "$work/a.bmp" center
settled 1 || fail "wlroots: $(ours) background clients of ours after many runs"
# Ours gives way to sway's own for the sway backend.
read -r client _ <"$runtime/glimmerfold/swaybg.pid" && kill "$client" || fail "no client of ours"

# Started as a service with only the Wayland display (sway sets no XDG_CURRENT_DESKTOP):
# sway's socket in the runtime folder gives the sway backend, whose background replaces
# the one sway's own config starts.
handed=$(cat "$runtime/glimmerfold/swaybg.pid")
run "sway found, tiled" tiled-a
shows "sway found, tiled" "$bitmap" tile
run "sway found, normal" normal-b
shows "sway found, normal" "$work/b.bmp" center
[ "$(cat "$runtime/glimmerfold/swaybg.pid")" = "$handed" ] || fail "sway found: a client of ours was started"

# The sway backend: the run sees the compositor's socket.
run "sway tiled" tiled-a SWAYSOCK="$sock"
shows "sway tiled" "$bitmap" tile
run "sway normal" normal-a SWAYSOCK="$sock"
shows "sway normal" "$work/a.bmp" center
run "sway new picture, same path" normal-b SWAYSOCK="$sock"
shows "sway new picture, same path" "$work/b.bmp" center

# Every name of up to three bytes from the bytes sway's readings treat specially, and four
# that its splitter once cut in two, straight through the compositor's own parser: one
# command, accepted, naming exactly that file.
mkdir "$work/names" && chmod 755 "$work/names"
names=("'\"\";" ';",;' '"";;' '""",')
for a in '"' "'" '\' ';' ',' ' ' '$'; do
    names+=("$a")
    for b in '"' "'" '\' ';' ',' ' ' '$'; do
        names+=("$a$b")
        for c in '"' "'" '\' ';' ',' ' ' '$'; do names+=("$a$b$c"); done
    done
done
for name in "${names[@]}"; do : >"$work/names/x$name"; done
before=$(grep -c "Unable to access background file" "$work/sway.log")
for name in "${names[@]}"; do
    word=$("$GLIMMER_BIN_DIR/sway_word" "$work/names/x$name")
    reply=$("${as_user[@]}" env -i SWAYSOCK="$sock" swaymsg output '*' bg "$word" center 2>&1)
    [ "$(printf '%s' "$reply" | tr -d ' \n')" = '[{"success":true}]' ] ||
        fail "name [$name]: $reply"
done
after=$(grep -c "Unable to access background file" "$work/sway.log")
[ "$after" = "$before" ] || fail "sway read $((after - before)) names as other files: $(grep "Unable to access" "$work/sway.log" | tail -3)"

[ "$failures" -eq 0 ] && echo "sway headless: all cases passed"
exit $((failures != 0))
