#!/usr/bin/env bash
# glimmerfold run by one user whose list names a bitmap in a shared sticky folder (as /tmp
# is), where a second user has put links first. The other user's link is refused with 75 and
# the file it names stays as it was, a dangling one makes no file; the user's own link and
# the folder owner's are followed. And a list the user may not read. Both users are real processes of other ids (setpriv), so
# the test needs root; what they run is copied where they can read it.
set -uo pipefail
fixture=$1
source "$GLIMMER_SOURCE_DIR/tests/support/tools.sh"
if [ "$(id -u)" -ne 0 ]; then
    echo "skipped: acting as two users needs root"
    exit 77
fi
need setpriv 0 --version
user=61234 other=65534 # ids need no account for setpriv
as() {
    local id=$1
    shift
    setpriv --reuid="$id" --regid="$id" --clear-groups "$@"
}

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
chmod 0755 "$work"
mkdir -m 0755 "$work/bin" && cp "$GLIMMER_BIN_DIR/glimmerfold" "$work/bin/" || exit 1
cp "$GLIMMER_SOURCE_DIR/tests/lsan.supp" "$work/bin/" && chmod 0644 "$work/bin/lsan.supp"
export LSAN_OPTIONS=suppressions=$work/bin/lsan.supp:print_suppressions=0
home=$work/home shared=$work/shared
mkdir -m 0755 "$home" && mkdir -m 1777 "$shared" || exit 1
"$fixture" pattern 24 16 "$home/sea.png" || exit 1
printf 'precious' >"$home/precious.txt"
printf 'old' >"$home/own.bmp"
printf 'old' >"$home/owners.bmp"
chown -R "$user:$user" "$home"
failures=0
fail() {
    echo "FAIL: $*" >&2
    failures=$((failures + 1))
}

# run LINK STATUS MESSAGE: the user's run on a list whose bitmap is LINK.
run() {
    local link=$1 want_status=$2 want_err=$3
    printf '%s\r\n%s\r\n' "$link" "$home/sea.png" >"$home/list.txt"
    chown "$user:$user" "$home/list.txt"
    as "$user" env XDG_DATA_HOME="$home/data" XDG_CONFIG_HOME="$home/config" \
        GLIMMER_MESSAGES=stderr GLIMMERFOLD_DESKTOP=none "$work/bin/glimmerfold" "$home/list.txt" \
        2>"$work/err"
    local status=$?
    [ "$status" -eq "$want_status" ] || fail "$link: status $status, expected $want_status"
    [ "$(cat "$work/err")" == "$want_err" ] || fail "$link: stderr [$(cat "$work/err")]"
    [ -L "$link" ] || fail "$link is no longer a link"
}

refused="Glimmerfold: Error 75 'Path/File access error'"
as "$other" ln -s "$home/precious.txt" "$shared/wall.bmp"
as "$other" ln -s "$home/made.bmp" "$shared/dangling.bmp"
as "$user" ln -s "$home/own.bmp" "$shared/own.bmp"
ln -s "$home/owners.bmp" "$shared/owners.bmp"

run "$shared/wall.bmp" 1 "$refused"
[ "$(cat "$home/precious.txt")" == precious ] || fail "the other user's link changed its target"
run "$shared/dangling.bmp" 1 "$refused"
[ -e "$home/made.bmp" ] && fail "the other user's dangling link made a file"
run "$shared/own.bmp" 0 ""
"$fixture" same "$home/own.bmp" "$home/sea.png" || fail "the user's own link: bitmap"
run "$shared/owners.bmp" 0 ""
"$fixture" same "$home/owners.bmp" "$home/sea.png" || fail "the folder owner's link: bitmap"
# A list the user may not read (root reads anything, so this needs the second user too):
# the failures, then the end that says the wallpaper was left.
printf '%s\r\n%s\r\n' "$home/closed.bmp" "$home/sea.png" >"$home/closed.txt"
chown "$user:$user" "$home/closed.txt" && chmod 000 "$home/closed.txt"
as "$user" env XDG_DATA_HOME="$home/data" XDG_CONFIG_HOME="$home/config" \
    GLIMMER_MESSAGES=stderr GLIMMERFOLD_DESKTOP=none "$work/bin/glimmerfold" "$home/closed.txt" \
    2>"$work/err"
status=$?
file_access="Glimmerfold: File Access Error - Please specify a text file to use in the command line"
[ "$status" -eq 1 ] || fail "unreadable list: status $status"
[ "$(cat "$work/err")" == "$refused
$file_access
$file_access
Glimmerfold: No picture of file list $home/closed.txt was found.
The wallpaper was left as it was." ] || fail "unreadable list: [$(cat "$work/err")]"
[ -e "$home/closed.bmp" ] && fail "an unreadable list wrote a bitmap"

left=$(ls -A "$shared" | tr '\n' ' ')
[ "$left" == "dangling.bmp own.bmp owners.bmp wall.bmp " ] || fail "left in the shared folder: [$left]"

[ "$failures" -eq 0 ] || {
    echo "$failures failure(s)" >&2
    exit 1
}
echo "links in a shared folder: only the user's and the folder owner's are followed"
