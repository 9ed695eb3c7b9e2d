#!/usr/bin/env bash
# Runs display-shots on a private Xvfb screen: the display window in each style on a real X
# server, with screenshots kept in the output folder.
#   screenshots.sh DISPLAY-SHOTS-PROGRAM OUTPUT-FOLDER [WIDTHxHEIGHT]
set -euo pipefail
shots=$1
out=$2
size=${3:-1280x720}
command -v Xvfb >/dev/null || { echo "Xvfb is not installed"; exit 77; }
mkdir -p "$out"
work=$(mktemp -d)
fifo=$work/display
mkfifo "$fifo"
Xvfb -displayfd 3 -screen 0 "${size}x24" -nolisten tcp 3>"$fifo" 2>"$work/xvfb.log" &
xvfb=$!
trap 'kill "$xvfb" 2>/dev/null || true; wait "$xvfb" 2>/dev/null || true; rm -rf "$work"' EXIT
if ! read -r -t 20 number <"$fifo"; then
    echo "Xvfb did not start"
    cat "$work/xvfb.log"
    exit 77
fi
DISPLAY=:$number QT_QPA_PLATFORM=xcb XDG_RUNTIME_DIR=$work "$shots" "$out"
