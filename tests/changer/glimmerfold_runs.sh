#!/usr/bin/env bash
# glimmerfold as a shell runs it: messages on standard error, exit status, the bitmap read
# back, the settings in the key file.
set -uo pipefail
fixture=$1
source "$GLIMMER_SOURCE_DIR/tests/support/tools.sh"
bin=$GLIMMER_BIN_DIR/glimmerfold
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
export XDG_DATA_HOME=$work/data XDG_CONFIG_HOME=$work/config GLIMMER_MESSAGES=stderr
export GLIMMERFOLD_DESKTOP=none
unset DISPLAY
keyfile=$XDG_CONFIG_HOME/glimmerfold/desktop
failures=0

fail() {
    echo "FAIL: $*" >&2
    failures=$((failures + 1))
}

# run EXPECTED_STATUS EXPECTED_STDERR ARGS...
run() {
    local want_status=$1 want_err=$2
    shift 2
    rm -f "$keyfile"
    "$bin" "$@" 2>"$work/err"
    local status=$?
    [ "$status" -eq "$want_status" ] || fail "$*: status $status, expected $want_status"
    [ "$(cat "$work/err")" == "$want_err" ] || fail "$*: stderr [$(cat "$work/err")], expected [$want_err]"
}

# settings PATH TILE: the key file holds exactly these two lines.
settings() {
    [ "$(cat "$keyfile" 2>/dev/null)" == "$(printf 'Wallpaper=%s\nTileWallpaper=%s' "$1" "$2")" ] ||
        fail "settings: [$(cat "$keyfile" 2>/dev/null)], expected $1 tiled $2"
}

# list NAME BITMAP ENTRY...: a list file with CR LF line ends.
list() {
    local name=$1
    shift
    printf '%s\r\n' "$@" >"$work/$name"
}

"$fixture" pattern 64 48 "$work/sea.png" || exit 1
"$fixture" pattern 40 30 "$work/Photo.JPG" || exit 1
printf 'plain text, no picture\n' >"$work/text.png"

# No command line, and a list that is not there: a message, status 1, nothing stored.
run 1 "No file list given: No file specified.  Read the Glimmerfold Readme to find out how to set this program up."
[ -e "$keyfile" ] && fail "no command line stored settings"
run 1 "Glimmerfold: File list $work/none.txt
not found!" "$work/none.txt"
[ -e "$keyfile" ] && fail "a missing list stored settings"

# Picture mode with a capital extension: the mirror block in QuickOne.bmp, tiled.
quick=$XDG_DATA_HOME/glimmerfold/QuickOne.bmp
run 0 "" "$work/Photo.JPG"
"$fixture" mirror "$quick" "$work/Photo.JPG" || fail "picture mode block"
settings "$quick" 1

# Each style.
for style in "|same|0" "t, |same|1" "m, |mirror|1"; do
    IFS='|' read -r prefix check tile <<<"$style"
    list l.txt "$work/wall.bmp" "$prefix$work/sea.png"
    rm -f "$work/wall.bmp"
    run 0 "" "$work/l.txt"
    "$fixture" "$check" "$work/wall.bmp" "$work/sea.png" || fail "style [$prefix]"
    settings "$work/wall.bmp" "$tile"
done

# The arguments are one path joined by single spaces.
mkdir -p "$work/my lists"
list "my lists/home list.txt" "$work/spaced.bmp" "t, $work/sea.png"
run 0 "" "$work/my" "lists/home" "list.txt"
"$fixture" same "$work/spaced.bmp" "$work/sea.png" || fail "spaced list"

# A picture that is no picture: the message, the old bitmap stays, the settings are stored.
printf 'old' >"$work/wall.bmp"
list l.txt "$work/wall.bmp" "$work/text.png"
run 1 "Glimmerfold: Error 481 'Invalid picture'" "$work/l.txt"
[ "$(cat "$work/wall.bmp")" == old ] || fail "the old bitmap was replaced"
settings "$work/wall.bmp" 0

# A mirror entry that is no picture: the blank 390 x 228 block.
list l.txt "$work/wall.bmp" "m, $work/text.png"
run 1 "Glimmerfold: Error 481 'Invalid picture'" "$work/l.txt"
"$fixture" blank "$work/wall.bmp" 390 228 || fail "blank block"
settings "$work/wall.bmp" 1

# A bitmap path in a folder that is not there, plain and mirrored.
for prefix in "" "m, "; do
    list l.txt "$work/gone/wall.bmp" "$prefix$work/sea.png"
    run 1 "Glimmerfold: Error 76 'Path not found'" "$work/l.txt"
    [ -e "$work/gone" ] && fail "the missing folder was made"
done

# A list that is a folder or a device: each failing step once, then the end that says the
# wallpaper was left, with nothing written or stored. A device is refused before it is read: /dev/zero never ends.
file_access="Glimmerfold: File Access Error - Please specify a text file to use in the command line"
mkdir -p "$work/folder.txt"
lists=("$work/folder.txt" /dev/zero /dev/urandom)
if mknod "$work/zero" c 1 5 2>/dev/null; then
    lists+=("$work/zero")
else
    echo "mknod refused here: no copy of /dev/zero" >&2
fi
for unreadable in "${lists[@]}"; do
    run 1 "Glimmerfold: Error 75 'Path/File access error'
$file_access
$file_access
Glimmerfold: No picture of file list $unreadable was found.
The wallpaper was left as it was." "$unreadable"
    [ -e "$keyfile" ] && fail "$unreadable: settings stored"
done

# An entry naming a device: the picture is refused before it is read, the old bitmap stays.
printf 'old' >"$work/wall.bmp"
list l.txt "$work/wall.bmp" /dev/zero
run 1 "Glimmerfold: Error 75 'Path/File access error'" "$work/l.txt"
[ "$(cat "$work/wall.bmp")" == old ] || fail "a device entry replaced the bitmap"

# A list that is a pipe fed for ever: the reader gives up past its cap (1 GiB), and says so.
mkfifo "$work/endless.txt"
exec 3<>"$work/endless.txt" # the pipe has its writer before glimmerfold opens it
# Long lines, so that the reader reaches the cap after few checks.
yes "$(head -c 4000 /dev/zero | tr '\0' x)" >&3 &
yes_pid=$!
run 1 "Glimmerfold: The list file $work/endless.txt is too long." "$work/endless.txt"
kill "$yes_pid"
wait "$yes_pid" 2>/dev/null
exec 3>&-

# No entry exists: one message naming the list; the bitmap and the wallpaper stay.
printf 'old' >"$work/wall.bmp"
list l.txt "$work/wall.bmp" "m, $work/missing.jpg" ""
run 1 "Glimmerfold: No picture of file list $work/l.txt was found.
The wallpaper was left as it was." "$work/l.txt"
[ "$(cat "$work/wall.bmp")" == old ] || fail "a list without pictures replaced the bitmap"
[ -e "$keyfile" ] && fail "a list without pictures stored settings"

# * and ? are ordinary characters of names that exist.
cp "$work/sea.png" "$work/sea?.png"
printf old >"$work/wall*.bmp" # a bitmap name with a wildcard must exist to be one name
list "my list?.txt" "$work/wall*.bmp" "t, $work/sea?.png"
run 0 "" "$work/my list?.txt"
"$fixture" same "$work/wall*.bmp" "$work/sea.png" || fail "wildcard names"
settings "$work/wall*.bmp" 1

# A bitmap path naming a pipe: refused and left a pipe.
mkfifo "$work/pipe.bmp"
list l.txt "$work/pipe.bmp" "$work/sea.png"
run 1 "Glimmerfold: Error 75 'Path/File access error'" "$work/l.txt"
[ -p "$work/pipe.bmp" ] || fail "the pipe was replaced"

# Qt says nothing on standard error, also where it would warn (no XDG_RUNTIME_DIR while the
# fonts for metafile text are loaded); a developer still reads it with GLIMMER_DEBUG.
"$fixture" wmf-text "$work/text.wmf" || exit 1
(
    unset XDG_RUNTIME_DIR
    run 0 "" "$work/text.wmf"
    GLIMMER_DEBUG=1 "$bin" "$work/text.wmf" 2>"$work/err"
    grep -q '^qt: ' "$work/err" || fail "GLIMMER_DEBUG showed no Qt message: [$(cat "$work/err")]"
    exit "$failures"
) || failures=$((failures + 1))

# A writable bitmap in a folder the user cannot write is written in place. Root writes
# everywhere: then the run is an ordinary user's.
mkdir -p "$work/closed"
printf 'old' >"$work/closed/wall.bmp"
chmod 0666 "$work/closed/wall.bmp"
list closed.txt "$work/closed/wall.bmp" "$work/sea.png"
chmod 0755 "$work"
chmod 0644 "$work/closed.txt" "$work/sea.png"
as_user=()
if [ "$(id -u)" -eq 0 ]; then
    as_user=(setpriv --reuid=65534 --regid=65534 --clear-groups)
    mkdir -p "$work/user"
    chown 65534:65534 "$work/user"
    copy_for_user 65534 65534 "$bin" "$work/user-bin"
    user_bin=$user_copy
else
    mkdir -p "$work/user"
    chmod 0555 "$work/closed"
fi
XDG_DATA_HOME=$work/user/data XDG_CONFIG_HOME=$work/user/config \
    "${as_user[@]}" "${user_bin:-$bin}" "$work/closed.txt" 2>"$work/err"
status=$?
[ "$status" -eq 0 ] || fail "in place: status $status [$(cat "$work/err")]"
"$fixture" same "$work/closed/wall.bmp" "$work/sea.png" || fail "in place: bitmap"
[ "$(ls -A "$work/closed")" == wall.bmp ] || fail "in place: left [$(ls -A "$work/closed")]"
chmod 0755 "$work/closed"

# A DISPLAY that is set but unreachable is no display: messages still reach stderr.
(
    unset GLIMMER_MESSAGES
    export DISPLAY=:97
    run 1 "Glimmerfold: File list $work/none.txt
not found!" "$work/none.txt"
    exit "$failures"
) || failures=$((failures + 1))

# The bundled sample: three entries, one of each style, every picture there, and a run on
# it that shows no message.
"$GLIMMER_BIN_DIR/glimmer-sample" "$work/sample" "$work/sample.bmp" >/dev/null || fail "sample"
mapfile -t lines < <(tr -d '\r' <"$work/sample/sample-list.txt")
[ "${lines[0]}" == "$work/sample.bmp" ] || fail "sample bitmap line [${lines[0]}]"
[ "${#lines[@]}" -eq 4 ] || fail "sample has ${#lines[@]} lines"
for entry in "${lines[@]:1}"; do
    path=${entry#[mt], }
    [ -f "$path" ] || fail "sample picture $path"
done
[[ "${lines[2]:0:3}" == "m, " && "${lines[3]:0:3}" == "t, " ]] || fail "sample styles"
run 0 "" "$work/sample/sample-list.txt"

[ "$failures" -eq 0 ] || {
    echo "$failures failure(s)" >&2
    exit 1
}
echo "all glimmerfold runs behaved"
