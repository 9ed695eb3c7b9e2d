#!/usr/bin/env bash
# --help and --version of both programs; a list file named --help is still read as a list.
set -uo pipefail
bin=$GLIMMER_BIN_DIR
source_dir=$GLIMMER_SOURCE_DIR
version=$(sed -n 's/^project(Glimmer VERSION \([0-9.]*\).*/\1/p' "$source_dir/CMakeLists.txt")
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
export XDG_DATA_HOME=$work/data XDG_CONFIG_HOME=$work/config GLIMMER_MESSAGES=stderr
export GLIMMERFOLD_DESKTOP=none
# Answered before Qt starts: no display and no offscreen platform needed.
unset DISPLAY WAYLAND_DISPLAY QT_QPA_PLATFORM
failures=0
fail() {
    echo "FAIL: $*" >&2
    failures=$((failures + 1))
}
[ -n "$version" ] || fail "no version in the top CMakeLists.txt"

# program|argument|first line of standard output
while IFS='|' read -r program argument first; do
    out=$(cd "$work" && "$bin/$program" "$argument" 2>"$work/err")
    status=$?
    [ "$status" -eq 0 ] || fail "$program $argument: status $status"
    [ "${out%%$'\n'*}" = "$first" ] || fail "$program $argument: first line [${out%%$'\n'*}]"
    [ -s "$work/err" ] && fail "$program $argument wrote to standard error: $(cat "$work/err")"
done <<CASES
glimmerfold|--version|glimmerfold $version
glimmerfold|--help|Usage: glimmerfold LIST
glimmerlist|--version|glimmerlist $version
glimmerlist|--help|Usage: glimmerlist
CASES
"$bin/glimmerfold" --help | grep -q "^See glimmerfold(1)\.$" || fail "glimmerfold --help names no manual"
"$bin/glimmerlist" --help | grep -q "See glimmerlist(1)\.$" || fail "glimmerlist --help names no manual"

# Only the whole command line is a request: more words are a path like any other.
(cd "$work" && "$bin/glimmerfold" --version extra) >"$work/out" 2>"$work/err"
status=$?
[ "$status" -eq 1 ] || fail "--version extra: status $status"
[ -s "$work/out" ] && fail "--version extra printed: $(cat "$work/out")"
[ "$(cat "$work/err")" = "Glimmerfold: File list --version extra
not found!" ] || fail "--version extra: [$(cat "$work/err")]"

# Files named --help and --version are lists: the run reads them (these name no picture, so
# it says so of the list by its name) and prints nothing.
for name in --help --version; do
    mkdir -p "$work/lists"
    printf '%s\r\n' "$work/lists/Pim.bmp" >"$work/lists/$name"
    (cd "$work/lists" && "$bin/glimmerfold" "$name") >"$work/out" 2>"$work/err"
    status=$?
    [ "$status" -eq 1 ] || fail "list $name: status $status, [$(cat "$work/err")]"
    [ -s "$work/out" ] && fail "list $name printed: $(cat "$work/out")"
    [ "$(cat "$work/err")" = "Glimmerfold: No picture of file list $name was found.
The wallpaper was left as it was." ] || fail "list $name: [$(cat "$work/err")]"
    rm -f "$work/lists/$name"
done

[ "$failures" -eq 0 ]
