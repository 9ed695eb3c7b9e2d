#!/usr/bin/env bash
# The changer's whole run next to ImageMagick's convert doing the same job and djpeg alone,
# headless, warm cache, best of several rounds; then the check pass over a long list.
#   bench/changer/run.sh [ROUNDS]
# Needs the packages of tools/packages/changer.txt. Writes into a temporary folder.
set -euo pipefail
top=$(cd "$(dirname "$0")/../.." && pwd)
rounds=${1:-5}
build=$top/build-bench
cmake -S "$top" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DGLIMMER_SANITIZE=OFF \
    -DGLIMMER_BENCH=ON -DGLIMMER_TESTS=OFF >/dev/null
cmake --build "$build" >/dev/null
bin=$build/bin
# Debian's own convert, not whatever else is first on the PATH.
convert=/usr/bin/convert
# Each must run, not only be found (a program whose libraries are missing is found too).
for probe in "$convert -version" "djpeg -version" "/usr/bin/time --version"; do
    $probe >/dev/null 2>&1 </dev/null || { echo "$probe fails (tools/install-deps)" >&2; exit 1; }
done

work=$(mktemp -d "${TMPDIR:-/tmp}/glimmer-bench-XXXXXX")
trap 'rm -rf "$work"' EXIT
export GLIMMER_MESSAGES=stderr GLIMMERFOLD_DESKTOP=none
export XDG_CONFIG_HOME=$work/config XDG_DATA_HOME=$work/data
unset DISPLAY

# Debian's stock policy refuses the 6000 x 4000 mirror block; this private one lets
# convert take it (its own limits are still far above what the job needs).
mkdir -p "$work/magick"
cat >"$work/magick/policy.xml" <<'POLICY'
<policymap>
  <policy domain="resource" name="memory" value="4GiB"/>
  <policy domain="resource" name="map" value="8GiB"/>
  <policy domain="resource" name="width" value="64KP"/>
  <policy domain="resource" name="height" value="64KP"/>
  <policy domain="resource" name="area" value="2GP"/>
  <policy domain="resource" name="disk" value="16GiB"/>
</policymap>
POLICY
export MAGICK_CONFIGURE_PATH=$work/magick

# time_ms COMMAND...: one run in milliseconds, after the page cache's dirty pages of earlier
# runs are written out.
time_ms() {
    sync
    local start end
    start=$(date +%s%N)
    "$@" >/dev/null 2>&1 || { echo "failed: $*" >&2; exit 1; }
    end=$(date +%s%N)
    echo $(((end - start) / 1000000))
}

# The jobs of one picture size, run interleaved so that every job meets the same state of
# the machine; each keeps its best time after one warm-up run.
job_mirror() { "$bin/glimmerfold" "$work/mirror.txt"; }
job_tiled() { "$bin/glimmerfold" "$work/tiled.txt"; }
job_convert_mirror() {
    "$convert" "$jpeg" -crop "$((w - 1))x$((h - 2))+0+0" +repage \( +clone -flop \) +append \
        \( +clone -flip \) -append -type TrueColor "BMP3:$work/im.bmp"
}
job_convert_tiled() { "$convert" "$jpeg" -type TrueColor "BMP3:$work/im.bmp"; }
job_djpeg() { djpeg -outfile /dev/null "$jpeg"; }
job_djpeg_bmp() { djpeg -bmp -outfile "$work/dj.bmp" "$jpeg"; }
job_write_block() {
    dd if=/dev/zero of="$work/zero.bin" bs=1M count="$(block_bytes "$w" "$h")" \
        iflag=count_bytes status=none
}
jobs=(mirror convert_mirror djpeg write_block tiled convert_tiled djpeg_bmp)

peak_kib() {
    /usr/bin/time -f %M "$@" 2>&1 >/dev/null | tail -n 1
}

ratio() { awk -v a="$1" -v b="$2" 'BEGIN { printf "%.2f", a / b }'; }
verdict() { awk -v r="$1" -v op="$2" -v t="$3" 'BEGIN {
    ok = (op == "<=") ? (r <= t) : (r >= t); print ok ? "met" : "MISSED" }'; }

# The size of the 24-bit bitmap of the mirror block of a W x H picture.
block_bytes() {
    local w=$((2 * ($1 - 1))) h=$((2 * ($2 - 2)))
    echo $((54 + (w * 3 + 3) / 4 * 4 * h))
}

declare -A mirror convert_mirror base_mirror tiled base_tiled
echo "glimmerfold against convert and djpeg; best of $rounds interleaved runs, milliseconds"
printf '%-10s %-7s %10s %10s %10s %14s\n' picture style glimmer convert djpeg "djpeg+write"
for size in 6000x4000 1920x1080; do
    w=${size%x*}
    h=${size#*x}
    jpeg=$work/photo-$size.jpg
    "$bin/glimmer-sample" --picture "$w" "$h" "$jpeg"
    printf '%s\r\nm, %s\r\n' "$work/out.bmp" "$jpeg" >"$work/mirror.txt"
    printf '%s\r\nt, %s\r\n' "$work/out.bmp" "$jpeg" >"$work/tiled.txt"
    declare -A best=()
    for job in "${jobs[@]}"; do
        time_ms "job_$job" >/dev/null
        best[$job]=999999999
    done
    for ((round = 0; round < rounds; round++)); do
        for job in "${jobs[@]}"; do
            ms=$(time_ms "job_$job")
            ((ms < best[$job])) && best[$job]=$ms
        done
    done
    printf '%-10s %-7s %10s %10s %10s %14s\n' "$size" mirror "${best[mirror]}" \
        "${best[convert_mirror]}" "${best[djpeg]}" "$((best[djpeg] + best[write_block]))"
    printf '%-10s %-7s %10s %10s %10s %14s\n' "$size" tiled "${best[tiled]}" \
        "${best[convert_tiled]}" "${best[djpeg_bmp]}" "(-bmp)"

    mirror[$w]=${best[mirror]} convert_mirror[$w]=${best[convert_mirror]}
    base_mirror[$w]=$((best[djpeg] + best[write_block]))
    tiled[$w]=${best[tiled]} base_tiled[$w]=${best[djpeg_bmp]}
    [ "$w" = 6000 ] && peak=$(peak_kib "$bin/glimmerfold" "$work/mirror.txt")
done

echo
echo "targets"
r=$(ratio "${mirror[6000]}" "${base_mirror[6000]}")
echo "  6000x4000 mirror / (djpeg + write):  $r  (<= 1.3)  $(verdict "$r" "<=" 1.3)"
r=$(ratio "${convert_mirror[6000]}" "${mirror[6000]}")
echo "  6000x4000 convert / mirror:          $r  (>= 3)    $(verdict "$r" ">=" 3)"
r=$(ratio "${tiled[6000]}" "${base_tiled[6000]}")
echo "  6000x4000 tiled / djpeg -bmp:        $r  (<= 1.3)  $(verdict "$r" "<=" 1.3)"
r=$(ratio "${convert_mirror[1920]}" "${mirror[1920]}")
echo "  1920x1080 convert / mirror:          $r  (>= 3)    $(verdict "$r" ">=" 3)"
echo "  1920x1080 mirror / (djpeg + write):  $(ratio "${mirror[1920]}" "${base_mirror[1920]}")  (reported)"
echo "  1920x1080 tiled / djpeg -bmp:        $(ratio "${tiled[1920]}" "${base_tiled[1920]}")  (reported)"
mib=$(awk -v k="$peak" 'BEGIN { printf "%.1f", k / 1024 }')
echo "  6000x4000 mirror peak memory:        $mib MiB  (<= 160)  $(verdict "$mib" "<=" 160)"

echo
echo "check pass over 32767 lines: run_ms stat_ms ratio (<= 1.5)"
mkdir -p "$work/check"
"$bin/checkpass_bench" "$work/check" 32767 | while read -r name run stat r; do
    echo "  $name: $run $stat $r  $(verdict "$r" "<=" 1.5)"
done
