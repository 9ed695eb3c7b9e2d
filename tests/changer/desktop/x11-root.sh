#!/usr/bin/env bash
# The x11 backend against private Xvfb servers: what the root shows on one monitor, on two
# and three RandR monitors and on two screens, for each placement and tiled; that its pixmap
# outlives the program; that repeated runs keep one retained client.
set -uo pipefail
driver="$GLIMMER_BIN_DIR/desktop_driver"
source "$(dirname "$0")/../../support/tools.sh"
need Xvfb 0 -help
need xwd 1 -help
need xrestop 1 -h
# without a display xrandr names its version and fails to open one
env -u DISPLAY xrandr --version >/dev/null 2>&1
[ $? -eq 1 ] || { echo "skipped: xrandr does not run (tools/install-deps installs it)"; exit 77; }
source "$(dirname "$0")/../../support/xvfb.sh"
work=$(mktemp -d)
cleanup() {
    stop_xvfb
    rm -rf "$work"
}
trap cleanup EXIT
# server NAME SIZE [XVFB-ARGS...]: a fresh server, the previous one stopped.
server() {
    stop_xvfb
    mkdir -p "$work/$1"
    start_xvfb "$work/$1" "${@:2}" || exit 1
    screen0=$DISPLAY
}
server one 640x480
export XDG_CONFIG_HOME="$work/config" XDG_RUNTIME_DIR="$work/runtime"
mkdir -m 700 "$XDG_RUNTIME_DIR"
unset GLIMMERFOLD_DESKTOP

failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }

# shows BMP MODE [MONITOR...]: the captured root of $DISPLAY is BMP as MODE lays it (t tiled;
# n, centre, stretch, fit, fill on each monitor WxH+X+Y, the whole root when none is given).
shows() {
    xwd -root -silent >"$work/root.xwd" || { fail "xwd"; return; }
    "$driver" compare-root "$work/root.xwd" "$@" ||
        fail "root of $DISPLAY is not ${1##*/} as ${*:2}"
}
run() { "$driver" run x11 "$@" >"$work/run.out" 2>&1 || fail "run $*: $(cat "$work/run.out")"; }
run_quiet() {
    run "$@"
    [ -s "$work/run.out" ] && fail "run $* said: $(cat "$work/run.out")"
}

"$driver" make-bmp "$work/small.bmp" 37 23 1
"$driver" make-bmp "$work/large.bmp" 701 483 2
"$driver" make-bmp "$work/exact.bmp" 640 480 3
"$driver" make-bmp "$work/tall.bmp" 30 97 4
# not a plain bitmap: goes through the general picture loader
"$driver" make-bmp "$work/other.png" 50 31 5

# one monitor, the default placement: picture, letter
for case in "small.bmp t" "small.bmp n" "large.bmp t" "large.bmp n" "exact.bmp n" "exact.bmp t" \
    "other.png t" "other.png n"; do
    set -- $case
    run_quiet "$work/$1" "$2"
    shows "$work/$1" "$2"
done

# every placement, on one monitor and then on two and three RandR monitors (the first takes
# the screen's output, so the whole-screen monitor goes away); the root that no monitor shows
# stays black.
placements() {
    for placement in centre stretch fit fill; do
        for picture in small.bmp large.bmp tall.bmp other.png; do
            run_quiet "$work/$picture" n "$placement"
            shows "$work/$picture" "$placement" "$@"
        done
    done
    run_quiet "$work/small.bmp" t fill
    shows "$work/small.bmp" t
}
placements
xrandr --setmonitor left 400/100x480/100+0+0 screen &&
    xrandr --setmonitor right 240/60x300/80+400+0 none || fail "xrandr --setmonitor"
placements 400x480+0+0 240x300+400+0
xrandr --delmonitor right && xrandr --delmonitor left &&
    xrandr --setmonitor first 200/50x480/100+0+0 screen &&
    xrandr --setmonitor middle 240/60x240/60+200+0 none &&
    xrandr --setmonitor low 200/50x200/50+440+280 none || fail "xrandr for three monitors"
placements 200x480+0+0 240x240+200+0 200x200+440+280

# with nothing else to go by, an X display that opens chooses this backend
"$driver" make-bmp "$work/chosen.bmp" 29 17 6
env -u XDG_CURRENT_DESKTOP "$driver" run auto "$work/chosen.bmp" t >/dev/null
shows "$work/chosen.bmp" t

# a relative path is found in the working directory
(cd "$work" && "$driver" run x11 small.bmp n >/dev/null)
shows "$work/small.bmp" n 200x480+0+0 240x240+200+0 200x200+440+280

# the key file is the store
grep -qx "Wallpaper=$work/small.bmp" "$XDG_CONFIG_HOME/glimmerfold/desktop" || fail "key file"
grep -qx "TileWallpaper=0" "$XDG_CONFIG_HOME/glimmerfold/desktop" || fail "key file tiling"

# two screens, the second 16 bits deep: each painted for itself
server two 640x480 -screen 1 320x240x16 +extension RANDR
for case in "large.bmp n fit" "small.bmp t" "tall.bmp n centre"; do
    set -- $case
    run_quiet "$work/$1" "$2" ${3:-}
    DISPLAY=$screen0.0 shows "$work/$1" "${3:-t}"
    DISPLAY=$screen0.1 shows "$work/$1" "${3:-t}"
done

# Xinerama heads where RandR is off: Xvfb lays both of its screens on the same spot, so the
# two heads are one monitor
server xinerama 320x240 -extension RANDR +xinerama -screen 1 320x240x24
run_quiet "$work/small.bmp" n fit
shows "$work/small.bmp" fit

# a server without RandR, nor shared memory: the screen is the one monitor, the pixels travel
# in the requests
server plain 640x480 -extension RANDR -extension MIT-SHM
run_quiet "$work/large.bmp" n fill
shows "$work/large.bmp" fill

# the pixmap outlives the program
"$driver" root-pixmap-valid >/dev/null || fail "root pixmap gone after the run"

# an empty path and a missing file show no picture: a black root
run_quiet "" t
shows "" n
run_quiet "$work/missing.bmp" n
shows "" n

# the same path with a new picture: the new picture shows
cp "$work/small.bmp" "$work/same.bmp"
run_quiet "$work/same.bmp" t
"$driver" make-bmp "$work/same.bmp" 37 23 9
run_quiet "$work/same.bmp" t
shows "$work/same.bmp" t

# three runs, one retained client (besides the server and xrestop)
retained() {
    xrestop -b -m 1 | awk '/^[0-9]+ - / {name=$3} /res_base/ && $3 != "0" && name != "xrestop" {n++} END {print n+0}'
}
for _ in 1 2 3; do run_quiet "$work/small.bmp" t; done
[ "$(retained)" = 1 ] || fail "$(retained) retained clients after three runs"
"$driver" root-pixmap-valid >/dev/null || fail "root pixmap gone after three runs"

# stale ids from a run whose client is long gone must not end the run
"$driver" set-root-pixmap 0x3ffff1
run_quiet "$work/small.bmp" n
shows "$work/small.bmp" n

# a pixmap another program published in _XROOTPMAP_ID alone is not ours to free, nor one under
# ESETROOT_PMAP_ID while _XROOTPMAP_ID names another (the names disagree: the last setter was
# not ours), and neither is a window that a stale id under both names has come to name
for mode in hold-root-pixmap hold-setter-pixmap hold-window-as-root-pixmap; do
    coproc holder { "$driver" "$mode"; }
    read -r -t 10 -u "${holder[0]}" ready || ready=
    [ "$ready" = ready ] || fail "$mode: holder did not start"
    run_quiet "$work/small.bmp" t
    kill -0 "$holder_PID" 2>/dev/null || fail "$mode: the run ended another program's client"
    echo done >&"${holder[1]}"
    wait "$holder_PID" || fail "$mode: holder lost its connection"
    shows "$work/small.bmp" t
done

[ "$failures" -eq 0 ] && echo "x11 root: all cases passed"
exit $((failures != 0))
