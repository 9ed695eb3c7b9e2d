#!/usr/bin/env bash
# Builds the benchmarks without sanitizers and times one display of Tiled and Mirror Tiled on
# 3840 x 2160 against drawTiledPixmap, paired round by round for five picture sizes. Fails
# when a ratio is over 2x in any round.
set -euo pipefail
top=$(cd "$(dirname "$0")/../.." && pwd)
build=${GLIMMER_BENCH_BUILD:-$top/build-bench}
cmake -S "$top" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DGLIMMER_BENCH=ON \
    -DGLIMMER_TESTS=OFF -DGLIMMER_SANITIZE=OFF >/dev/null
cmake --build "$build" --target listmaker_display_bench >/dev/null
QT_QPA_PLATFORM=offscreen "$build/bin/listmaker_display_bench"
