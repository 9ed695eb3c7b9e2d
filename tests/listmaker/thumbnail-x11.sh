#!/usr/bin/env bash
# Thumbnails in the lists' tool tips as a user sees them in a real X session (Xvfb, openbox,
# xdotool; the screen read from the frame buffer file): pointing at a picture in the file
# list shows it in the style chosen now, at a picture of the background list in the entry's
# own style; a large photo's tip comes without the window waiting for it; a file that is no
# picture shows its name and why. Controls are found on the accessibility bus.
# Usage: thumbnail-x11.sh GLIMMERLIST
program=$1
accessible=1
source "$(dirname "$0")/x11-session.sh"
start_session

tree=$work/tree
mkdir -p "$tree"
# Left half red, right half green: a Mirror Tiled block shows green in its middle, a Tiled
# one red there.
convert -size 40x20 xc:'#FF0000' -fill '#00FF00' -draw 'rectangle 20,0 39,19' "BMP3:$tree/a-halves.bmp"
convert -size 6000x4000 gradient:'#0000FF-#0000C0' -quality 90 "$tree/b-large.jpg"
printf 'no picture here\n' >"$tree/c-text.jpg"
printf '%s\r\n' "$work/Pim.bmp" "t, $tree/a-halves.bmp" >"$work/list.txt"
start_list_maker_on "$tree"

# The tip: the program's one pop-up window on show. Sets X Y WIDTH HEIGHT.
tip_window() {
    app_windows | while read -r id; do
        xwininfo -id "$id" | grep -q 'Override Redirect State: yes' && echo "$id"
    done | head -n 1
}
tip_shown() { [ -n "$(tip_window)" ]; }
# Pixels of a colour (within 40 in each channel) in the tip.
tip_pixels() {
    eval "$(inside_of "$(tip_window)")"
    region "$X" "$Y" "$WIDTH" "$HEIGHT" | awk -v want="$1" '
        function digit(c) { return index("0123456789ABCDEF", c) - 1 }
        function hex(s, i) { return digit(substr(s, i, 1)) * 16 + digit(substr(s, i + 1, 1)) }
        function near(a, b) { return a - b < 40 && b - a < 40 }
        near(hex($3, 2), hex(want, 2)) && near(hex($3, 4), hex(want, 4)) &&
            near(hex($3, 6), hex(want, 6)) {n++} END {print n + 0}'
}
has_pixels() { [ "$(tip_pixels "$1")" -gt "$2" ]; }
# The colour just right of the middle of the thumbnail's first row of blocks: green for a
# Mirror Tiled block of the halves (red, green | green, red), red for a Tiled one.
past_the_middle() {
    eval "$(inside_of "$(tip_window)")"
    local corner
    corner=$(region "$X" "$Y" "$WIDTH" "$HEIGHT" | awk '$3 == "#FF0000" {print $1, $2; exit}')
    [ -n "$corner" ] || return 1
    read -r bx by <<<"$corner"
    pixel $((X + bx + 45)) $((Y + by + 5))
}
# Points at an entry of a list (by their accessible names) and waits for its tip.
point_at() {
    local line
    line=$(controls --entries | awk -F '\t' -v list="$1" -v entry="$2" \
        '$1 == list && $2 == entry {print $3; exit}')
    [ -n "$line" ] || fail "no entry $2 in the list $1 on the accessibility bus"
    read -r PX PY PW PH <<<"$line"
    xdotool mousemove $((lm_x + 5)) $((lm_y + 5))
    sleep 0.3
    xdotool mousemove $((PX + 30)) $((PY + PH / 2))
    sleep 0.1
    xdotool mousemove $((PX + 32)) $((PY + PH / 2 + 1))
    wait_until 10 tip_shown || fail "no tip when pointing at $2"
}

# 1. The file list, Mirror Tiled (the style at start): the block's middle is green.
point_at Files a-halves.bmp
wait_until 20 has_pixels '#00FF00' 200 || fail "the tip of a-halves.bmp shows no picture"
[ "$(past_the_middle)" = '#00FF00' ] || fail "the tip of a-halves.bmp shows no Mirror Tiled block"


# 2. The large photo: its tip comes (the blue of the photo), the window answers meanwhile.
point_at Files b-large.jpg
wait_until 60 has_pixels '#0000E0' 500 || fail "the tip of the 6000 x 4000 photo shows no picture"

# 3. A file that is no picture: a tip of text, no picture in it.
point_at Files c-text.jpg
sleep 1
has_pixels '#0000E0' 50 && fail "the tip of a text file shows a picture"
[ "$(ink_in "$X" "$Y" "$WIDTH" "$HEIGHT")" -gt 100 ] || fail "the tip of a text file shows no text"
[ "$HEIGHT" -gt 25 ] || fail "the tip of a text file has one line, not its name and why"

# 4. The background list: the Tiled entry shows Tiled whatever the style chosen now.
load_list "$work/list.txt"
point_at "List of backgrounds" "t, $tree/a-halves.bmp"
wait_until 20 has_pixels '#FF0000' 200 || fail "the tip of the Tiled entry shows no picture"
[ "$(past_the_middle)" = '#FF0000' ] || fail "the tip of the Tiled entry shows no Tiled block"
running || fail "the program ended"
echo "ok"
