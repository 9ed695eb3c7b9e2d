# Sourced by the List Maker's whole-window tests: a private Xvfb (its screen in a frame buffer
# file, -fbdir), the openbox window manager, and what the tests ask of the screen.
# Before sourcing: program (the glimmerlist to run), and accessible=1 for a test that reads
# the window through the accessibility bus (the script then runs again under a private
# session bus). After: work (a fresh folder), the helpers below; the cleanup runs on exit.
set -u
atspi_python=/usr/bin/python3
if [ "${accessible:-0}" = 1 ]; then
    if ! command -v dbus-run-session >/dev/null || ! "$atspi_python" -c 'import pyatspi' 2>/dev/null; then
        echo "skip: the accessibility bus needs dbus-run-session and python3-pyatspi"
        exit 77
    fi
    if [ -z "${GLIMMER_TEST_SESSION_BUS:-}" ]; then
        # A runtime folder of its own: the accessibility bus puts its socket there, and two
        # tests at once must not meet on one.
        runtime=$(mktemp -d)
        chmod 700 "$runtime"
        env GLIMMER_TEST_SESSION_BUS=1 XDG_RUNTIME_DIR="$runtime" dbus-run-session -- bash "$0" "$@"
        status=$?
        rm -rf "$runtime"
        exit "$status"
    fi
    # Qt speaks to the bus only when asked, as a screen reader would ask.
    export QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1
fi
for tool in Xvfb openbox xdotool xprop xwininfo convert; do
    if ! command -v "$tool" >/dev/null; then
        echo "skip: $tool is not installed"
        exit 77
    fi
done
top=$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)
source "$top/tests/support/xvfb.sh"
work=$(mktemp -d)
# Readable to another user, for a file manager started as one.
chmod 755 "$work"
app=
wm=
extra_pids=()
cleanup() {
    [ -n "$app" ] && kill "$app" 2>/dev/null
    local pid
    for pid in "${extra_pids[@]}"; do kill "$pid" 2>/dev/null; done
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
# The screen as the server has it, as a PPM file to crop and read.
screen_ppm() { convert "xwd:$work/Xvfb_screen0" "$work/screen.ppm" 2>/dev/null; }
pixel() {
    convert "xwd:$work/Xvfb_screen0" -crop "1x1+$1+$2" -depth 8 txt:- 2>/dev/null |
        grep -o '#[0-9A-F]\{6\}' | head -n 1
}
pixel_is() { [ "$(pixel "$1" "$2")" = "$3" ]; }
# A rectangle of the screen, one "x y #RRGGBB" line a pixel: region X Y WIDTH HEIGHT.
region() {
    convert "xwd:$work/Xvfb_screen0" -crop "$3x$4+$1+$2" +repage -depth 8 txt:- 2>/dev/null |
        awk 'NR > 1 {split($1, at, /[,:]/); c = "";
             for (i = 2; i <= NF && c == ""; i++) if ($i ~ /^#/) c = substr($i, 1, 7);
             print at[1], at[2], c}'
}
running() { kill -0 "$app" 2>/dev/null; }
gone() { ! running; }
visible_named() { xdotool search --onlyvisible --name "$1" 2>/dev/null | head -n 1; }
shown() { [ -n "$(visible_named "$1")" ]; }
hidden() { [ -z "$(visible_named "$1")" ]; }
active_is() { [ "$(xdotool getactivewindow 2>/dev/null)" = "$1" ]; }
viewable() { xwininfo -id "$1" 2>/dev/null | grep -q IsViewable; }
not_viewable() { ! viewable "$1"; }
# The program's mapped windows straight below the root, popups and tips included.
app_windows() {
    local id
    for id in $(xwininfo -root -children | awk '/\("glimmerlist"/ {print $1}'); do
        viewable "$id" && echo "$id"
    done
}
windows_of_app() { app_windows | wc -l; }
more_windows_than() { [ "$(windows_of_app)" -gt "$1" ]; }
windows_back_to() { [ "$(windows_of_app)" -eq "$1" ]; }
# The place of a window's inside on the screen, as X= Y= WIDTH= HEIGHT=.
inside_of() {
    xwininfo -id "$1" | awk '/Absolute upper-left X/ {x = $NF} /Absolute upper-left Y/ {y = $NF}
        /^ *Width:/ {w = $NF} /^ *Height:/ {h = $NF}
        END {print "X=" x " Y=" y " WIDTH=" w " HEIGHT=" h}'
}

# start_session [SIZE [XVFB-ARGS...]]: the server and the window manager.
start_session() {
    local size=${1:-1024x768}
    shift || true
    start_xvfb "$work" "$size" -dpi 96 -fbdir "$work" "$@" || exit 1
    openbox --sm-disable >"$work/openbox.log" 2>&1 &
    wm=$!
    wait_until 20 xprop -root _NET_SUPPORTING_WM_CHECK >/dev/null 2>&1 ||
        fail "openbox did not start: $(cat "$work/openbox.log")"
}

# The window up and given the keyboard; lm is its id, lm_x and lm_y its inside's corner.
await_list_maker() {
    wait_until 60 shown '^List Maker$' || fail "no List Maker window"
    lm=$(visible_named '^List Maker$')
    xdotool windowactivate --sync "$lm"
    wait_until 10 active_is "$lm" || fail "the List Maker did not get the keyboard"
    eval "$(inside_of "$lm")"
    lm_x=$X lm_y=$Y
}

# start_list_maker [ENV=VALUE...]: the program, on the real X server, its data folder in
# $work/data; lm is its window, which has the keyboard.
start_list_maker() {
    mkdir -p "$work/data" "$work/home"
    env -u GLIMMER_MESSAGES XDG_DATA_HOME="$work/data" HOME="$work/home" QT_QPA_PLATFORM=xcb \
        "$@" "$program" >"$work/app.log" 2>&1 &
    app=$!
    await_list_maker
}

# start_list_maker_on FOLDER [ENV=VALUE...]: the same, browsing FOLDER from the start: it is
# made a volume of its own (a bind mount in a private mount namespace), so the lists open
# it, with the data folder hidden inside it.
start_list_maker_on() {
    local folder=$1
    shift
    if ! command -v unshare >/dev/null ||
        ! unshare -m --propagation private true 2>/dev/null; then
        echo "skip: a private mount namespace (unshare -m) was refused here"
        exit 77
    fi
    mkdir -p "$folder/.data" "$work/home"
    env -u GLIMMER_MESSAGES XDG_DATA_HOME="$folder/.data" HOME="$work/home" QT_QPA_PLATFORM=xcb \
        "$@" unshare -m --propagation private \
        sh -c 'mount --bind "$1" "$1" && shift && exec "$@"' sh "$folder" "$program" \
        >"$work/app.log" 2>&1 &
    app=$!
    await_list_maker
}

# click_at X Y: a click at a place of the List Maker's inside.
click_at() { xdotool mousemove $((lm_x + $1)) $((lm_y + $2)) click 1; }

# Loads a list file through the Load dialog, as a user types its path.
load_list() {
    xdotool key alt+l
    wait_until 20 shown '^Select background list file$' || fail "no Load dialog"
    xdotool type --delay 5 "$1"
    xdotool key Return
    wait_until 20 hidden '^Select background list file$' || fail "the Load dialog stayed"
    wait_until 10 active_is "$lm" || fail "the List Maker did not get the keyboard after the Load"
}

# The controls as the accessibility bus shows them (controls.py).
controls() { "$atspi_python" "$top/tests/listmaker/controls.py" "$@"; }
# place_of NAME: sets PX PY PW PH to the screen rectangle of the control of that accessible
# name (the first one: a label comes before the box it names).
place_of() {
    local line
    line=$(controls | awk -F '\t' -v name="$1" '$2 == name {print $4; exit}')
    [ -n "$line" ] || fail "no control named $1 on the accessibility bus"
    read -r PX PY PW PH <<<"$line"
}
# place_of_role ROLE [N]: the same for the Nth control of that role in the window's order.
place_of_role() {
    local line
    line=$(controls | awk -F '\t' -v role="$1" -v n="${2-1}" '$1 == role && ++seen == n {print $4; exit}')
    [ -n "$line" ] || fail "no $1 number ${2-1} on the accessibility bus"
    read -r PX PY PW PH <<<"$line"
}
# Dark pixels (grey below 128) in a rectangle of the screen: X Y WIDTH HEIGHT.
ink_in() {
    convert "xwd:$work/Xvfb_screen0" -crop "$3x$4+$1+$2" +repage -colorspace gray -threshold 50% \
        -format '%[fx:int(w*h*(1-mean)+0.5)]' info: 2>/dev/null
}
