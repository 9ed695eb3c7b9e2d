#!/usr/bin/env bash
# The changer at its limits, whole processes timed in pairs (see run.sh): a list of a million
# lines, nine in ten missing, against a C loop of fgets and stat, with the peak memory of
# each; the start-up of an 8 x 8 picture against a C program writing the same bitmap, with
# the system calls of each (strace).
#   bench/changer/limits.sh [ROUNDS]
set -euo pipefail
top=$(cd "$(dirname "$0")/../.." && pwd)
rounds=${1:-15}
build=${GLIMMER_BENCH_BUILD:-$top/build-bench}
cmake -S "$top" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DGLIMMER_SANITIZE=OFF \
    -DGLIMMER_BENCH=ON -DGLIMMER_TESTS=OFF >/dev/null
cmake --build "$build" -j 4 --target glimmerfold pair_timer write_bmp stat_loop glimmer_fixture \
    >/dev/null
bin=$build/bin
for probe in "/usr/bin/time --version" "strace -V"; do
    $probe >/dev/null 2>&1 </dev/null || { echo "$probe fails (tools/install-deps)" >&2; exit 1; }
done

work=$(mktemp -d "${TMPDIR:-/tmp}/glimmer-bench-XXXXXX")
trap 'rm -rf "$work"' EXIT
export GLIMMER_MESSAGES=stderr GLIMMERFOLD_DESKTOP=none
export XDG_CONFIG_HOME=$work/config XDG_DATA_HOME=$work/data
unset DISPLAY

verdict() { awk -v r="$1" -v t="$2" 'BEGIN { print (r <= t) ? "met" : "MISSED" }'; }
# Peak resident memory of one run, in MiB.
peak() { /usr/bin/time -f %M "$@" 2>&1 >/dev/null | tail -n 1 | awk '{ printf "%.1f", $1 / 1024 }'; }
# System calls of one run, its children included.
calls() {
    strace -f -qq -c -o "$work/strace.out" "$@" >/dev/null 2>&1
    awk '$NF == "total" { print $(NF - 2) }' "$work/strace.out"
}
g=$bin/glimmerfold

# A million lines: one in ten names one of a hundred pictures, the others a missing file in
# the same folder.
mkdir -p "$work/pics"
"$bin/glimmer-fixture" picture bmp24 8 8 "$work/tiny.bmp"
for k in $(seq 0 99); do cp "$work/tiny.bmp" "$work/pics/p$k.bmp"; done
awk -v dir="$work/pics" -v out="$work/out.bmp" 'BEGIN {
    printf "%s\r\n", out
    for (i = 0; i < 1000000; ++i)
        if (i % 10 == 0) printf "t, %s/p%d.bmp\r\n", dir, (i / 10) % 100
        else printf "t, %s/gone-%d.bmp\r\n", dir, i
}' >"$work/million.txt"
printf '%s\r\n%s\r\n' "$work/out.bmp" "$work/tiny.bmp" >"$work/tiny.txt"

echo "glimmerfold at its limits: median of $rounds pairs, milliseconds"
printf '  %-40s %7s %7s %6s\n' "job" glimmer base ratio
read -r med first last ta tb < <("$bin/pair_timer" "$rounds" "$g" "$work/million.txt" -- \
    "$bin/stat_loop" "$work/million.txt")
printf '  %-40s %7s %7s %6s  (range %s-%s)\n' "1M lines, 90% missing / fgets+stat" "$ta" "$tb" \
    "$med" "$first" "$last"
ours=$(peak "$g" "$work/million.txt")
base=$(peak "$bin/stat_loop" "$work/million.txt")
small=$(peak "$g" "$work/tiny.txt")
# The kept entries are at most 32,767 paths of some 40 bytes: a few MiB over a one-line run.
growth=$(awk -v a="$ours" -v b="$small" 'BEGIN { printf "%.1f", a - b }')
echo "  1M lines peak memory: $ours MiB (fgets+stat $base MiB, one-line list $small MiB)," \
    "growth $growth MiB  (<= 8)  $(verdict "$growth" 8)"

read -r med first last ta tb < <("$bin/pair_timer" "$rounds" "$g" "$work/tiny.txt" -- \
    "$bin/write_bmp" "$work/c.bmp" 8 8)
printf '  %-40s %7s %7s %6s  (<= 1.4)  %s  (range %s-%s)\n' "start-up, 8x8 BMP / C writer" \
    "$ta" "$tb" "$med" "$(verdict "$med" 1.4)" "$first" "$last"
echo "  start-up system calls: glimmerfold $(calls "$g" "$work/tiny.txt")," \
    "C writer $(calls "$bin/write_bmp" "$work/c.bmp" 8 8)"
echo "  start-up peak memory: glimmerfold $small MiB, C writer $(peak "$bin/write_bmp" "$work/c.bmp" 8 8) MiB"
