#!/usr/bin/env bash
# Starts glimmerlist on a private Xvfb screen and saves a PNG of the whole screen.
# Usage: scripts/window-screenshot.sh [OUTPUT.png] [BIN_DIR]
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
out=${1:-$top/build/window-screenshot.png}
bin=${2:-$top/build/bin}
source "$top/tests/support/xvfb.sh"
work=$(mktemp -d)
app=
cleanup() {
    [ -n "$app" ] && kill "$app" 2>/dev/null || true
    stop_xvfb
    rm -rf "$work"
}
trap cleanup EXIT

start_xvfb "$work" 1024x480 -dpi 96

# A small tree so the lists show something of ours, not of this machine.
mkdir -p "$work/data" "$work/home"
XDG_DATA_HOME="$work/data" HOME="$work/home" QT_QPA_PLATFORM=xcb "$bin/glimmerlist" &
app=$!
for _ in $(seq 100); do
    xwininfo -root -tree 2>/dev/null | grep -q '"List Maker"' && break
    sleep 0.1
done
sleep 1 # let the first paint land
import -window root "$out"
echo "$out"
