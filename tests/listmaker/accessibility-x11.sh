#!/usr/bin/env bash
# The List Maker as a screen reader finds it on the accessibility bus (at-spi2 under Xvfb):
# every control of the window's table, in its order, with its role, a name (its caption or
# its label, without the "&") and a description (its tool tip, or what it holds); the lists
# tell which entry is selected, also after the user picks another.
# Usage: accessibility-x11.sh GLIMMERLIST
program=$1
accessible=1
source "$(dirname "$0")/x11-session.sh"
start_session

tree=$work/tree
mkdir -p "$tree/pictures"
for name in a b c; do convert -size 4x4 xc:red "BMP3:$tree/$name.bmp"; done
start_list_maker_on "$tree"

cat >"$work/expected" <<'TABLE'
combo box	Drive	The drive whose folders are shown
list	Folders	The folders of the drive; a double click opens one
list	Files	The files of the open folder
push button	Refresh	Refresh the file list
push button	Preview Selected File	See what the selected file will look like as a background
push button	Add Selected Files >>	Add the select file to the list of backgrounds
push button	Add Selected Directory >>	Add all files under the selected directory to the list of backgrounds
radio button	Normal	The style of the files added next
radio button	Mirror Tiled	The style of the files added next
radio button	Tiled	The style of the files added next
push button	<< Remove Selected Files	Remove the selected file(s) from the list of backgrounds
label	Where to store the background bitmap file:	What path and name to use for the background picture
text	Where to store the background bitmap file:	What path and name to use for the background picture
push button	Load...	Load a list of backgrounds
push button	Save	Save the list of backgrounds
push button	Save As...	Save the list of backgrounds to a new file
push button	Exit	Derez this program
list	List of backgrounds	The files of the list of backgrounds, in their order
push button	Slideshow All Files	Start a slideshow of all files in the list of backgrounds
label	seconds	Number of seconds per file in slideshow
text	seconds	Number of seconds per file in slideshow
TABLE
controls >"$work/found" || fail "the window was not found on the accessibility bus"
cut -f 1-3 "$work/found" >"$work/found-names"
diff "$work/expected" "$work/found-names" >"$work/diff" ||
    fail "the controls on the accessibility bus differ from the window's table:
$(cat "$work/diff")"

selected_of() { controls | awk -F '\t' -v name="$1" '$2 == name {print $5; exit}'; }
selected_is() { [ "$(selected_of "$1")" = "$2" ]; }
[ "$(selected_of Files)" = a.bmp ] ||
    fail "the file list tells $(selected_of Files) as selected, not its first file a.bmp"

# The user picks the second file: the bus tells that one.
place_of Files
xdotool mousemove $((PX + 30)) $((PY + 5)) click 1
sleep 0.2
xdotool key Down
wait_until 10 selected_is Files b.bmp ||
    fail "after Down the file list tells $(selected_of Files), not b.bmp"

# Added, then picked in the background list: its entry is told with its style.
xdotool key alt+greater
place_of "List of backgrounds"
wait_until 10 bash -c "[ \$(convert xwd:$work/Xvfb_screen0 -crop ${PW}x20+$PX+$PY +repage -depth 8 txt:- | grep -vc '#FFFFFF') -gt 20 ]" ||
    fail "Add Selected Files added nothing"
xdotool mousemove $((PX + 30)) $((PY + 8)) click 1
wait_until 10 selected_is "List of backgrounds" "m, $tree/b.bmp" ||
    fail "the background list tells '$(selected_of "List of backgrounds")' as selected, not m, $tree/b.bmp"
running || fail "the program ended"
echo "ok"
