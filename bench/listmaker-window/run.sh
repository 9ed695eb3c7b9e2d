#!/usr/bin/env bash
# Builds the benchmarks without sanitizers and compares opening a folder of 100,000 files in
# the window with `ls -f | sort` on the same folder. Fails when the window takes more than
# twice as long.
set -euo pipefail
top=$(cd "$(dirname "$0")/../.." && pwd)
build=${GLIMMER_BENCH_BUILD:-$top/build-bench}
cmake -S "$top" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DGLIMMER_BENCH=ON \
    -DGLIMMER_TESTS=OFF -DGLIMMER_SANITIZE=OFF >/dev/null
cmake --build "$build" --target listmaker_window_bench >/dev/null
csv=$(QT_QPA_PLATFORM=offscreen "$build/bin/listmaker_window_bench" --benchmark_format=csv 2>/dev/null)
echo "$csv"
echo "$csv" | awk -F, '
    /^"OpenFolderInWindow/ { window = $3 }
    /^"LsSort/ { ls = $3 }
    END {
        if (window == "" || ls == "") { print "missing figures"; exit 2 }
        ratio = window / ls
        printf "window %.1f ms, ls -f | sort %.1f ms, ratio %.2f\n", window, ls, ratio
        exit ratio <= 2 ? 0 : 1
    }'
