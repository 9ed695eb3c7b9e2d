#!/usr/bin/env bash
# The List Maker as a user works it in a real X session: Xvfb, the openbox window manager,
# keys and clicks from xdotool, the screen read from the server's frame buffer (-fbdir).
# Esc in the open drive list closes that list alone; a slideshow tick leaves the keyboard in
# the List Maker; after the display's message the display has the keyboard, so Esc closes
# it and not the program; closed from the window manager during a slideshow, the List Maker
# goes and the display stays, and the program ends when the display is closed.
# Usage: behaviour-x11.sh GLIMMERLIST
set -u
program=$1
for tool in Xvfb openbox xdotool xprop convert; do
    if ! command -v "$tool" >/dev/null; then
        echo "skip: $tool is not installed"
        exit 77
    fi
done
top=$(cd "$(dirname "$0")/../.." && pwd)
source "$top/tests/support/xvfb.sh"
work=$(mktemp -d)
app=
wm=
cleanup() {
    [ -n "$app" ] && kill "$app" 2>/dev/null
    [ -n "$wm" ] && kill "$wm" 2>/dev/null
    stop_xvfb
    rm -rf "$work"
}
trap cleanup EXIT

fail() {
    echo "FAIL: $*"
    [ -s "$work/app.log" ] && sed 's/^/  glimmerlist: /' "$work/app.log"
    exit 1
}
# Polls a condition until it holds, for at most the given seconds.
wait_until() {
    local limit=$1
    shift
    local deadline=$((SECONDS + limit))
    until "$@"; do
        [ "$SECONDS" -ge "$deadline" ] && return 1
        sleep 0.05
    done
}
pixel() {
    convert "xwd:$work/Xvfb_screen0" -crop "1x1+$1+$2" -depth 8 txt:- 2>/dev/null |
        grep -o '#[0-9A-F]\{6\}' | head -n 1
}
pixel_is() { [ "$(pixel "$1" "$2")" = "$3" ]; }
running() { kill -0 "$app" 2>/dev/null; }
gone() { ! running; }
visible_named() { xdotool search --onlyvisible --name "$1" 2>/dev/null | head -n 1; }
shown() { [ -n "$(visible_named "$1")" ]; }
hidden() { [ -z "$(visible_named "$1")" ]; }
active_is() { [ "$(xdotool getactivewindow 2>/dev/null)" = "$1" ]; }
viewable() { xwininfo -id "$1" 2>/dev/null | grep -q IsViewable; }
not_viewable() { ! viewable "$1"; }
# The program's mapped windows straight below the root, popups included.
windows_of_app() {
    local id count=0
    for id in $(xwininfo -root -children | awk '/\("glimmerlist"/ {print $1}'); do
        viewable "$id" && count=$((count + 1))
    done
    echo "$count"
}
# The place of a window's inside on the screen.
inside_of() {
    xwininfo -id "$1" | awk '/Absolute upper-left X/ {x = $NF} /Absolute upper-left Y/ {y = $NF}
        END {print "X=" x " Y=" y}'
}
more_windows_than() { [ "$(windows_of_app)" -gt "$1" ]; }
windows_back_to() { [ "$(windows_of_app)" -eq "$1" ]; }

start_xvfb "$work" 1024x768 -dpi 96 -fbdir "$work" || exit 1
openbox --sm-disable >"$work/openbox.log" 2>&1 &
wm=$!
wait_until 20 xprop -root _NET_SUPPORTING_WM_CHECK >/dev/null 2>&1 ||
    fail "openbox did not start: $(cat "$work/openbox.log")"

# Two pictures, tiled, so that any pixel of the display tells which one is on show.
convert -size 8x8 xc:'#FF0000' "BMP3:$work/red.bmp"
convert -size 8x8 xc:'#0000FF' "BMP3:$work/blue.bmp"
printf '%s\r\n' "$work/Pim.bmp" "t, $work/red.bmp" "t, $work/blue.bmp" >"$work/list.txt"
mkdir -p "$work/data" "$work/home"

env -u GLIMMER_MESSAGES XDG_DATA_HOME="$work/data" HOME="$work/home" QT_QPA_PLATFORM=xcb \
    "$program" >"$work/app.log" 2>&1 &
app=$!
wait_until 60 shown '^List Maker$' || fail "no List Maker window"
lm=$(visible_named '^List Maker$')
xdotool windowactivate --sync "$lm"
wait_until 10 active_is "$lm" || fail "the List Maker did not get the keyboard"

# 1. The drive box's list opened with a click, then Esc: the list closes, the program stays.
eval "$(inside_of "$lm")"
before=$(windows_of_app)
xdotool mousemove $((X + 90)) $((Y + 365)) click 1
wait_until 10 more_windows_than "$before" || fail "the drive box's list did not open"
xdotool key Escape
wait_until 10 windows_back_to "$before" || fail "Esc did not close the drive box's list"
running || fail "Esc in the open drive list ended the program"
shown '^List Maker$' || fail "Esc in the open drive list closed the List Maker"

# Load the list through the dialog, as a user types its path.
xdotool key alt+l
wait_until 20 shown '^Select background list file$' || fail "no Load dialog"
xdotool type --delay 5 "$work/list.txt"
xdotool key Return
wait_until 20 hidden '^Select background list file$' || fail "the Load dialog stayed"
wait_until 10 active_is "$lm" || fail "the List Maker did not get the keyboard after the Load"

# A slideshow of one second a picture.
xdotool key alt+c ctrl+a
xdotool type "1"
xdotool key alt+a
wait_until 20 pixel_is 900 100 '#FF0000' || fail "the slideshow did not show the first picture"
display=$(xdotool getactivewindow 2>/dev/null)
[ "$display" != "$lm" ] || fail "the slideshow's display did not get the keyboard"

# 2. Back in the List Maker, typing: the next tick brings the other picture, the keyboard
#    stays where the user types.
xdotool windowactivate --sync "$lm"
wait_until 10 active_is "$lm" || fail "the List Maker did not get the keyboard back"
xdotool key alt+c
wait_until 20 pixel_is 900 100 '#0000FF' || fail "no tick after the List Maker was active"
active_is "$lm" || fail "a slideshow tick took the keyboard from the List Maker"

# 3. A right-click on the display: its message is centred on it; once confirmed, the
#    display has the keyboard, and Esc closes the display, not the program.
xdotool mousemove 900 300 click 3
wait_until 20 shown '^Glimmerlist$' || fail "no message after the right-click"
box=$(visible_named '^Glimmerlist$')
eval "$(xdotool getwindowgeometry --shell "$box")"
centre_x=$((X + WIDTH / 2))
centre_y=$((Y + HEIGHT / 2))
[ "${centre_x#-}" -ge 462 ] && [ "$centre_x" -le 562 ] && [ "$centre_y" -ge 334 ] &&
    [ "$centre_y" -le 434 ] || fail "the message is not centred on the display ($centre_x, $centre_y)"
xdotool windowactivate --sync "$box" key Return
wait_until 20 hidden '^Glimmerlist$' || fail "the message stayed"
wait_until 10 active_is "$display" ||
    fail "after the display's message the keyboard went to $(xdotool getactivewindow), not the display"
xdotool key Escape
wait_until 20 not_viewable "$display" || fail "Esc did not close the display"
running || fail "Esc after the display's message ended the program"
shown '^List Maker$' || fail "the List Maker went with the display"

# 4. A slideshow again; the List Maker closed by the window manager (as its title bar's
#    close does): the display stays and goes on; closing it then ends the program.
xdotool windowactivate --sync "$lm"
wait_until 10 active_is "$lm" || fail "the List Maker did not get the keyboard for the slideshow"
xdotool key alt+a
wait_until 20 bash -c "[ \"\$(xdotool getactivewindow 2>/dev/null)\" != $lm ]" ||
    fail "the second slideshow did not start"
display=$(xdotool getactivewindow 2>/dev/null)
xdotool windowactivate --sync "$lm"
wait_until 10 active_is "$lm" || fail "the List Maker did not come back in front"
xdotool key alt+F4
wait_until 20 hidden '^List Maker$' || fail "the window manager's close left the List Maker"
running || fail "closing the List Maker during a slideshow ended the program"
first=$(pixel 900 100)
wait_until 20 bash -c "[ \"\$(convert xwd:$work/Xvfb_screen0 -crop 1x1+900+100 -depth 8 txt:- 2>/dev/null | grep -o '#[0-9A-F]\{6\}' | head -n 1)\" != '$first' ]" ||
    fail "the slideshow stopped when the List Maker was closed"
xdotool windowactivate --sync "$display" key Escape
wait_until 20 gone || fail "the program did not end when its last window closed"
app=
echo "ok"
