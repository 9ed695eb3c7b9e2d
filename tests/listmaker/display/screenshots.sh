#!/usr/bin/env bash
# Runs display-shots on a private Xvfb screen: the display window in each style on a real X
# server, with screenshots kept in the output folder.
#   screenshots.sh DISPLAY-SHOTS-PROGRAM OUTPUT-FOLDER [WIDTHxHEIGHT]
set -euo pipefail
shots=$1
out=$2
size=${3:-1280x720}
source "$(dirname "$0")/../../support/tools.sh"
need Xvfb 0 -help
mkdir -p "$out"
work=$(mktemp -d)
source "$(dirname "$0")/../../support/xvfb.sh"
trap 'stop_xvfb; rm -rf "$work"' EXIT
start_xvfb "$work" "$size" || exit 77
QT_QPA_PLATFORM=xcb XDG_RUNTIME_DIR=$work "$shots" "$out"
