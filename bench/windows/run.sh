#!/usr/bin/env bash
# The mirror block of a 1920 x 1080 JPEG (picture mode, the whole process) by glimmerfold.exe
# under Wine against the Linux build, on this machine, warm cache; plus Wine's own start-up
# (glimmerfold.exe --version) so that what is Wine's shows apart. Wine's overhead, not a
# bound: nothing here passes or fails.
#   bench/windows/run.sh [ROUNDS]
# Needs MinGW-w64 and Wine (tools/packages/test.txt). Writes into a temporary folder.
set -euo pipefail
top=$(cd "$(dirname "$0")/../.." && pwd)
rounds=${1:-15}
wine=$(command -v wine64 || { [ -x /usr/lib/wine/wine64 ] && echo /usr/lib/wine/wine64; } || true)
wineserver=$(command -v wineserver64 || command -v wineserver || echo /usr/lib/wine/wineserver64)
for probe in "$wine --version" "x86_64-w64-mingw32-g++-posix --version"; do
    $probe >/dev/null 2>&1 </dev/null || { echo "$probe fails (tools/install-deps)" >&2; exit 1; }
done

linux_build=$top/build-bench
windows_build=$top/build-bench-windows
cmake -S "$top" -B "$linux_build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DGLIMMER_SANITIZE=OFF \
    -DGLIMMER_BENCH=ON -DGLIMMER_TESTS=OFF >/dev/null
cmake --build "$linux_build" -j 6 --target glimmerfold glimmer_fixture >/dev/null
cmake -S "$top" -B "$windows_build" -G Ninja -DCMAKE_BUILD_TYPE=Release \
    -DCMAKE_TOOLCHAIN_FILE="$top/cmake/mingw-w64.cmake" >/dev/null
cmake --build "$windows_build" -j 6 >/dev/null

work=$(mktemp -d "${TMPDIR:-/tmp}/glimmer-bench-XXXXXX")
export WINEPREFIX=$work/prefix WINEARCH=win64 WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="
export GLIMMER_MESSAGES=stderr GLIMMERFOLD_DESKTOP=none
export XDG_CONFIG_HOME=$work/config XDG_DATA_HOME=$work/data
unset DISPLAY WAYLAND_DISPLAY
trap '"$wineserver" -k >/dev/null 2>&1; rm -rf "$work"' EXIT
# One server for every run, as on a desktop where Wine is already up.
mkdir -p "$WINEPREFIX"
"$wineserver" -p
"$wine" wineboot --init >/dev/null 2>&1
mkdir -p "$WINEPREFIX/drive_c/bench"
photo=$WINEPREFIX/drive_c/bench/photo.jpg
"$linux_build/bin/glimmer-fixture" picture jpeg-noisy 1920 1080 "$photo"

# median_ms COMMAND...: the median wall time of ROUNDS runs, in milliseconds, after one
# warm-up run; every run must succeed.
median_ms() {
    "$@" >/dev/null 2>&1 || { echo "failed: $*" >&2; exit 1; }
    local i start end
    for ((i = 0; i < rounds; i++)); do
        start=$(date +%s%N)
        "$@" >/dev/null 2>&1 || { echo "failed: $*" >&2; exit 1; }
        end=$(date +%s%N)
        echo $(((end - start) / 1000))
    done | sort -n | awk '{ t[NR] = $1 } END { printf "%.1f", t[int((NR + 1) / 2)] / 1000 }'
}

linux=$(median_ms "$linux_build/bin/glimmerfold" "$photo")
wine_run=$(median_ms "$wine" "$windows_build/bin/glimmerfold.exe" 'C:\bench\photo.jpg')
wine_start=$(median_ms "$wine" "$windows_build/bin/glimmerfold.exe" --version)
echo "Mirror block of a 1920 x 1080 JPEG, whole process, median of $rounds (ms):"
printf '  %-44s %8s\n' "Linux build" "$linux"
printf '  %-44s %8s\n' "glimmerfold.exe under Wine" "$wine_run"
printf '  %-44s %8s\n' "glimmerfold.exe --version under Wine" "$wine_start"
awk -v l="$linux" -v w="$wine_run" -v s="$wine_start" 'BEGIN {
    printf "  %-44s %8.1f\n  %-44s %8.2f\n", "under Wine, less its start-up", w - s,
        "ratio Wine / Linux (whole process)", w / l }'
