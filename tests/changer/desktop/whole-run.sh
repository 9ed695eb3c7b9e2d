#!/usr/bin/env bash
# glimmerfold end to end on every Linux backend: a list with a Tiled entry and a list with a
# Normal entry; what each desktop holds afterwards is read back from the desktop itself.
set -uo pipefail
driver="$GLIMMER_BIN_DIR/desktop_driver"
program="$GLIMMER_BIN_DIR/glimmerfold"
[ -x "$program" ] || { echo "FAIL: no glimmerfold at $program"; exit 1; }
work=$(mktemp -d)
source "$(dirname "$0")/../../support/xvfb.sh"
cleanup() {
    stop_xvfb
    rm -rf "$work"
}
trap cleanup EXIT

source "$(dirname "$0")/../../support/tools.sh"
need Xvfb 0 -help
need xwd 1 -help
need gsettings 0 --version
start_xvfb "$work" 640x480 || exit 1
export GSETTINGS_BACKEND=keyfile XDG_CONFIG_HOME="$work/config" XDG_DATA_HOME="$work/data"
# What the desktop update remembers stays in the test's folder, apart from other runs'.
export XDG_STATE_HOME="$work/state"
unset XDG_CURRENT_DESKTOP
failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }

"$driver" make-bmp "$work/picture.bmp" 37 23 5
bitmap="$work/out/Pim.bmp"
mkdir -p "$work/out"
printf '%s\r\nt, %s\r\n' "$bitmap" "$work/picture.bmp" >"$work/tiled.txt"
printf '%s\r\n%s\r\n' "$bitmap" "$work/picture.bmp" >"$work/normal.txt"

setting() { gsettings get "$1" "$2" 2>/dev/null; }
schema_of() {
    case $1 in
    gnome) echo org.gnome.desktop.background ;;
    mate) echo org.mate.background ;;
    cinnamon) echo org.cinnamon.desktop.background ;;
    esac
}

# backend, list, letter
while read -r backend list letter; do
    rm -f "$bitmap"
    # A Normal run after a Tiled one gives the placement from before it back.
    [ "$letter" = t ] && [ -n "$(schema_of "$backend")" ] &&
        untiled=$(setting "$(schema_of "$backend")" picture-options)
    out=$(GLIMMERFOLD_DESKTOP=$backend "$program" "$work/$list.txt" 2>&1)
    [ -z "$out" ] || fail "$backend $list said: $out"
    [ -s "$bitmap" ] || { fail "$backend $list wrote no bitmap"; continue; }
    tile=$([ "$letter" = t ] && echo 1 || echo 0)
    options=$([ "$letter" = t ] && echo "'wallpaper'" || echo "${untiled:-}")
    case $backend in
    x11)
        xwd -root -silent >"$work/root.xwd"
        "$driver" compare-root "$work/root.xwd" "$bitmap" "$letter" ||
            fail "x11 $list: the root is not the bitmap"
        ;&
    none)
        [ "$(cat "$XDG_CONFIG_HOME/glimmerfold/desktop")" = "$(printf 'Wallpaper=%s\nTileWallpaper=%s' "$bitmap" "$tile")" ] ||
            fail "$backend $list: key file holds $(cat "$XDG_CONFIG_HOME/glimmerfold/desktop")"
        ;;
    gnome | cinnamon)
        schema=$([ "$backend" = gnome ] && echo org.gnome.desktop.background || echo org.cinnamon.desktop.background)
        uri=$(setting "$schema" picture-uri)
        case "$uri" in
        "'file://$bitmap'" | "'file://${bitmap%/*}/./${bitmap##*/}'") ;;
        *) fail "$backend $list: picture-uri is $uri" ;;
        esac
        [ "$(setting "$schema" picture-options)" = "$options" ] || fail "$backend $list: picture-options"
        ;;
    mate)
        file=$(setting org.mate.background picture-filename)
        case "$file" in
        "'$bitmap'" | "'${bitmap%/*}/./${bitmap##*/}'") ;;
        *) fail "mate $list: picture-filename is $file" ;;
        esac
        [ "$(setting org.mate.background picture-options)" = "$options" ] || fail "mate $list: picture-options"
        ;;
    esac
done <<'CASES'
x11 tiled t
x11 normal n
none tiled t
none normal n
gnome tiled t
gnome normal n
mate tiled t
mate normal n
cinnamon tiled t
cinnamon normal n
CASES

[ "$failures" -eq 0 ] && echo "whole run: every backend passed"
exit $((failures != 0))
