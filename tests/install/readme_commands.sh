#!/usr/bin/env bash
# The README's start-at-login lines, pasted as they stand into a fresh home: each block of
# shell lines in that section runs in a new shell, with the installed template and programs
# of `cmake --install BUILD --prefix P` in place of /usr's. Each leaves what the README says,
# and a second paste adds one line more and replaces nothing.
set -uo pipefail
build=$1
readme=$GLIMMER_SOURCE_DIR/README.md
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failures=0
fail() {
    echo "FAIL: $*" >&2
    failures=$((failures + 1))
}
prefix=$work/prefix
cmake --install "$build" --prefix "$prefix" >"$work/install.log" 2>&1 || {
    cat "$work/install.log"
    exit 1
}

# The section's fenced blocks, one file each.
awk -v out="$work/block" '
    /^## Start at login/ { inside = 1; next }
    inside && /^## / { inside = 0 }
    inside && /^```sh$/ { n++; file = out n; next }
    inside && /^```$/ { file = ""; next }
    file != "" { print > file }
' "$readme"
blocks=("$work"/block*)
[ "${#blocks[@]}" -ge 4 ] || fail "the section has ${#blocks[@]} blocks of shell lines"

paste_block() { # BLOCK HOME
    sed "s|/usr/share/glimmerfold/|$prefix/share/glimmerfold/|; s|/usr/bin/glimmerfold|$prefix/bin/glimmerfold|" \
        "$1" >"$work/pasted"
    env -i PATH=/usr/bin:/bin HOME="$2" sh -e "$work/pasted" >"$work/said" 2>&1 ||
        fail "$(head -1 "$1"): $(cat "$work/said")"
}
for block in "${blocks[@]}"; do
    case $(cat "$block") in
    *autostart*) what=autostart file=.config/autostart/glimmerfold.desktop ;;
    *sway*) what=sway file=.config/sway/config system=/etc/sway/config ;;
    *i3*) what=i3 file=.config/i3/config system=/etc/i3/config ;;
    *xprofile*) what=xprofile file=.xprofile system= ;;
    *) fail "a block for no known desktop: $(cat "$block")"; continue ;;
    esac
    if [ "$what" != autostart ] && [ -n "$system" ] && [ ! -e "$system" ]; then
        echo "skipped: $what (no $system here)"
        continue
    fi
    home=$work/home-$what
    mkdir "$home"
    paste_block "$block" "$home"
    [ -f "$home/$file" ] || { fail "$what: no $file"; continue; }
    case $what in
    autostart)
        grep -qx "Exec=$prefix/bin/glimmerfold $home/Pictures/wallpapers.txt" "$home/$file" ||
            fail "autostart: $(grep Exec "$home/$file")"
        ;;
    sway | i3)
        # The system's config first, then our line; a second paste keeps the file.
        head -n "$(wc -l <"$system")" "$home/$file" | cmp -s - "$system" ||
            fail "$what: the user's config does not start as the system's"
        lines=$(wc -l <"$home/$file")
        paste_block "$block" "$home"
        [ "$(wc -l <"$home/$file")" = $((lines + 1)) ] || fail "$what: a second paste replaced the config"
        tail -1 "$home/$file" | grep -q "glimmerfold ~/Pictures/wallpapers.txt$" ||
            fail "$what: $(tail -1 "$home/$file")"
        ;;
    esac
done
# sway's line runs again after a reload.
grep -q "^echo 'exec_always " "$work"/block* || fail "the sway line does not use exec_always"

[ "$failures" -eq 0 ] && echo "README commands: all cases passed"
exit $((failures != 0))
