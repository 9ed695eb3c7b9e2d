#!/usr/bin/env bash
# The List Maker window with a loaded list on a private Xvfb screen at 96 DPI, saved as PNG.
# Usage: scripts/wiring-screenshot.sh [OUTPUT.png] [BIN_DIR]
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
out=${1:-$top/build-test/wiring-screenshot.png}
bin=${2:-$top/build-test/bin}
source "$top/tests/support/xvfb.sh"
# The helper is no test: built on demand.
cmake --build "$(dirname "$bin")" --target wiring_shot >/dev/null
work=$(mktemp -d)
cleanup() {
    stop_xvfb
    rm -rf "$work"
}
trap cleanup EXIT

start_xvfb "$work" 1024x480 -dpi 96

# A small tree of ours and a list over it, one entry in each style.
mkdir -p "$work/vol/.data/glimmerfold" "$work/vol/Holiday/Beach" "$work/vol/Garden"
for name in Holiday/sea.jpg Holiday/dunes.jpg Holiday/Beach/shells.jpg Garden/roses.jpg; do
    : >"$work/vol/$name"
done
printf '%s\r\n' "$work/vol/.data/glimmerfold/Pim.bmp" \
    "m, $work/vol/Holiday/sea.jpg" "t, $work/vol/Holiday/dunes.jpg" \
    "$work/vol/Holiday/Beach/shells.jpg" "m, $work/vol/Garden/roses.jpg" >"$work/list.txt"
LSAN_OPTIONS=suppressions=$top/tests/lsan.supp:print_suppressions=0 \
    QT_QPA_PLATFORM=xcb GLIMMER_MESSAGES=stderr "$bin/wiring-shot" "$work/vol/.data/glimmerfold" \
    "$work/list.txt" "$work/vol/Holiday" "$out"
echo "$out"
