#!/usr/bin/env bash
# glimmerfold with a metafile on its command line writes the mirror block of the drawing.
set -euo pipefail
bin="$GLIMMER_BIN_DIR/glimmerfold"
fixture="$GLIMMER_BIN_DIR/glimmer-fixture"
[ -x "$bin" ] && [ -x "$fixture" ] || exit 77
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
export HOME="$work/home" XDG_DATA_HOME="$work/data" XDG_CONFIG_HOME="$work/config"
export GLIMMERFOLD_DESKTOP=none
mkdir -p "$HOME"
"$fixture" wmf "$work/picture.wmf"
status=0
"$bin" "$work/picture.wmf" 2>"$work/messages" || status=$?
out="$XDG_DATA_HOME/glimmerfold/QuickOne.bmp"
[ "$status" -eq 0 ] || { cat "$work/messages"; exit 1; }
# A changer that writes nothing fails here.
[ -s "$out" ] || { echo "no bitmap written to $out"; exit 1; }
"$fixture" wmf-mirror "$out"

# Text: the changer starts without a Qt application and must make one for the fonts.
"$fixture" wmf-text "$work/text.wmf"
"$bin" "$work/text.wmf" 2>"$work/messages" || { cat "$work/messages"; exit 1; }
"$fixture" wmf-text-shown "$out"
