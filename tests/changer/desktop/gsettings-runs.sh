#!/usr/bin/env bash
# The GSettings desktops as whole processes, through GLib's key file backend: a missing
# schema ends nothing, and a watcher sees a change on each run with the same path.
set -uo pipefail
driver="$GLIMMER_BIN_DIR/desktop_driver"
source "$(dirname "$0")/../../support/tools.sh"
need glib-compile-schemas 0 --version
work=$(mktemp -d)
watcher=
cleanup() {
    [ -n "$watcher" ] && kill "$watcher" 2>/dev/null
    rm -rf "$work"
}
trap cleanup EXIT
export GSETTINGS_BACKEND=keyfile
export XDG_CONFIG_HOME="$work/config"
# Any GLib warning or critical would abort the run: that is the fault being looked for.
export G_DEBUG=fatal-warnings,fatal-criticals
unset GLIMMERFOLD_DESKTOP
failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }

"$driver" make-bmp "$work/Pim.bmp" 8 8 1

# quiet FOLDER WHAT: every GSettings desktop, with only FOLDER's schemas to go by, ends well,
# says nothing and stores nothing.
quiet() {
    local backend out status
    for backend in gnome mate cinnamon; do
        out=$(GSETTINGS_SCHEMA_DIR="$1" XDG_DATA_DIRS="$work/no-data" \
            "$driver" run "$backend" "$work/Pim.bmp" t 2>&1)
        status=$?
        [ "$status" -eq 0 ] || fail "$backend $2: exit $status: $out"
        [ -z "$out" ] || fail "$backend $2 said: $out"
    done
    [ ! -e "$XDG_CONFIG_HOME/glib-2.0/settings/keyfile" ] || fail "something was stored $2"
}

# No desktop schema installed: a compiled schema folder that holds an unrelated schema only,
# and no system folders to fall back on.
mkdir -p "$work/schemas" "$work/no-data"
cat >"$work/schemas/org.example.unrelated.gschema.xml" <<'XML'
<schemalist>
  <schema id="org.example.unrelated" path="/org/example/unrelated/">
    <key name="flag" type="b"><default>false</default></key>
  </schema>
</schemalist>
XML
glib-compile-schemas "$work/schemas"
quiet "$work/schemas" "without its schema"

# A schema of the desktop's name that has no path of its own (a relocatable one) cannot be
# opened without one; GLib ends the process for the attempt.
mkdir -p "$work/relocatable"
for schema in org.gnome.desktop.background org.mate.background org.cinnamon.desktop.background; do
    cat >"$work/relocatable/$schema.gschema.xml" <<XML
<schemalist>
  <schema id="$schema">
    <key name="picture-uri" type="s"><default>''</default></key>
    <key name="picture-filename" type="s"><default>''</default></key>
  </schema>
</schemalist>
XML
done
glib-compile-schemas "$work/relocatable"
quiet "$work/relocatable" "with a relocatable schema"

# GLib's memory backend (no settings store installed): the desktop would never see the
# picture, so each run says so and ends with 1.
for backend in gnome mate cinnamon; do
    out=$(GSETTINGS_BACKEND=memory G_DEBUG= GLIMMER_MESSAGES=stderr GLIMMERFOLD_DESKTOP=$backend \
        XDG_DATA_HOME="$work/data" "$GLIMMER_BIN_DIR/glimmerfold" "$work/Pim.bmp" 2>&1)
    status=$?
    [ "$status" -eq 1 ] && grep -qF "keeps the desktop's settings in memory only" <<<"$out" ||
        fail "$backend in memory: exit $status: $out"
done

# watch BACKEND SCHEMA KEY: two runs with the same path, each seen as a change.
watch() {
    local backend=$1 schema=$2 key=$3 line
    if ! gsettings list-keys "$schema" >/dev/null 2>&1; then
        fail "$schema not installed"
        return
    fi
    coproc WATCH { "$driver" watch "$schema" "$key" 2 30; }
    watcher=$WATCH_PID
    read -r -t 30 -u "${WATCH[0]}" line || line=
    [ "$line" = ready ] || { fail "$backend watcher did not start"; return; }
    for round in 1 2; do
        "$driver" make-bmp "$work/Pim.bmp" 8 8 "$round"
        out=$("$driver" run "$backend" "$work/Pim.bmp" n 2>&1) || fail "$backend run $round: $out"
        read -r -t 30 -u "${WATCH[0]}" line || line=
        case "$line" in
        "changed "*) ;;
        *) fail "$backend run $round was not seen as a change ($line)" ;;
        esac
    done
    wait "$watcher" || fail "$backend watcher failed"
    watcher=
}
watch gnome org.gnome.desktop.background picture-uri
watch mate org.mate.background picture-filename
watch cinnamon org.cinnamon.desktop.background picture-uri

[ "$failures" -eq 0 ] && echo "gsettings runs: all cases passed"
exit $((failures != 0))
