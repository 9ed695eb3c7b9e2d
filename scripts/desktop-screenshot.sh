#!/usr/bin/env bash
# A Mirror Tiled wallpaper on a private Xvfb screen: glimmerfold on the bundled sample's
# mirror entry, through the X root backend, saved as PNG.
# Usage: scripts/desktop-screenshot.sh [OUTPUT.png] [BIN_DIR]
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
out=${1:-$top/build/desktop-screenshot.png}
bin=${2:-$top/build/bin}
source "$top/tests/support/xvfb.sh"
work=$(mktemp -d)
cleanup() {
    stop_xvfb
    rm -rf "$work"
}
trap cleanup EXIT

start_xvfb "$work" 1024x640 -dpi 96
export XDG_DATA_HOME=$work/data XDG_CONFIG_HOME=$work/config GLIMMER_MESSAGES=stderr
export GLIMMERFOLD_DESKTOP=x11
list=$("$bin/glimmer-sample" "$work/sample")
# Line 1 and the sample's Mirror Tiled entry alone.
{ head -n 1 "$list"; grep -i '^m, ' "$list"; } >"$work/mirror.txt"
"$bin/glimmerfold" "$work/mirror.txt"
import -window root "$out"
echo "$out"
