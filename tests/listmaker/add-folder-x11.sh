#!/usr/bin/env bash
# "Add Selected Directory" as a user gives it: all files of the open folder selected, a
# subfolder highlighted, Alt+D. Afterwards the file list shows the open folder read again
# with its first file selected and no other, so a later "Add Selected Files" adds only that.
# The screen read from the server's frame buffer (-fbdir).
# Usage: add-folder-x11.sh GLIMMERLIST
program=$1
source "$(dirname "$0")/x11-session.sh"
start_session

tree=$work/tree
mkdir -p "$tree/sub/deeper"
for name in a b c; do convert -size 4x4 xc:red "BMP3:$tree/$name.bmp"; done
convert -size 4x4 xc:blue "BMP3:$tree/sub/s.bmp"
convert -size 4x4 xc:blue "BMP3:$tree/sub/deeper/d.bmp"
start_list_maker_on "$tree"

eval "$(inside_of "$(xdotool search --name '^List Maker$' | head -n 1)")"
# File1's place at 96 DPI: 2700, 75, 3165 × 5160 twips. Its right end, past the short
# names, is white where a line is not selected.
file_x=$((lm_x + 180 + 200))
file_top=$((lm_y + 7))
file_bottom=$((lm_y + 5 + 340))
# The selected bands of the file list, top to bottom, as "FIRST-LAST" screen rows.
selected_bands() {
    region "$file_x" "$file_top" 1 $((file_bottom - file_top)) |
        awk -v top="$file_top" '{ y = $2 + top; on = ($3 != "#FFFFFF") }
            on && !was { start = y } !on && was { print start "-" (y - 1) } { was = on }
            END { if (was) print start "-" y }'
}
bands_are() { [ "$(selected_bands | tr '\n' ' ')" = "$1" ]; }
band_count_is() { [ "$(selected_bands | wc -l)" -eq "$1" ]; }

# At start: the first file alone is selected.
wait_until 20 band_count_is 1 || fail "at start the file list shows no single selection: $(selected_bands)"
one=$(selected_bands)
one_height=$((${one#*-} - ${one%-*} + 1))

# Every file selected: one band three lines high.
click_at 250 12
xdotool key ctrl+a
three_lines() {
    local band
    band=$(selected_bands)
    [ "$(echo "$band" | wc -l)" -eq 1 ] && [ $((${band#*-} - ${band%-*} + 1)) -ge $((3 * one_height - 3)) ]
}
wait_until 10 three_lines || fail "Ctrl+A did not select the three files: $(selected_bands)"

# The subfolder highlighted in the folder list (type-ahead), then Alt+D.
click_at 90 100
xdotool type --delay 20 sub
sleep 0.5
xdotool key alt+d
# The walk's entries show in the background list (8400, 75 twips), white while empty. The
# middle column grows with the captions, so the list is found from the window's right edge.
list_x=$((lm_x + WIDTH - 200))
list_has_ink() { [ "$(region "$list_x" $((lm_y + 7)) 150 40 | grep -vc '#FFFFFF')" -gt 20 ]; }
wait_until 20 list_has_ink || fail "Add Selected Directory added nothing"
sleep 0.5
wait_until 10 bands_are "$one " ||
    fail "after Add Selected Directory the file list shows the bands $(selected_bands | tr '\n' ' '), not its first file alone ($one)"
running || fail "the program ended"
echo "ok"
