#!/usr/bin/env bash
# Builds the benchmarks without sanitizers and times the list operations on 100,000 entries
# against find | sort and sort; Remove is paired with LC_ALL=C sort run by run, nine times.
# Fails when Remove is over 0.7x in any run. Save is timed next to cat of the same bytes.
set -euo pipefail
top=$(cd "$(dirname "$0")/../.." && pwd)
build=${GLIMMER_BENCH_BUILD:-$top/build-bench}
cmake -S "$top" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DGLIMMER_BENCH=ON \
    -DGLIMMER_TESTS=OFF -DGLIMMER_SANITIZE=OFF >/dev/null
cmake --build "$build" --target listmaker_list_bench >/dev/null
QT_QPA_PLATFORM=offscreen "$build/bin/listmaker_list_bench"
