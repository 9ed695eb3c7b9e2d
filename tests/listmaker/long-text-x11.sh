#!/usr/bin/env bash
# Long text as a user meets it in a real X session (Xvfb, openbox, xdotool; the screen read
# from the frame buffer file): the bitmap path box shows the end of a long path, its file
# name, with nothing selected; an entry of 12,000 characters has a tool tip, cut to a width
# the screen shows; and Alt with an access key works from every control, lists included.
# Controls are found on the accessibility bus.
# Usage: long-text-x11.sh GLIMMERLIST
program=$1
accessible=1
source "$(dirname "$0")/x11-session.sh"
start_session
seen=

tree=$work/tree
mkdir -p "$tree/sub"
for name in alpha beta gamma; do convert -size 4x4 xc:red "BMP3:$tree/$name.bmp"; done
# A bitmap path of blanks up to a file name of wide letters, and an entry of 12,000.
blank=$(printf '%300s' '')
pim="/$blank/WWWWWWWWWWWWWWWWWWWWWWWW.bmp"
long="$work/$(printf 'folder-%04d/%.0s' $(seq 1 1000) | head -c 12000)/end.bmp"
printf '%s\r\n' "$pim" "m, $long" "m, $tree/alpha.bmp" >"$work/list.txt"
start_list_maker_on "$tree"
load_list "$work/list.txt"

# 1. The path box shows its end: the wide letters of the file name fill its right half,
#    where the start of the path would leave blanks.
# The first text box of the window's order.
place_of_role text
box_x=$PX box_y=$PY box_w=$PW box_h=$PH
right_ink=$(ink_in $((box_x + box_w / 2)) $((box_y + 3)) $((box_w / 2 - 4)) $((box_h - 6)))
[ "$right_ink" -gt 150 ] ||
    fail "the path box does not show the file name at its end (ink $right_ink on its right half)"
# Nothing selected: no highlight (blue well above red) in the box.
highlight=$(region "$box_x" "$box_y" "$box_w" "$box_h" | awk '
    function digit(c) { return index("0123456789ABCDEF", c) - 1 }
    function hex(s) { return digit(substr(s, 1, 1)) * 16 + digit(substr(s, 2, 1)) }
    hex(substr($3, 6, 2)) > hex(substr($3, 2, 2)) + 80 {n++} END {print n + 0}')
[ "$highlight" -lt 10 ] || fail "the path box shows a selection ($highlight highlighted pixels)"

# 2. The 12,000-character entry's tool tip appears, no wider than the screen.
# The third list of the window's order.
place_of_role list 3
before=$(windows_of_app)
xdotool mousemove $((PX + 40)) $((PY + 8))
sleep 0.3
xdotool mousemove $((PX + 42)) $((PY + 9))
wait_until 10 more_windows_than "$before" || fail "no tool tip for the entry of 12,000 characters"
tip=$(app_windows | while read -r id; do
    xwininfo -id "$id" | grep -q 'Override Redirect State: yes' && echo "$id"
done | head -n 1)
[ -n "$tip" ] || fail "the tool tip is no pop-up window"
eval "$(inside_of "$tip")"
[ "$X" -ge 0 ] && [ "$Y" -ge 0 ] && [ $((X + WIDTH)) -le 1024 ] && [ $((Y + HEIGHT)) -le 768 ] ||
    fail "the tool tip runs off the screen ($WIDTH x $HEIGHT at $X, $Y)"
[ "$(ink_in "$X" "$Y" "$WIDTH" "$HEIGHT")" -gt 100 ] || fail "the tool tip shows no text"
xdotool mousemove $((lm_x + 5)) $((lm_y + 5))
wait_until 10 windows_back_to "$before" || fail "the tool tip stayed"

# 3. Alt with a letter that no control owns does nothing in a list: it does not jump to the
#    name that begins with it.
selected_of() { controls | awk -F '\t' -v n="$1" '$1 == "list" && ++seen == n {print $5; exit}'; }
place_of_role list 2
xdotool mousemove $((PX + 30)) $((PY + 6)) click 1
first_selected() { [ "$(selected_of 2)" = alpha.bmp ]; }
wait_until 10 first_selected || fail "a click on the first file selected $(selected_of 2)"
xdotool key alt+g alt+b
sleep 0.5
[ "$(selected_of 2)" = alpha.bmp ] ||
    fail "Alt+G and Alt+B in the file list jumped to $(selected_of 2)"

# 4. From every control in the focus order, Alt+L opens the Load dialog. The walk starts in
#    the folder list (a click on its empty part), one step back is the drive box.
focused() { controls | awk -F '\t' '$6 == "focused" {print $1 ": " $2; exit}'; }
place_of_role list 1
xdotool mousemove $((PX + PW / 2)) $((PY + PH - 10)) click 1
xdotool key shift+Tab
for step in $(seq 1 25); do
    some_focus() { [ -n "$(focused)" ]; }
    wait_until 10 some_focus || fail "no control has the focus at step $step"
    control=$(focused)
    [ "$step" -gt 1 ] && [ "$control" = "combo box: Drive" ] && break
    xdotool key alt+l
    wait_until 10 shown '^Select background list file$' ||
        fail "Alt+L from $control did not open the Load dialog"
    xdotool key Escape
    wait_until 10 hidden '^Select background list file$' || fail "the Load dialog stayed"
    wait_until 10 active_is "$lm" || fail "the List Maker did not get the keyboard back"
    running || fail "the program ended"
    seen+="$control; "
    xdotool key Tab
done
# The walk went round the whole order: from the drive box to the seconds box.
case "$seen" in
"combo box: Drive; list: Folders; list: Files; "*"list: List of backgrounds; "*"text: seconds; ") ;;
*) fail "the focus walk went $seen" ;;
esac
echo "ok"
