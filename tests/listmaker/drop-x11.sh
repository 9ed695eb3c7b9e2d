#!/usr/bin/env bash
# Drops from a real file manager: pcmanfm-qt and the List Maker side by side in a real X
# session (Xvfb, openbox), files and a folder dragged with the mouse (xdotool mousedown,
# mousemove, mouseup) into the background list and onto the file list. The List Maker's
# entries are read from the accessibility bus; the file manager's items are found on the
# screen (their pictures are red).
# Usage: drop-x11.sh GLIMMERLIST
program=$1
accessible=1
source "$(dirname "$0")/x11-session.sh"
if ! command -v pcmanfm-qt >/dev/null; then
    echo "skip: pcmanfm-qt is not installed"
    exit 77
fi
start_session 1800x900

drop=$work/drop
tree=$work/tree
mkdir -p "$drop/pics" "$tree" "$work/config"
convert -size 4x4 xc:'#FF0000' "BMP3:$drop/one.bmp"
cp "$drop/one.bmp" "$drop/two.bmp"
convert -size 4x4 xc:'#FF0000' "BMP3:$tree/start.bmp"
start_list_maker_on "$tree"
xdotool windowmove --sync "$lm" 900 100
eval "$(inside_of "$lm")"
lm_x=$X lm_y=$Y

# The file manager in icon view, left of the List Maker, with a settings folder of its own.
XDG_CONFIG_HOME="$work/config" HOME="$work/home" QT_QPA_PLATFORM=xcb \
    pcmanfm-qt --new-window "$drop" >"$work/pcmanfm.log" 2>&1 &
extra_pids+=($!)
wait_until 60 shown '^drop' || fail "pcmanfm-qt showed no window: $(cat "$work/pcmanfm.log")"
fm=$(visible_named '^drop')
xdotool windowmove --sync "$fm" 0 0
xdotool windowsize --sync "$fm" 800 600
sleep 1
eval "$(inside_of "$fm")"
fm_x=$X fm_y=$Y fm_w=$WIDTH fm_h=$HEIGHT
# The two pictures' icons: the red dots of the view, left to right.
screen_ppm
red=$(region "$fm_x" "$fm_y" "$fm_w" "$fm_h" | awk '$3 == "#FF0000" {print $1, $2}' |
    sort -n -k1,1 | awk 'NR == 1 || $1 > last + 20 {print; last = $1}')
[ "$(echo "$red" | wc -l)" -eq 2 ] || fail "pcmanfm-qt does not show the two pictures: $red"
read -r one_x one_y <<<"$(echo "$red" | sed -n 1p)"
read -r two_x two_y <<<"$(echo "$red" | sed -n 2p)"
one_x=$((fm_x + one_x + 2)) one_y=$((fm_y + one_y + 2))
two_x=$((fm_x + two_x + 2)) two_y=$((fm_y + two_y + 2))
# The folder, sorted first, stands one step of the grid left of the first picture.
pics_x=$((one_x - (two_x - one_x))) pics_y=$one_y

# drag FROM_X FROM_Y TO_X TO_Y: a press, a walk in steps, a pause over the target, a release.
drag() {
    xdotool mousemove "$1" "$2"
    sleep 0.3
    xdotool mousedown 1
    sleep 0.2
    local step
    for step in 1 2 3 4 5 6 7 8 9 10; do
        xdotool mousemove $(($1 + ($3 - $1) * step / 10)) $(($2 + ($4 - $2) * step / 10))
        sleep 0.1
    done
    xdotool mousemove $(($3 + 3)) $(($4 + 3))
    sleep 0.5
    xdotool mousemove "$3" "$4"
    sleep 0.5
    xdotool mouseup 1
    sleep 0.5
}
entries_of() {
    controls --entries | awk -F '\t' -v list="$1" '$1 == list {print $2}' | tr '\n' '|'
}
entries_are() { [ "$(entries_of "$1")" = "$2" ]; }

# 1. Both pictures selected (a click, a Ctrl+click) and dragged into the background list.
xdotool mousemove "$one_x" "$one_y" click 1
sleep 0.3
xdotool keydown ctrl mousemove "$two_x" "$two_y" click 1 keyup ctrl
sleep 0.3
place_of "List of backgrounds"
drag "$two_x" "$two_y" $((PX + PW / 2)) $((PY + PH / 2))
both_added() {
    case "$(entries_of "List of backgrounds")" in
    "m, $drop/one.bmp|m, $drop/two.bmp|" | "m, $drop/two.bmp|m, $drop/one.bmp|") return 0 ;;
    esac
    return 1
}
wait_until 10 both_added ||
    fail "after the drag of the two pictures the background list holds: $(entries_of "List of backgrounds")"

# 2. The folder dragged into the background list: its path is an entry of its own.
xdotool mousemove "$pics_x" "$pics_y" click 1
sleep 0.3
drag "$pics_x" "$pics_y" $((PX + PW / 2)) $((PY + PH / 2))
folder_added() {
    entries_of "List of backgrounds" | grep -q "|m, $drop/pics|$"
}
wait_until 10 folder_added ||
    fail "after the drag of the folder the background list holds: $(entries_of "List of backgrounds")"

# 3. A picture dragged onto the file list: the lists open the folder that holds it.
xdotool mousemove "$one_x" "$one_y" click 1
sleep 0.3
place_of Files
drag "$one_x" "$one_y" $((PX + PW / 2)) $((PY + PH / 2))
wait_until 10 entries_are Files "one.bmp|two.bmp|" ||
    fail "after the drag onto the file list it shows: $(entries_of Files)"
[ -f "$drop/one.bmp" ] && [ -f "$drop/two.bmp" ] && [ -d "$drop/pics" ] ||
    fail "a drop moved what was dragged"
running || fail "the program ended"
echo "ok"
