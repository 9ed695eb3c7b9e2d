#!/usr/bin/env bash
# Builds the libFuzzer targets with clang in their own build folder and runs each for a
# bounded time on a seed corpus made by our own fixture code. A crash fails the step; the
# input that crashed is left in build-fuzz/crashes/ to be kept as a regression case.
set -euo pipefail
top=$(cd "$(dirname "$0")/../.." && pwd)
cd "$top"
build=${GLIMMER_FUZZ_BUILD:-build-fuzz}
seconds=${GLIMMER_FUZZ_SECONDS:-60}

CC=clang CXX=clang++ cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DGLIMMER_FUZZ=ON -DGLIMMER_TESTS=OFF -DGLIMMER_SANITIZE=ON
cmake --build "$build" -j "$(nproc)" --target fuzz_wmf fuzz_picture_loader fuzz_list_reader fuzz_sway_word fuzz_seeds

seeds="$build/seeds"
rm -rf "$seeds"
QT_QPA_PLATFORM=offscreen "$build/bin/fuzz_seeds" "$seeds"
mkdir -p "$build/crashes"
# File names for the sway word: the bytes its readings treat specially.
mkdir -p "$seeds/names"
printf '%s' "pics/it's \"a\" wall;, \$(id) \\\$HOME '\"\";.bmp" >"$seeds/names/hostile"
printf '%s' ';",;' >"$seeds/names/split"
printf '%s' 'plain/Pim.bmp' >"$seeds/names/plain"

export QT_QPA_PLATFORM=offscreen
export ASAN_OPTIONS=allocator_may_return_null=1:detect_leaks=0
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1

run() {
    local target=$1 corpus=$2
    local work="$build/corpus-$target"
    mkdir -p "$work"
    echo "== fuzzing $target for ${seconds}s"
    "$build/bin/$target" "$work" "$corpus" -max_total_time="$seconds" -rss_limit_mb=2560 \
        -timeout=10 -max_len=65536 -artifact_prefix="$build/crashes/$target-" \
        -print_final_stats=1 >"$build/$target.log" 2>&1 || {
        tail -n 60 "$build/$target.log"
        echo "$target found a crash: see $build/crashes/"
        return 1
    }
    tail -n 12 "$build/$target.log"
}

status=0
run fuzz_wmf "$seeds/wmf" || status=1
run fuzz_picture_loader "$seeds/pictures" || status=1
run fuzz_list_reader "$seeds/lists" || status=1
run fuzz_sway_word "$seeds/names" || status=1
exit $status
