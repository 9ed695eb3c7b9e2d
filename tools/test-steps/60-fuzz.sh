#!/usr/bin/env bash
# Builds the libFuzzer targets with clang in their own build folder, replays the kept findings
# (fuzz/regressions/, named after the target that found them: wmf-... for fuzz_wmf), then runs
# every target for a bounded time on a seed corpus made by our own fixture code, several at
# once. A crash fails the step; the input that crashed is left in build-fuzz/crashes/ to be
# kept as a regression case.
#
# Fuzzing takes a fixed time whatever the machine: GLIMMER_FUZZ_BUDGET seconds (720) in all,
# shared by the targets, half the processors' worth of them at a time (GLIMMER_FUZZ_JOBS); more
# processors give each target longer. GLIMMER_FUZZ_SECONDS sets each target's time instead.
set -euo pipefail
top=$(cd "$(dirname "$0")/../.." && pwd)
cd "$top"
build=${GLIMMER_FUZZ_BUILD:-build-fuzz}
cpus=$(nproc)
jobs=${GLIMMER_FUZZ_JOBS:-$(((cpus + 1) / 2))}
targets=(fuzz_wmf fuzz_picture_loader fuzz_bitmap_decoder fuzz_bmp_view fuzz_list_reader
    fuzz_mount_table fuzz_sway_word)
[ "$jobs" -le "${#targets[@]}" ] || jobs=${#targets[@]}
# The targets run in rounds of JOBS at once; the budget is split between the rounds.
rounds=$(((${#targets[@]} + jobs - 1) / jobs))
seconds=${GLIMMER_FUZZ_SECONDS:-$((${GLIMMER_FUZZ_BUDGET:-720} / rounds))}
declare -A corpus=([fuzz_wmf]=wmf [fuzz_picture_loader]=pictures [fuzz_bitmap_decoder]=bitmaps
    [fuzz_bmp_view]=bitmaps [fuzz_list_reader]=lists [fuzz_mount_table]=mounts
    [fuzz_sway_word]=names)

# A crash is reported with its symbols only when the sanitizers find llvm-symbolizer.
if ! llvm-symbolizer --version >/dev/null 2>&1; then
    echo "FAIL: llvm-symbolizer does not run (tools/install-deps --tests installs it)"
    exit 1
fi
CC=clang CXX=clang++ cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DGLIMMER_FUZZ=ON -DGLIMMER_TESTS=OFF -DGLIMMER_SANITIZE=ON
cmake --build "$build" -j "${GLIMMER_JOBS:-$cpus}" --target "${targets[@]}" glimmer_fixture

seeds="$build/seeds"
rm -rf "$seeds"
# The seed writer calls the format libraries' encoders; x265 keeps one allocation for the
# process, as the test suite's suppressions say.
LSAN_OPTIONS=suppressions=$top/tests/lsan.supp:print_suppressions=0 \
    "$build/bin/glimmer-fixture" seeds "$seeds"
mkdir -p "$build/crashes"
# File names for the sway word: the bytes its readings treat specially.
mkdir -p "$seeds/names"
printf '%s' "pics/it's \"a\" wall;, \$(id) \\\$HOME '\"\";.bmp" >"$seeds/names/hostile"
printf '%s' ';",;' >"$seeds/names/split"
printf '%s' 'plain/Pim.bmp' >"$seeds/names/plain"

export QT_QPA_PLATFORM=offscreen
export ASAN_OPTIONS=allocator_may_return_null=1:detect_leaks=0
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1

# libheif 1.15 allocates what a few bytes of a HEIF file claim before any size that
# we can check: one run of picture_loader-heif-claim takes 2.3 GB. The loader's
# target gets room for that (the fault itself is open); the others keep the usual limit.
declare -A rss=([fuzz_picture_loader]=4096)

status=0
# A kept finding runs once, as libFuzzer runs files named on its command line.
for target in "${targets[@]}"; do
    shopt -s nullglob
    findings=("fuzz/regressions/${target#fuzz_}-"*)
    shopt -u nullglob
    [ "${#findings[@]}" -gt 0 ] || continue
    echo "== replaying ${#findings[@]} finding(s) with $target"
    "$build/bin/$target" -rss_limit_mb="${rss[$target]:-2560}" "${findings[@]}" \
        >"$build/$target-regressions.log" 2>&1 || {
        tail -n 60 "$build/$target-regressions.log"
        echo "$target fails on a kept finding"
        status=1
    }
done

run() {
    local target=$1
    local work="$build/corpus-$target"
    mkdir -p "$work"
    "$build/bin/$target" "$work" "$seeds/${corpus[$target]}" -max_total_time="$seconds" \
        -rss_limit_mb="${rss[$target]:-2560}" -timeout=10 -max_len=65536 \
        -artifact_prefix="$build/crashes/$target-" -print_final_stats=1 \
        >"$build/$target.log" 2>&1
}

echo "== fuzzing ${#targets[@]} targets for ${seconds}s each, $jobs at a time (${rounds} rounds)"
declare -A running=() # pid -> target
# Waits for one running target to end and reports it.
reap() {
    local pid="" code=0
    wait -n -p pid "${!running[@]}" || code=$?
    local target=${running[$pid]}
    unset "running[$pid]"
    if [ "$code" -eq 0 ]; then
        echo "== $target"
        tail -n 12 "$build/$target.log"
    else
        tail -n 60 "$build/$target.log"
        echo "$target found a crash: see $build/crashes/"
        status=1
    fi
}
for target in "${targets[@]}"; do
    while [ "${#running[@]}" -ge "$jobs" ]; do
        reap
    done
    run "$target" &
    running[$!]=$target
done
while [ "${#running[@]}" -gt 0 ]; do
    reap
done
exit $status
