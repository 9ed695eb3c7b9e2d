#!/usr/bin/env bash
# The changer's whole run on a bare X root (Xvfb 1920 x 1080) for a 1920 x 1080 JPEG, Tiled
# and Mirror Tiled, side by side with hsetroot -tile and xwallpaper --tile on the same
# picture. Warm cache, best of several rounds, in milliseconds.
#   bench/desktop/run.sh [ROUNDS]
# Needs the packages of tools/packages/desktop.txt. Writes into a temporary folder.
set -euo pipefail
top=$(cd "$(dirname "$0")/../.." && pwd)
rounds=${1:-7}
build=$top/build-bench-desktop
cmake -S "$top" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DGLIMMER_SANITIZE=OFF \
    -DGLIMMER_TESTS=ON >/dev/null
cmake --build "$build" --target glimmerfold desktop_driver >/dev/null
bin=$build/bin
# Each must run, not only be found; without a display the setters print their usage (1) or
# say so (123), a program that cannot start gives 126 or 127.
for probe in "Xvfb -help:0" "xwallpaper --help:1" "hsetroot:123"; do
    status=0
    env -u DISPLAY ${probe%:*} >/dev/null 2>&1 </dev/null || status=$?
    [ "$status" -eq "${probe##*:}" ] || { echo "${probe%:*} fails (tools/install-deps)" >&2; exit 1; }
done

work=$(mktemp -d "${TMPDIR:-/tmp}/glimmer-bench-XXXXXX")
source "$top/tests/support/xvfb.sh"
trap 'stop_xvfb; rm -rf "$work"' EXIT
start_xvfb "$work" 1920x1080
export GLIMMER_MESSAGES=stderr GLIMMERFOLD_DESKTOP=x11
export XDG_CONFIG_HOME=$work/config XDG_DATA_HOME=$work/data

"$bin/desktop_driver" make-bmp "$work/picture.jpg" 1920 1080 7
printf '%s\r\nt, %s\r\n' "$work/Pim.bmp" "$work/picture.jpg" >"$work/tiled.txt"
printf '%s\r\nm, %s\r\n' "$work/Pim.bmp" "$work/picture.jpg" >"$work/mirror.txt"

# best_ms COMMAND...: the fastest of $rounds runs after one warm-up run.
best_ms() {
    "$@" >/dev/null 2>&1 || { echo "failed: $*" >&2; exit 1; }
    local best=999999999 start end ms
    for ((i = 0; i < rounds; i++)); do
        start=$(date +%s%N)
        "$@" >/dev/null 2>&1
        end=$(date +%s%N)
        ms=$(((end - start) / 1000000))
        ((ms < best)) && best=$ms
    done
    echo "$best"
}

# The stand-in changer does nothing; then only the desktop step is measured, on the BMP the
# run would have written.
if [ -z "$("$bin/glimmerfold" 2>&1)" ]; then
    echo "glimmerfold is the stand-in: timing the desktop step alone on a BMP"
    "$bin/desktop_driver" make-bmp "$work/Pim.bmp" 1920 1080 7
    tiled=$(best_ms "$bin/desktop_driver" run x11 "$work/Pim.bmp" t)
    mirror=-
    keyfile=-
    label="desktop step alone, Tiled BMP"
else
    label="glimmerfold, Tiled"
    tiled=$(best_ms "$bin/glimmerfold" "$work/tiled.txt")
    mirror=$(best_ms "$bin/glimmerfold" "$work/mirror.txt")
    # The same run with the key file only: what the desktop step itself adds.
    keyfile=$(GLIMMERFOLD_DESKTOP=none best_ms "$bin/glimmerfold" "$work/tiled.txt")
fi
hsetroot_ms=$(best_ms hsetroot -tile "$work/picture.jpg")
xwallpaper_ms=$(best_ms xwallpaper --tile "$work/picture.jpg")
faster=$((hsetroot_ms < xwallpaper_ms ? hsetroot_ms : xwallpaper_ms))

printf '%-34s %8s\n' "run (1920 x 1080 JPEG, Xvfb)" "best ms"
printf '%-34s %8s\n' "$label" "$tiled" "glimmerfold, Mirror Tiled" "$mirror" \
    "glimmerfold, Tiled, key file only" "$keyfile" \
    "hsetroot -tile" "$hsetroot_ms" "xwallpaper --tile" "$xwallpaper_ms"
awk -v a="$tiled" -v b="$faster" 'BEGIN { printf "Tiled / faster peer: %.2f (target at most 1.20)\n", a / b }'
