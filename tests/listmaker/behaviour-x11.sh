#!/usr/bin/env bash
# The List Maker as a user works it in a real X session: Xvfb, the openbox window manager,
# keys and clicks from xdotool, the screen read from the server's frame buffer (-fbdir).
# Esc in the open drive list closes that list alone; a slideshow tick leaves the keyboard in
# the List Maker; after the display's message the display has the keyboard, so Esc closes
# it and not the program; closed from the window manager during a slideshow, the List Maker
# goes, the display stays and has the keyboard at once (Next and Esc work without a click),
# and the program ends when the display is closed.
# Usage: behaviour-x11.sh GLIMMERLIST
program=$1
source "$(dirname "$0")/x11-session.sh"
start_session

# Two pictures, tiled, so that any pixel of the display tells which one is on show.
convert -size 8x8 xc:'#FF0000' "BMP3:$work/red.bmp"
convert -size 8x8 xc:'#0000FF' "BMP3:$work/blue.bmp"
printf '%s\r\n' "$work/Pim.bmp" "t, $work/red.bmp" "t, $work/blue.bmp" >"$work/list.txt"
start_list_maker

# 1. The drive box's list opened with a click, then Esc: the list closes, the program stays.
before=$(windows_of_app)
click_at 90 365
wait_until 10 more_windows_than "$before" || fail "the drive box's list did not open"
xdotool key Escape
wait_until 10 windows_back_to "$before" || fail "Esc did not close the drive box's list"
running || fail "Esc in the open drive list ended the program"
shown '^List Maker$' || fail "Esc in the open drive list closed the List Maker"

load_list "$work/list.txt"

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

# 4. A slideshow again, of 30 seconds a picture, so only Next changes it; the List Maker
#    closed by the window manager (as its title bar's close does): the display stays, and
#    takes the keys at once: Next steps on, Esc closes it and so ends the program.
xdotool windowactivate --sync "$lm"
wait_until 10 active_is "$lm" || fail "the List Maker did not get the keyboard for the slideshow"
xdotool key alt+c ctrl+a
xdotool type "30"
xdotool key alt+a
wait_until 20 bash -c "[ \"\$(xdotool getactivewindow 2>/dev/null)\" != $lm ]" ||
    fail "the second slideshow did not start"
display=$(xdotool getactivewindow 2>/dev/null)
xdotool windowactivate --sync "$lm"
wait_until 10 active_is "$lm" || fail "the List Maker did not come back in front"
first=$(pixel 900 100)
xdotool key alt+F4
wait_until 20 hidden '^List Maker$' || fail "the window manager's close left the List Maker"
running || fail "closing the List Maker during a slideshow ended the program"
wait_until 10 active_is "$display" ||
    fail "after the List Maker closed the keyboard went to $(xdotool getactivewindow), not the display"
xdotool key alt+n
other() { [ "$(pixel 900 100)" != "$first" ]; }
wait_until 10 other || fail "Next (Alt+N) did not step on once the List Maker had closed"
xdotool key Escape
wait_until 20 gone || fail "Esc did not close the display once the List Maker had closed"
app=
echo "ok"
