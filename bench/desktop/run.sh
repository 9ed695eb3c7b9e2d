#!/usr/bin/env bash
# The changer's whole run on a bare X root against the root setters of the field, each a
# whole process on the same picture and the same Xvfb, in paired rounds (every command once
# a round, in turn), warm cache, in milliseconds:
#   1. one 1920 x 1080 monitor: glimmerfold Tiled, Mirror Tiled and Tiled with the key file
#      only, for a 1920 x 1080 JPEG; xwallpaper --tile, hsetroot -tile, feh --bg-tile.
#   2. two 1920 x 1080 RandR monitors side by side (a 3840 x 1080 root): glimmerfold Tiled
#      against xwallpaper --tile and feh --bg-tile.
#   bench/desktop/run.sh [ROUNDS]
# Needs the packages of tools/packages/bench.txt and test.txt. Writes into a temporary folder.
set -euo pipefail
top=$(cd "$(dirname "$0")/../.." && pwd)
rounds=${1:-15}
build=$top/build-bench-desktop
cmake -S "$top" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DGLIMMER_SANITIZE=OFF \
    -DGLIMMER_TESTS=ON >/dev/null
cmake --build "$build" -j 6 --target glimmerfold desktop_driver >/dev/null
bin=$build/bin
# Each must run, not only be found; without a display the setters print their usage (1) or
# say so (123), a program that cannot start gives 126 or 127.
for probe in "Xvfb -help:0" "xwallpaper --help:1" "hsetroot:123" "feh --version:0" \
    "xrandr --version:1"; do
    status=0
    env -u DISPLAY ${probe%:*} >/dev/null 2>&1 </dev/null || status=$?
    [ "$status" -eq "${probe##*:}" ] || { echo "${probe%:*} fails (tools/install-deps)" >&2; exit 1; }
done

work=$(mktemp -d "${TMPDIR:-/tmp}/glimmer-bench-XXXXXX")
source "$top/tests/support/xvfb.sh"
trap 'stop_xvfb; rm -rf "$work"' EXIT
export GLIMMER_MESSAGES=stderr GLIMMERFOLD_DESKTOP=x11 HOME=$work
export XDG_CONFIG_HOME=$work/config XDG_DATA_HOME=$work/data XDG_RUNTIME_DIR=$work/runtime
mkdir -m 700 "$XDG_RUNTIME_DIR"

"$bin/desktop_driver" make-bmp "$work/picture.jpg" 1920 1080 7
printf '%s\r\nt, %s\r\n' "$work/Pim.bmp" "$work/picture.jpg" >"$work/tiled.txt"
printf '%s\r\nm, %s\r\n' "$work/Pim.bmp" "$work/picture.jpg" >"$work/mirror.txt"

# paired NAME=COMMAND...: each command once a round, after one warm-up round; prints
# "NAME best median" per command.
paired() {
    local names=() commands=() i r start
    for arg in "$@"; do
        names+=("${arg%%=*}")
        commands+=("${arg#*=}")
    done
    declare -A times
    for ((r = -1; r < rounds; r++)); do
        for i in "${!commands[@]}"; do
            start=$EPOCHREALTIME
            eval "${commands[$i]}" >/dev/null 2>&1 || { echo "failed: ${commands[$i]}" >&2; exit 1; }
            ((r < 0)) || times[$i]+="$(awk -v a="$start" -v b="$EPOCHREALTIME" 'BEGIN { printf "%.2f ", (b - a) * 1000 }')"
        done
    done
    for i in "${!commands[@]}"; do
        printf '%s %s\n' "${names[$i]}" "$(tr ' ' '\n' <<<"${times[$i]}" | sed '/^$/d' | sort -n |
            awk '{ v[NR] = $1 } END { printf "%.1f %.1f", v[1], v[int((NR + 1) / 2)] }')"
    done
}

# table TITLE RESULTS BASELINE TARGET: the figures and each command's median against the
# median of the faster of the baseline commands.
table() {
    echo "== $1"
    printf '%-36s %8s %8s\n' command best median
    awk -v base="$3" -v target="$4" '
        { best[$1] = $2; median[$1] = $3; order[NR] = $1; printf "%-36s %8.1f %8.1f\n", $1, $2, $3 }
        END {
            n = split(base, names, ",")
            faster = ""
            for (i = 1; i <= n; i++) if (faster == "" || median[names[i]] < median[faster]) faster = names[i]
            printf "glimmerfold-tiled / %s (medians): %.2f (target at most %s)\n", faster,
                median["glimmerfold-tiled"] / median[faster], target
        }' <<<"$2"
}

mkdir "$work/one" "$work/two"
start_xvfb "$work/one" 1920x1080
one=$(paired \
    "glimmerfold-tiled=$bin/glimmerfold $work/tiled.txt" \
    "xwallpaper--tile=xwallpaper --tile $work/picture.jpg" \
    "glimmerfold-mirror=$bin/glimmerfold $work/mirror.txt" \
    "glimmerfold-tiled-keyfile=GLIMMERFOLD_DESKTOP=none $bin/glimmerfold $work/tiled.txt" \
    "hsetroot-tile=hsetroot -tile $work/picture.jpg" \
    "feh--bg-tile=feh --no-fehbg --bg-tile $work/picture.jpg")
table "one monitor, 1920 x 1080 root, 1920 x 1080 JPEG, $rounds rounds" "$one" \
    xwallpaper--tile 1.00
stop_xvfb

start_xvfb "$work/two" 3840x1080
xrandr --setmonitor left 1920/510x1080/290+0+0 screen >/dev/null
xrandr --setmonitor right 1920/510x1080/290+1920+0 none >/dev/null
two=$(paired \
    "glimmerfold-tiled=$bin/glimmerfold $work/tiled.txt" \
    "xwallpaper--tile=xwallpaper --tile $work/picture.jpg" \
    "feh--bg-tile=feh --no-fehbg --bg-tile $work/picture.jpg")
table "two monitors, 3840 x 1080 root, 1920 x 1080 JPEG, $rounds rounds" "$two" \
    xwallpaper--tile,feh--bg-tile 1.20
