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
for tool in "$convert" djpeg /usr/bin/time; do
    command -v "$tool" >/dev/null || { echo "missing $tool (tools/install-deps)" >&2; exit 1; }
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

# best_ms COMMAND...: the fastest of $rounds runs after one warm-up run, in milliseconds.
best_ms() {
    "$@" >/dev/null 2>&1 || { echo "failed: $*" >&2; exit 1; }
    local best=999999999 start end ms
    for ((i = 0; i < rounds; i++)); do
        sync
        start=$(date +%s%N)
        "$@" >/dev/null 2>&1
        end=$(date +%s%N)
        ms=$(((end - start) / 1000000))
        ((ms < best)) && best=$ms
    done
    echo "$best"
}

peak_kib() {
    /usr/bin/time -f %M "$@" 2>&1 >/dev/null | tail -n 1
}

ratio() { awk -v a="$1" -v b="$2" 'BEGIN { printf "%.2f", a / b }'; }
verdict() { awk -v r="$1" -v op="$2" -v t="$3" 'BEGIN {
    ok = (op == "<=") ? (r <= t) : (r >= t); print ok ? "met" : "MISSED" }'; }

write_block() { dd if=/dev/zero of="$work/zero.bin" bs=1M count="$1" iflag=count_bytes status=none; }
# The size of the 24-bit bitmap of the mirror block of a W x H picture.
block_bytes() {
    local w=$((2 * ($1 - 1))) h=$((2 * ($2 - 2)))
    echo $((54 + (w * 3 + 3) / 4 * 4 * h))
}

echo "glimmerfold against convert and djpeg; best of $rounds runs, milliseconds"
printf '%-10s %-7s %10s %10s %10s %14s\n' picture style glimmer convert djpeg "djpeg+write"
for size in 6000x4000 1920x1080; do
    w=${size%x*}
    h=${size#*x}
    jpeg=$work/photo-$size.jpg
    "$bin/glimmer-sample" --picture "$w" "$h" "$jpeg"
    printf '%s\r\nm, %s\r\n' "$work/out.bmp" "$jpeg" >"$work/mirror.txt"
    printf '%s\r\nt, %s\r\n' "$work/out.bmp" "$jpeg" >"$work/tiled.txt"
    qw=$((w - 1))
    qh=$((h - 2))

    ours_m=$(best_ms "$bin/glimmerfold" "$work/mirror.txt")
    im_m=$(best_ms "$convert" "$jpeg" -crop "${qw}x${qh}+0+0" +repage \( +clone -flop \) +append \
        \( +clone -flip \) -append -type TrueColor "BMP3:$work/im.bmp")
    djpeg_ms=$(best_ms djpeg -outfile /dev/null "$jpeg")
    write_ms=$(best_ms write_block "$(block_bytes "$w" "$h")")
    printf '%-10s %-7s %10s %10s %10s %14s\n' "$size" mirror "$ours_m" "$im_m" "$djpeg_ms" \
        "$((djpeg_ms + write_ms))"

    ours_t=$(best_ms "$bin/glimmerfold" "$work/tiled.txt")
    im_t=$(best_ms "$convert" "$jpeg" -type TrueColor "BMP3:$work/im.bmp")
    djpeg_bmp=$(best_ms djpeg -bmp -outfile "$work/dj.bmp" "$jpeg")
    printf '%-10s %-7s %10s %10s %10s %14s\n' "$size" tiled "$ours_t" "$im_t" "$djpeg_bmp" "(-bmp)"

    eval "m_$w=$ours_m im_m_$w=$im_m base_m_$w=$((djpeg_ms + write_ms))"
    eval "t_$w=$ours_t im_t_$w=$im_t base_t_$w=$djpeg_bmp"
    [ "$w" = 6000 ] && peak=$(peak_kib "$bin/glimmerfold" "$work/mirror.txt")
done

echo
echo "targets"
r=$(ratio "$m_6000" "$base_m_6000")
echo "  6000x4000 mirror / (djpeg + write):  $r  (<= 1.3)  $(verdict "$r" "<=" 1.3)"
r=$(ratio "$im_m_6000" "$m_6000")
echo "  6000x4000 convert / mirror:          $r  (>= 3)    $(verdict "$r" ">=" 3)"
r=$(ratio "$t_6000" "$base_t_6000")
echo "  6000x4000 tiled / djpeg -bmp:        $r  (<= 1.3)  $(verdict "$r" "<=" 1.3)"
r=$(ratio "$im_m_1920" "$m_1920")
echo "  1920x1080 convert / mirror:          $r  (>= 3)    $(verdict "$r" ">=" 3)"
echo "  1920x1080 mirror / (djpeg + write):  $(ratio "$m_1920" "$base_m_1920")  (reported)"
echo "  1920x1080 tiled / djpeg -bmp:        $(ratio "$t_1920" "$base_t_1920")  (reported)"
mib=$(awk -v k="$peak" 'BEGIN { printf "%.1f", k / 1024 }')
echo "  6000x4000 mirror peak memory:        $mib MiB  (<= 160)  $(verdict "$mib" "<=" 160)"

echo
echo "check pass over 32767 lines: run_ms stat_ms ratio (<= 1.5)"
mkdir -p "$work/check"
"$bin/checkpass_bench" "$work/check" 32767 | while read -r name run stat r; do
    echo "  $name: $run $stat $r  $(verdict "$r" "<=" 1.5)"
done
