#!/usr/bin/env bash
# glimmerfold's x11 runs as login hooks and timers start them: many at once on one server
# leave exactly one retained client and end none of each other; a server that goes away
# mid-run ends the run with our message and status 1, not with Xlib's text.
set -uo pipefail
driver="$GLIMMER_BIN_DIR/desktop_driver"
program="$GLIMMER_BIN_DIR/glimmerfold"
source "$(dirname "$0")/../../support/tools.sh"
need Xvfb 0 -help
need xwd 1 -help
need xrestop 1 -h
need flock 0 --version
need xtrace 0 --version
source "$(dirname "$0")/../../support/xvfb.sh"
work=$(mktemp -d)
taken=()
cleanup() {
    stop_xvfb
    for number in "${taken[@]}"; do
        rm -f "/tmp/.X$number-lock" "/tmp/.X11-unix/X$number"
    done
    rm -rf "$work"
}
trap cleanup EXIT
start_xvfb "$work" 320x240 || exit 1
export GLIMMERFOLD_DESKTOP=x11 GLIMMER_MESSAGES=stderr XDG_CONFIG_HOME="$work/config" \
    XDG_DATA_HOME="$work/data" XDG_RUNTIME_DIR="$work/runtime"
mkdir -m 700 "$XDG_RUNTIME_DIR"
failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }

"$driver" make-bmp "$work/picture.bmp" 41 29 3
printf '%s\r\nt, %s\r\n' "$work/Pim.bmp" "$work/picture.bmp" >"$work/tiled.txt"
retained() {
    xrestop -b -m 1 | awk '/^[0-9]+ - / {name=$3} /res_base/ && $3 != "0" && name != "xrestop" {n++} END {print n+0}'
}

# ROUNDS rounds of COUNT runs at once: every run ends with status 0 and says nothing, the
# root shows the picture, one client is retained.
overlapping() {
    local rounds=$1 count=$2 round i
    rm -f "$work/Pim.bmp"
    "$driver" run x11 "" t >/dev/null # a black root: a run that does nothing leaves it black
    for ((round = 0; round < rounds; round++)); do
        pids=()
        for ((i = 0; i < count; i++)); do
            "$program" "$work/tiled.txt" >"$work/out.$i" 2>&1 &
            pids+=($!)
        done
        for i in "${!pids[@]}"; do
            wait "${pids[$i]}" || fail "$count at once: run $i ended with $? ($(cat "$work/out.$i"))"
            [ -s "$work/out.$i" ] && fail "$count at once: run $i said $(cat "$work/out.$i")"
        done
    done
    [ -s "$work/Pim.bmp" ] || fail "$count at once: no bitmap written"
    xwd -root -silent >"$work/root.xwd"
    "$driver" compare-root "$work/root.xwd" "$work/picture.bmp" t ||
        fail "$count at once: the root does not show the picture"
    [ "$(retained)" = 1 ] || fail "$(retained) retained clients after $rounds rounds of $count runs"
}
overlapping 10 2
overlapping 3 20

# The hand-over runs under a server grab: the reads of the old ids, the end of their client
# and the writes of both new ones, so that no other client is served while the two names
# disagree or name a pixmap on its way out. xtrace relays the run's requests in the order
# the server gets them.
traced_run() {
    local number
    for number in $(shuf -i 600-999 -n 20); do
        [ -e "/tmp/.X11-unix/X$number" ] || [ -e "/tmp/.X$number-lock" ] || break
    done
    xtrace -d "$DISPLAY" -D ":$number" -n -o "$work/trace" -- "$program" "$work/tiled.txt" \
        >"$work/trace.out" 2>/dev/null
}
traced_run || fail "traced run: $(cat "$work/trace.out")"
awk -F: '/Request\(36\): GrabServer/ { grabbed[$1] = 1 }
    /Request\(37\): UngrabServer/ { grabbed[$1] = 0 }
    /Request\(113\): KillClient/ || /Request\((18|20)\).*"(_XROOTPMAP_ID|ESETROOT_PMAP_ID)"/ {
        if (!grabbed[$1]) outside++
        if (/ChangeProperty/) written++
    }
    END { exit !(written == 2 && outside == 0) }' "$work/trace" ||
    fail "the hand-over of the root's ids is not under a server grab"

# Our settings file's placement reaches the root.
mkdir -p "$XDG_CONFIG_HOME/glimmerfold"
printf 'placement = fit\n' >"$XDG_CONFIG_HOME/glimmerfold/settings"
printf '%s\r\n%s\r\n' "$work/Pim.bmp" "$work/picture.bmp" >"$work/normal.txt"
"$program" "$work/normal.txt" >"$work/fit.out" 2>&1 || fail "fit run: $(cat "$work/fit.out")"
xwd -root -silent >"$work/root.xwd"
"$driver" compare-root "$work/root.xwd" "$work/picture.bmp" fit ||
    fail "the placement setting fit did not reach the root"
rm "$XDG_CONFIG_HOME/glimmerfold/settings"

# The server goes away while a run waits its turn for the hand-over: the run has painted
# and holds its connection; it must end through the run's own message, on standard error
# also where messages would have been boxes on that display.
lock="$XDG_RUNTIME_DIR/glimmerfold/x11-root.lock"
lost_server() {
    local route=$1 status i
    exec {held}>"$lock"
    flock "$held"
    env GLIMMER_MESSAGES="$route" "$program" "$work/tiled.txt" >"$work/lost.out" 2>&1 {held}>&- &
    run_pid=$!
    # Bounded wait until the run queues on the lock (/proc/locks lists a waiter as "->").
    for ((i = 0; i < 200; i++)); do
        grep -q -- "-> FLOCK.* $run_pid " /proc/locks && break
        kill -0 "$run_pid" 2>/dev/null || break
        sleep 0.05
    done
    grep -q -- "-> FLOCK.* $run_pid " /proc/locks || fail "$route: the run never waited for the hand-over"
    # The server dies, but its display number stays taken: a server that another test starts
    # meanwhile would take the number, answer the run's look for a display and get its box.
    # Its lock file names this shell, and a killed server leaves it.
    number=${DISPLAY#:}
    printf '%10d\n' $$ >"/tmp/.X$number-lock"
    kill -KILL "$xvfb_pid"
    wait "$xvfb_pid" 2>/dev/null
    xvfb_pid=
    taken+=("$number")
    exec {held}>&-
    wait "$run_pid"
    status=$?
    [ "$status" = 1 ] || fail "$route: lost server: status $status"
    [ "$(cat "$work/lost.out")" = "Glimmerfold: Error 57 'Device I/O error'" ] ||
        fail "$route: lost server said: $(cat "$work/lost.out")"
}
lost_server stderr
mkdir "$work/second"
start_xvfb "$work/second" 320x240 || exit 1
lost_server screen

[ "$failures" -eq 0 ] && echo "x11 runs: all cases passed"
exit $((failures != 0))
