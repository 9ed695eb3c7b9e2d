# Sourced: start_xvfb FOLDER WIDTHxHEIGHT [XVFB-ARGS...] starts a private Xvfb on a free
# display and exports DISPLAY; stop_xvfb ends it. -noreset keeps the root's background when the last client
# leaves; -displayfd picks the free number and tells it once the server listens.
xvfb_pid=
start_xvfb() {
    local folder=$1 size=$2 number=
    shift 2
    mkfifo "$folder/xvfb-ready"
    Xvfb -displayfd 3 -noreset -nolisten tcp -screen 0 "${size}x24" "$@" \
        3>"$folder/xvfb-ready" 2>"$folder/xvfb.log" &
    xvfb_pid=$!
    read -r -t 20 number <"$folder/xvfb-ready" || number=
    if [ -z "$number" ]; then
        echo "Xvfb did not start"
        cat "$folder/xvfb.log"
        return 1
    fi
    export DISPLAY=":$number"
}
stop_xvfb() {
    if [ -n "$xvfb_pid" ]; then
        kill "$xvfb_pid" 2>/dev/null
        wait "$xvfb_pid" 2>/dev/null
        xvfb_pid=
    fi
}
