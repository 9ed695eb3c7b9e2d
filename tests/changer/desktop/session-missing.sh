#!/usr/bin/env bash
# glimmerfold started without the session's variables (as a systemd user service whose
# environment was never imported) while a graphical session of the user runs: the run stores
# the key file, says why the wallpaper did not change and ends with status 1, never in
# silence. Without a session it is a plain run for no desktop.
set -uo pipefail
program=$GLIMMER_BIN_DIR/glimmerfold
fixture=$GLIMMER_BIN_DIR/glimmer-fixture
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failures=0
fail() {
    echo "FAIL: $*" >&2
    failures=$((failures + 1))
}

"$fixture" picture bmp24 8 8 "$work/p.bmp" || fail "fixture"
message="Glimmerfold: Error 5 'The wallpaper could not be changed: a desktop session is running, but Glimmerfold was started without its variables (DISPLAY, WAYLAND_DISPLAY). If it runs as a systemd user service, run this once in the session: systemctl --user import-environment DISPLAY WAYLAND_DISPLAY SWAYSOCK XDG_CURRENT_DESKTOP DBUS_SESSION_BUS_ADDRESS'"

# bare_run CASE: the program on the picture with none of the session's variables, in the
# runtime folder of the case.
bare_run() {
    rm -rf "$work/config" "$work/data" "$work/state"
    env -u DISPLAY -u WAYLAND_DISPLAY -u DBUS_SESSION_BUS_ADDRESS -u XDG_CURRENT_DESKTOP \
        -u XDG_SESSION_TYPE -u XDG_SESSION_DESKTOP -u DESKTOP_SESSION -u SWAYSOCK \
        -u GLIMMERFOLD_DESKTOP GLIMMER_MESSAGES=stderr XDG_RUNTIME_DIR="$work/$1" \
        XDG_CONFIG_HOME="$work/config" XDG_DATA_HOME="$work/data" XDG_STATE_HOME="$work/state" \
        "$program" "$work/p.bmp" 2>"$work/err"
    status=$?
}

key_file_holds_picture() {
    grep -qxF "Wallpaper=$work/data/glimmerfold/QuickOne.bmp" "$work/config/glimmerfold/desktop" 2>/dev/null
}

# A compositor's socket of the user's in a runtime folder of the test's own.
mkdir -m 700 "$work/session"
"$fixture" socket "$work/session/wayland-0" || fail "socket fixture"
bare_run session
[ "$status" -eq 1 ] || fail "with a session: status $status"
[ "$(cat "$work/err")" == "$message" ] || fail "with a session said [$(cat "$work/err")]"
[ -s "$work/data/glimmerfold/QuickOne.bmp" ] || fail "with a session: no bitmap written"
key_file_holds_picture || fail "with a session: the key file does not hold the picture"

# Only the compositor's lock file, as a compositor that has ended leaves it: no session.
# (logind's records of this machine count too; where it has one for this user the contrast
# does not hold, and is left out.)
mkdir -m 700 "$work/ended"
: >"$work/ended/wayland-0.lock"
if grep -qs "^UID=$(id -u)$" /run/systemd/sessions/* 2>/dev/null; then
    echo "note: logind has a session of this user; the case without one is left out"
else
    bare_run ended
    [ "$status" -eq 0 ] && [ ! -s "$work/err" ] ||
        fail "without a session: status $status, said [$(cat "$work/err")]"
    key_file_holds_picture || fail "without a session: the key file does not hold the picture"
fi

[ "$failures" -eq 0 ] && echo "session-missing: every case held"
exit $((failures > 0))
