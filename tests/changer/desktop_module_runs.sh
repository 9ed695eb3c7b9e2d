#!/usr/bin/env bash
# The desktops that need GIO (GSettings, Xfce, KDE) are set through the changer's GIO module,
# and the bare X root through its X11 module, each loaded only when its desktop is chosen: a
# GNOME run through GLib's key file backend loads the GIO module and stores the picture;
# without its module a run ends before it writes anything, with one message block and status
# 1; installed, the module is found in ../lib/glimmerfold/.
set -uo pipefail
bin=$GLIMMER_BIN_DIR/glimmerfold
fixture=$GLIMMER_BIN_DIR/glimmer-fixture
source "$(dirname "$0")/../support/tools.sh"
need glib-compile-schemas 0 --version
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
export XDG_DATA_HOME=$work/data XDG_CONFIG_HOME=$work/config XDG_STATE_HOME=$work/state
export GLIMMER_MESSAGES=stderr
export GSETTINGS_BACKEND=keyfile GSETTINGS_SCHEMA_DIR=$work/schemas
# Any GLib warning or critical would abort the run.
export G_DEBUG=fatal-warnings,fatal-criticals
unset DISPLAY WAYLAND_DISPLAY
failures=0
fail() {
    echo "FAIL: $*" >&2
    failures=$((failures + 1))
}

# A schema of our own with the desktop's name, so the test needs no desktop installed.
mkdir -p "$work/schemas"
cat >"$work/schemas/org.gnome.desktop.background.gschema.xml" <<'XML'
<schemalist>
  <schema id="org.gnome.desktop.background" path="/org/gnome/desktop/background/">
    <key name="picture-uri" type="s"><default>''</default></key>
    <key name="picture-options" type="s"><default>'zoom'</default></key>
  </schema>
</schemalist>
XML
glib-compile-schemas "$work/schemas" || fail "schema"
keyfile=$XDG_CONFIG_HOME/glib-2.0/settings/keyfile
quick=$XDG_DATA_HOME/glimmerfold/QuickOne.bmp
"$fixture" picture bmp24 8 8 "$work/p.bmp" || fail "fixture"

# gnome_run PROGRAM: a GNOME run of PROGRAM on the picture; sets $status, its words in err.
gnome_run() {
    rm -rf "$XDG_CONFIG_HOME" "$XDG_DATA_HOME" "$XDG_STATE_HOME" "$work"/ld.*
    GLIMMERFOLD_DESKTOP=gnome LD_DEBUG=files LD_DEBUG_OUTPUT=$work/ld "$1" "$work/p.bmp" \
        2>"$work/err"
    status=$?
    libs=$(cat "$work"/ld.* 2>/dev/null | sed -n 's/.*file=\([^ ]*\).*/\1/p' | sort -u)
}

# held: the settings hold the picture, tiled.
held() {
    grep -qxF "picture-uri='file://$quick'" "$keyfile" 2>/dev/null &&
        grep -qxF "picture-options='wallpaper'" "$keyfile"
}

gnome_run "$bin"
[ "$status" -eq 0 ] && [ ! -s "$work/err" ] || fail "gnome run: status $status: $(cat "$work/err")"
grep -q 'libglimmerfold-gio.so' <<<"$libs" || fail "a gnome run did not load the GIO module"
held || fail "a gnome run stored [$(cat "$keyfile" 2>/dev/null)]"

# The program without the module: no bitmap, no settings, the message.
mkdir -p "$work/alone"
cp "$bin" "$work/alone/glimmerfold"
gnome_run "$work/alone/glimmerfold"
[ "$status" -eq 1 ] || fail "a gnome run without the module: status $status"
expected="Glimmerfold: The part of Glimmerfold that sets the wallpaper of GNOME, MATE, Cinnamon, Xfce and KDE could not be loaded.
Looked for $work/alone/libglimmerfold-gio.so
Looked for $work/alone/../lib/glimmerfold/libglimmerfold-gio.so
No such file."
[ "$(cat "$work/err")" == "$expected" ] || fail "missing module message: [$(cat "$work/err")]"
[ -e "$quick" ] && fail "a gnome run without the module wrote a bitmap"
[ -e "$keyfile" ] && fail "a gnome run without the module stored settings"
rm -rf "$XDG_DATA_HOME"
GLIMMERFOLD_DESKTOP=x11 "$work/alone/glimmerfold" "$work/p.bmp" 2>"$work/err"
status=$?
[ "$status" -eq 1 ] || fail "an x11 run without its module: status $status"
[ "$(head -n 1 "$work/err")" == "Glimmerfold: The part of Glimmerfold that sets the wallpaper of the X root window could not be loaded." ] ||
    fail "missing X11 module message: [$(cat "$work/err")]"
[ -e "$quick" ] && fail "an x11 run without its module wrote a bitmap"
# A run for no desktop needs neither.
rm -f "$quick"
GLIMMERFOLD_DESKTOP=none "$work/alone/glimmerfold" "$work/p.bmp" 2>"$work/err" &&
    [ -s "$quick" ] || fail "a run for no desktop without the desktop modules: $(cat "$work/err")"

# Installed: the module in ../lib/glimmerfold/ beside the program's bin/.
mkdir -p "$work/usr/bin" "$work/usr/lib/glimmerfold"
cp "$bin" "$work/usr/bin/glimmerfold"
cp "$GLIMMER_BIN_DIR/libglimmerfold-gio.so" "$work/usr/lib/glimmerfold/"
gnome_run "$work/usr/bin/glimmerfold"
[ "$status" -eq 0 ] || fail "installed layout: status $status: $(cat "$work/err")"
held || fail "installed layout stored [$(cat "$keyfile" 2>/dev/null)]"

[ "$failures" -eq 0 ] && echo "desktop_module_runs: every case held"
exit $((failures > 0))
