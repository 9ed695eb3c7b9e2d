#!/usr/bin/env bash
# Release build of the metafile benchmark, run once; needs wmf2gd (libwmf-bin) to compare.
set -euo pipefail
top=$(cd "$(dirname "$0")/../.." && pwd)
build=${GLIMMER_BENCH_BUILD:-$top/build-bench}
cmake -S "$top" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DGLIMMER_BENCH=ON \
    -DGLIMMER_TESTS=OFF >/dev/null
cmake --build "$build" --target wmf_bench
"$build/bin/wmf_bench" "$@"
