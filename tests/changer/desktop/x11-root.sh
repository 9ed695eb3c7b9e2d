#!/usr/bin/env bash
# The x11 backend against a private Xvfb: what the root shows, that its pixmap outlives the
# program, and that repeated runs keep one retained client.
set -uo pipefail
driver="$GLIMMER_BIN_DIR/desktop_driver"
source "$(dirname "$0")/../../support/tools.sh"
need Xvfb 0 -help
need xwd 1 -help
need xrestop 1 -h
source "$(dirname "$0")/../../support/xvfb.sh"
work=$(mktemp -d)
cleanup() {
    stop_xvfb
    rm -rf "$work"
}
trap cleanup EXIT
start_xvfb "$work" 640x480 || exit 1
export XDG_CONFIG_HOME="$work/config"
unset GLIMMERFOLD_DESKTOP

failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }

# shows BMP LETTER: the captured root is BMP tiled (t) or centred on black (n).
shows() {
    xwd -root -silent >"$work/root.xwd" || { fail "xwd"; return; }
    "$driver" compare-root "$work/root.xwd" "$1" "$2" || fail "root is not ${1##*/} as $2${3:+ ($3)}"
}
run() { "$driver" run x11 "$@" >"$work/run.out" 2>&1 || fail "run $*: $(cat "$work/run.out")"; }

"$driver" make-bmp "$work/small.bmp" 37 23 1
"$driver" make-bmp "$work/large.bmp" 701 483 2
"$driver" make-bmp "$work/exact.bmp" 640 480 3
# not a plain bitmap: goes through the general picture loader
"$driver" make-bmp "$work/other.png" 50 31 4

# placement table: picture, letter
for case in "small.bmp t" "small.bmp n" "large.bmp t" "large.bmp n" "exact.bmp n" "exact.bmp t" \
    "other.png t" "other.png n"; do
    set -- $case
    run "$work/$1" "$2"
    shows "$work/$1" "$2" "$1"
done

# with nothing else to go by, an X display that opens chooses this backend
"$driver" make-bmp "$work/chosen.bmp" 29 17 6
env -u XDG_CURRENT_DESKTOP "$driver" run auto "$work/chosen.bmp" t >/dev/null
shows "$work/chosen.bmp" t "chosen by the display"

# a relative path is found in the working directory
(cd "$work" && "$driver" run x11 small.bmp n >/dev/null)
shows "$work/small.bmp" n relative

# the key file is the store
grep -qx "Wallpaper=$work/small.bmp" "$XDG_CONFIG_HOME/glimmerfold/desktop" || fail "key file"
grep -qx "TileWallpaper=0" "$XDG_CONFIG_HOME/glimmerfold/desktop" || fail "key file tiling"

# the pixmap outlives the program
"$driver" root-pixmap-valid >/dev/null || fail "root pixmap gone after the run"

# an empty path and a missing file show no picture: a black root
run "" t
shows "" n "empty path"
run "$work/missing.bmp" n
shows "" n "missing file"

# the same path with a new picture: the new picture shows
cp "$work/small.bmp" "$work/same.bmp"
run "$work/same.bmp" t
"$driver" make-bmp "$work/same.bmp" 37 23 9
run "$work/same.bmp" t
shows "$work/same.bmp" t "second picture at the same path"

# three runs, one retained client (besides the server and xrestop)
for _ in 1 2 3; do run "$work/small.bmp" t; done
retained=$(xrestop -b -m 1 | awk '/^[0-9]+ - / {name=$3} /res_base/ && $3 != "0" && name != "xrestop" {n++} END {print n+0}')
[ "$retained" = 1 ] || fail "$retained retained clients after three runs"
"$driver" root-pixmap-valid >/dev/null || fail "root pixmap gone after three runs"

# stale ids from a run whose client is long gone must not end the run
"$driver" set-root-pixmap 0x3ffff1
run "$work/small.bmp" n
shows "$work/small.bmp" n "after a stale id"

# a pixmap another program published in _XROOTPMAP_ID alone is not ours to free, and neither
# is a window that a stale id under both names has come to name
for mode in hold-root-pixmap hold-window-as-root-pixmap; do
    coproc holder { "$driver" "$mode"; }
    read -r -t 10 -u "${holder[0]}" ready || ready=
    [ "$ready" = ready ] || fail "$mode: holder did not start"
    run "$work/small.bmp" t
    kill -0 "$holder_PID" 2>/dev/null || fail "$mode: the run ended another program's client"
    echo done >&"${holder[1]}"
    wait "$holder_PID" || fail "$mode: holder lost its connection"
    shows "$work/small.bmp" t "after $mode"
done

[ "$failures" -eq 0 ] && echo "x11 root: all cases passed"
exit $((failures != 0))
