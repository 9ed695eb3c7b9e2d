#!/usr/bin/env bash
# glimmerfold as a shell runs it: messages on standard error, exit status, the bitmap read
# back, the settings in the key file.
set -uo pipefail
fixture=$1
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

# A list that is a folder: each failing step once, and the run ends.
mkdir -p "$work/folder.txt"
run 1 "Glimmerfold: Error 75 'Path/File access error'
Glimmerfold: File Access Error - Please specify a text file to use in the command line
Glimmerfold: File Access Error - Please specify a text file to use in the command line
Glimmerfold: File Access Error - Please specify a text file to use in the command line" "$work/folder.txt"

# No entry exists: the blank 316 x 306 bitmap, not tiled.
list l.txt "$work/wall.bmp" "m, $work/missing.jpg"
run 0 "" "$work/l.txt"
"$fixture" blank "$work/wall.bmp" 316 306 || fail "blank bitmap"
settings "$work/wall.bmp" 0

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
