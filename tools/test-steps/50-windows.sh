#!/usr/bin/env bash
# Under Wine (64-bit, in a throw-away prefix): glimmerfold.exe as the CMake build with the
# MinGW-w64 toolchain file makes it, first the Windows desktop backend and FileExists through
# a probe linked with its libraries, then the program run on lists of every style and format
# against the Linux build's bitmaps, with its messages, exit status and registry values;
# message boxes and the windows on screen under Xvfb.
set -uo pipefail
top=$(cd "$(dirname "$0")/../.." && pwd)
cxx=$(command -v x86_64-w64-mingw32-g++-posix || command -v x86_64-w64-mingw32-g++ || true)
wine=$(command -v wine64 || { [ -x /usr/lib/wine/wine64 ] && echo /usr/lib/wine/wine64; } || true)
# Found is not enough: each must run.
if [ -z "$cxx" ] || [ -z "$wine" ] || ! "$cxx" --version >/dev/null 2>&1 ||
    ! "$wine" --version >/dev/null 2>&1; then
    echo "windows: skipped (needs x86_64-w64-mingw32-g++ and wine64; tools/install-deps installs them)"
    exit 0
fi
wineserver=$(command -v wineserver64 || command -v wineserver || { [ -x /usr/lib/wine/wineserver64 ] && echo /usr/lib/wine/wineserver64; } || echo true)

work=$(mktemp -d)
export WINEPREFIX="$work/prefix" WINEARCH=win64 WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="
# Wine takes its code page from the locale: 1252 for these cases.
export LC_ALL=C.UTF-8
unset DISPLAY WAYLAND_DISPLAY
cleanup() {
    [ -n "${xvfb_pid:-}" ] && stop_xvfb
    "$wineserver" -k >/dev/null 2>&1
    [ -n "${small_drive:-}" ] && umount "$small_drive" 2>/dev/null
    rm -rf "$work"
}
trap cleanup EXIT

windows_build=$work/build-windows
if ! cmake -S "$top" -B "$windows_build" -G Ninja -DCMAKE_TOOLCHAIN_FILE="$top/cmake/mingw-w64.cmake" \
    >"$work/cmake-windows.log" 2>&1 || ! cmake --build "$windows_build" -j 6 >>"$work/cmake-windows.log" 2>&1; then
    cat "$work/cmake-windows.log"
    echo "FAIL: glimmerfold.exe does not build with the MinGW-w64 toolchain file"
    exit 1
fi
"$cxx" -std=c++20 -O1 -Wall -Wextra -Werror -static -I"$top" \
    "$top/tests/changer/desktop/windows/WindowsProbe.cpp" "$windows_build/changer/libchanger.a" \
    "$windows_build/platform/libplatform.a" "$windows_build/listfile/liblistfile.a" \
    -lwindowscodecs -lole32 -luuid -lgdi32 -luser32 -ladvapi32 -o "$work/probe.exe" || {
    echo "FAIL: cross build of the probe"
    exit 1
}
# One server for the whole step: a run that starts while the last one's server shuts down
# can be lost.
mkdir -p "$WINEPREFIX"
"$wineserver" -p
timeout 300 "$wine" wineboot --init >"$work/wineboot.log" 2>&1 || {
    echo "FAIL: wineboot"
    cat "$work/wineboot.log"
    exit 1
}

failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }
probe() { timeout 120 "$wine" "$work/probe.exe" "$@" 2>>"$work/wine.log" | tr -d '\r'; }
# value NAME: the REG_SZ value of HKCU "Control Panel\Desktop", or <missing>.
value() {
    probe value "$1"
}

# letter, path, expected Wallpaper, expected TileWallpaper
while IFS='|' read -r letter path tile; do
    probe desktop "$letter" "$path" >/dev/null
    got=$(value Wallpaper)
    [ "$got" = "$path" ] || fail "'$letter' '$path': Wallpaper is '$got'"
    got=$(value TileWallpaper)
    [ "$got" = "$tile" ] || fail "'$letter' '$path': TileWallpaper is '$got', not '$tile'"
done <<'CASES'
t|C:\fe\Pim.bmp|1
n|C:\fe\Pim.bmp|0
x|C:\My Pictures\a;b&c.bmp|0
t||1
CASES

drive_c="$WINEPREFIX/drive_c"
mkdir -p "$drive_c/fe/sub"
: >"$drive_c/fe/a.bmp"
while IFS='|' read -r path expected; do
    got=$(probe exists "$path")
    [ "$got" = "$expected" ] || fail "FileExists '$path' is '$got', not '$expected'"
done <<'CASES'
C:\fe\a.bmp|1
C:\fe\A.BMP|1
C:\fe\sub|1
C:\fe\*.bmp|1
C:\fe\?.bmp|1
C:\fe\*.gif|0
C:\fe\b.bmp|0
C:\nothere\a.bmp|0
\\?\C:\fe\a.bmp|1
\\?\C:\fe\*.bmp|1
\\?\C:\fe\b.bmp|0
|0
CASES

[ "$failures" -eq 0 ] || cat "$work/wine.log"
. "$top/tests/changer/windows/glimmerfold_wine.sh"
if [ "$failures" -eq 0 ]; then
    echo "windows: registry, FileExists and glimmerfold.exe cases passed under Wine"
fi
exit $((failures != 0))
