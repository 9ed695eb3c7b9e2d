#!/usr/bin/env bash
# glimmer-fixture as scripts and benchmarks call it: each kind writes a file that starts
# like its format; bad arguments exit 2 and write nothing.
set -euo pipefail
fixture="$GLIMMER_BIN_DIR/glimmer-fixture"
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT

magic_of() {
    case "$1" in
    bmp*|rle*) printf 'BM' ;;
    ico) printf '\0\0\1\0' ;;
    gif) printf 'GIF89a' ;;
    jpeg*) printf '\377\330\377' ;;
    png*) printf '\211PNG' ;;
    esac
}

kinds=$("$fixture" 2>&1 | sed -n 's/^kinds: *//p' || true)
[ -n "$kinds" ] || { echo "no kinds listed"; exit 1; }
for kind in $kinds; do
    "$fixture" picture "$kind" 33 17 "$dir/$kind"
    expected=$(magic_of "$kind" | od -An -tx1)
    actual=$(head -c "$(magic_of "$kind" | wc -c)" "$dir/$kind" | od -An -tx1)
    [ "$expected" = "$actual" ] || { echo "$kind starts with $actual"; exit 1; }
done

for args in "picture no-such-kind 4 4 $dir/x" "picture bmp24 0 4 $dir/x" \
    "picture bmp24 four 4 $dir/x" "picture bmp24 4 4" "no-such-command $dir/x" ""; do
    status=0
    # shellcheck disable=SC2086
    "$fixture" $args 2>/dev/null || status=$?
    [ "$status" -eq 2 ] || { echo "'$args' exited $status"; exit 1; }
    [ ! -e "$dir/x" ] || { echo "'$args' wrote a file"; exit 1; }
done

if "$fixture" picture bmp24 4 4 "$dir/no/such/folder.bmp" 2>/dev/null; then
    echo "writing into a missing folder succeeded"
    exit 1
fi
echo ok
