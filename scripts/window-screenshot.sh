#!/usr/bin/env bash
# Starts glimmerlist on a private Xvfb screen and saves a PNG of the whole screen.
# Usage: scripts/window-screenshot.sh [OUTPUT.png] [BIN_DIR]
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
out=${1:-$top/build/window-screenshot.png}
bin=${2:-$top/build/bin}
work=$(mktemp -d)
server=
app=
cleanup() {
    [ -n "$app" ] && kill "$app" 2>/dev/null || true
    [ -n "$server" ] && kill "$server" 2>/dev/null || true
    rm -rf "$work"
}
trap cleanup EXIT

# A display number that is free now.
display=99
while [ -e "/tmp/.X11-unix/X$display" ] || [ -e "/tmp/.X$display-lock" ]; do
    display=$((display + 1))
done
Xvfb ":$display" -screen 0 1024x480x24 -nolisten tcp -dpi 96 &
server=$!
export DISPLAY=":$display"
for _ in $(seq 100); do
    xdpyinfo >/dev/null 2>&1 && break
    sleep 0.1
done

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
