#!/usr/bin/env bash
# The changer's whole runs against plain baselines, whole processes timed in pairs (A B,
# B A, ...; the ratio of each pair, then the median over the pairs), headless, warm cache.
#   bench/changer/run.sh [ROUNDS]
# Needs the packages of tools/packages/changer.txt. Writes into a temporary folder.
set -euo pipefail
top=$(cd "$(dirname "$0")/../.." && pwd)
rounds=${1:-21}
build=$top/build-bench
cmake -S "$top" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DGLIMMER_SANITIZE=OFF \
    -DGLIMMER_BENCH=ON -DGLIMMER_TESTS=OFF >/dev/null
cmake --build "$build" -j 6 >/dev/null
bin=$build/bin
# Debian's own convert, not whatever else is first on the PATH.
convert=/usr/bin/convert
# Each must run, not only be found (a program whose libraries are missing is found too).
for probe in "$convert -version" "djpeg -version" "/usr/bin/time --version" "prlimit --version"; do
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

verdict() { awk -v r="$1" -v op="$2" -v t="$3" 'BEGIN {
    ok = (op == "<=") ? (r <= t) : (r >= t); print ok ? "met" : "MISSED" }'; }

# list NAME STYLE PICTURE: a list that draws the picture in that style into out.bmp.
list() { printf '%s\r\n%s%s\r\n' "$work/out.bmp" "$2" "$3" >"$work/$1"; }

# The bytes of the 24-bit bitmap of the mirror block of a W x H picture, as W and H.
block_size() { echo "$((2 * ($1 - 1))) $((2 * ($2 - 2)))"; }

# pair NAME TARGET A... -- B...: one line of the table.
pair() {
    local name=$1 target=$2
    shift 2
    read -r med first last ta tb < <("$bin/pair_timer" "$rounds" "$@")
    printf '  %-34s %7s %7s %6s  (<= %s)  %s\n' "$name" "$ta" "$tb" "$med" "$target" \
        "$(verdict "$med" "<=" "$target")"
}

"$bin/glimmer-fixture" picture bmp24 8 8 "$work/tiny.bmp"
"$bin/glimmer-fixture" picture jpeg 8 8 "$work/tiny.jpg"
"$bin/glimmer-fixture" picture png 8 8 "$work/tiny.png"
list tiny-bmp.txt "" "$work/tiny.bmp"
list tiny-jpg.txt "" "$work/tiny.jpg"
list tiny-png.txt "" "$work/tiny.png"
for size in 1152x864 1920x1080 6000x4000; do
    "$bin/glimmer-sample" --picture "${size%x*}" "${size#*x}" "$work/photo-$size.jpg"
    list "normal-$size.txt" "" "$work/photo-$size.jpg"
    list "mirror-$size.txt" "m, " "$work/photo-$size.jpg"
done

echo "glimmerfold against baselines: median of $rounds pairs, milliseconds"
printf '  %-34s %7s %7s %6s\n' "job" glimmer base ratio
g=$bin/glimmerfold
pair "8x8 BMP normal / C writer" 2 "$g" "$work/tiny-bmp.txt" -- "$bin/write_bmp" "$work/c.bmp" 8 8
pair "8x8 JPEG normal / C writer" 2 "$g" "$work/tiny-jpg.txt" -- "$bin/write_bmp" "$work/c.bmp" 8 8
pair "8x8 PNG normal / C writer" 2 "$g" "$work/tiny-png.txt" -- "$bin/write_bmp" "$work/c.bmp" 8 8
pair "1152x864 normal / djpeg -bmp" 1.2 "$g" "$work/normal-1152x864.txt" -- \
    djpeg -bmp -outfile "$work/dj.bmp" "$work/photo-1152x864.jpg"
read -r bw bh < <(block_size 1920 1080)
pair "1920x1080 mirror / djpeg + write" 1.1 "$g" "$work/mirror-1920x1080.txt" -- \
    djpeg -outfile /dev/null "$work/photo-1920x1080.jpg" + "$bin/write_bmp" "$work/c.bmp" "$bw" "$bh"
read -r bw bh < <(block_size 6000 4000)
pair "6000x4000 mirror / djpeg + write" 1.3 "$g" "$work/mirror-6000x4000.txt" -- \
    djpeg -outfile /dev/null "$work/photo-6000x4000.jpg" + "$bin/write_bmp" "$work/c.bmp" "$bw" "$bh"
pair "6000x4000 normal / djpeg -bmp" 1.3 "$g" "$work/normal-6000x4000.txt" -- \
    djpeg -bmp -outfile "$work/dj.bmp" "$work/photo-6000x4000.jpg"
few=$(((rounds + 4) / 5))
read -r med _ _ ta tb < <("$bin/pair_timer" "$few" \
    "$convert" "$work/photo-6000x4000.jpg" -crop 5999x3998+0+0 +repage \( +clone -flop \) \
    +append \( +clone -flip \) -append -type TrueColor "BMP3:$work/im.bmp" -- \
    "$g" "$work/mirror-6000x4000.txt")
printf '  %-34s %7s %7s %6s  (>= 3)  %s\n' "6000x4000 mirror: convert / glimmer" "$ta" "$tb" \
    "$med" "$(verdict "$med" ">=" 3)"

peak=$(/usr/bin/time -f %M "$g" "$work/mirror-6000x4000.txt" 2>&1 >/dev/null | tail -n 1)
mib=$(awk -v k="$peak" 'BEGIN { printf "%.1f", k / 1024 }')
echo "  6000x4000 mirror peak memory:      $mib MiB  (<= 160)  $(verdict "$mib" "<=" 160)"

# A picture that claims far more than it holds, under a limit of the address space: the run
# fails at once from its header.
"$bin/glimmer-fixture" picture jpeg-huge-header 30000 30000 "$work/huge.jpg"
list huge.txt "" "$work/huge.jpg"
prlimit --as=$((1 << 30)) /usr/bin/time -f '%e %M' -o "$work/huge.time" \
    "$g" "$work/huge.txt" 2>"$work/huge.err" || true
read -r seconds kib < <(tail -n 1 "$work/huge.time")
echo "  30000x30000 claim, prlimit --as=1GiB: $(head -n 1 "$work/huge.err"); $seconds s," \
    "$(awk -v k="$kib" 'BEGIN { printf "%.1f", k / 1024 }') MiB peak" \
    "(< 1 s, < 64 MiB)  $(awk -v s="$seconds" -v k="$kib" 'BEGIN { print (s < 1 && k < 65536) ? "met" : "MISSED" }')"

echo
echo "check pass over 32767 lines: run_ms stat_ms ratio (<= 1.5)"
mkdir -p "$work/check"
"$bin/checkpass_bench" "$work/check" 32767 | while read -r name run stat r; do
    echo "  $name: $run $stat $r  $(verdict "$r" "<=" 1.5)"
done
