#!/usr/bin/env bash
# The Debian package: a plain Release build, `cpack -G DEB`, its file list, lintian, then
# installed with dpkg, run from /usr/bin and removed again. Needs root (or password-less
# sudo); skipped when the machine already has the package or its programs, so the machine is
# left as it was found.
set -uo pipefail
top=$(cd "$(dirname "$0")/../.." && pwd)
build=${GLIMMER_PACKAGE_BUILD:-$top/build-package}
package=glimmer

sudo=()
if [ "$(id -u)" -ne 0 ]; then
    if sudo -n true 2>/dev/null; then
        sudo=(sudo -n)
    else
        echo "package: skipped (installing the package needs root or password-less sudo)"
        exit 0
    fi
fi
for tool in dpkg-deb dpkg-shlibdeps file lintian; do
    if ! "$tool" --version >/dev/null 2>&1; then
        echo "package: skipped ($tool does not run; tools/install-deps installs it)"
        exit 0
    fi
done

failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }

cmake -S "$top" -B "$build" -G Ninja -DGLIMMER_TESTS=OFF -DGLIMMER_SANITIZE=OFF \
    -DCMAKE_BUILD_TYPE=Release >/dev/null || { echo "FAIL: configure"; exit 1; }
cmake --build "$build" -j "${GLIMMER_JOBS:-6}" >/dev/null || { echo "FAIL: build"; exit 1; }
version=$(sed -n 's/^CMAKE_PROJECT_VERSION:STATIC=//p' "$build/CMakeCache.txt")
rm -f "$build"/*.deb
(cd "$build" && cpack -G DEB >/dev/null) || { echo "FAIL: cpack -G DEB"; exit 1; }
deb=$build/${package}_${version}-1_$(dpkg --print-architecture).deb
[ -f "$deb" ] || { echo "FAIL: no $deb"; exit 1; }

# Exactly these files, nothing from the build tree.
got=$(dpkg-deb -c "$deb" | awk '$1 !~ /^d/ {print $6}' | sort)
want=$(sort <<'FILES'
./usr/bin/glimmerfold
./usr/bin/glimmerlist
./usr/lib/glimmerfold/libglimmerfold-formats.so
./usr/lib/glimmerfold/libglimmerfold-gio.so
./usr/lib/glimmerfold/libglimmerfold-qt.so
./usr/lib/glimmerfold/libglimmerfold-x11.so
./usr/lib/systemd/user/glimmerfold.service
./usr/lib/systemd/user/glimmerfold.timer
./usr/share/applications/glimmerlist.desktop
./usr/share/doc/glimmer/changelog.Debian.gz
./usr/share/doc/glimmer/copyright
./usr/share/glimmerfold/glimmerfold-autostart.desktop
./usr/share/icons/hicolor/128x128/apps/glimmerlist.png
./usr/share/icons/hicolor/16x16/apps/glimmerlist.png
./usr/share/icons/hicolor/256x256/apps/glimmerlist.png
./usr/share/icons/hicolor/32x32/apps/glimmerlist.png
./usr/share/icons/hicolor/48x48/apps/glimmerlist.png
./usr/share/icons/hicolor/64x64/apps/glimmerlist.png
./usr/share/icons/hicolor/scalable/apps/glimmerlist.svg
./usr/share/man/man1/glimmerfold.1.gz
./usr/share/man/man1/glimmerlist.1.gz
FILES
)
[ "$got" = "$want" ] || fail "file list:
$(diff <(echo "$want") <(echo "$got"))"
depends=$(dpkg-deb -f "$deb" Depends)
for lib in libqt6core6 libqt6widgets6 libjpeg62-turbo libx11-6 libglib2.0-0 qt6-qpa-plugins; do
    [[ "$depends" == *"$lib"* ]] || fail "Depends lacks $lib: $depends"
done
unpacked=$(mktemp -d)
trap 'rm -rf "$unpacked"' EXIT
dpkg-deb -x "$deb" "$unpacked"
for program in glimmerfold glimmerlist; do
    readelf -d "$unpacked/usr/bin/$program" | grep -qE 'RPATH|RUNPATH' &&
        fail "$program carries a run path into the build tree"
done
grep -rq "$build" "$unpacked" && fail "a packaged file names the build folder $build"
grep -q "^Exec=/usr/bin/glimmerfold " "$unpacked/usr/share/glimmerfold/glimmerfold-autostart.desktop" ||
    fail "the autostart template does not start /usr/bin/glimmerfold"
grep -q "^ExecStart=/usr/bin/glimmerfold " "$unpacked/usr/lib/systemd/user/glimmerfold.service" ||
    fail "the service does not start /usr/bin/glimmerfold"

lintian --tag-display-limit 0 "$deb" >"$unpacked/lintian.log" 2>&1
grep '^E:' "$unpacked/lintian.log" && fail "lintian reports errors"

# One installer at a time: engineers and CI share this machine's dpkg.
exec 9>/tmp/glimmer-package-step.lock
flock -w 600 9 || { echo "FAIL: another package step holds the lock"; exit 1; }
if dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q installed ||
    [ -e /usr/bin/glimmerfold ] || [ -e /usr/bin/glimmerlist ]; then
    echo "package: install skipped (the machine already has $package or /usr/bin/glimmer*)"
    [ "$failures" -eq 0 ]
    exit
fi
remove() { "${sudo[@]}" dpkg --purge "$package" >/dev/null 2>&1; rm -rf "$unpacked"; }
trap remove EXIT
"${sudo[@]}" dpkg -i "$deb" >"$unpacked/dpkg.log" 2>&1 || {
    cat "$unpacked/dpkg.log"
    echo "FAIL: dpkg -i"
    exit 1
}

[ "$(/usr/bin/glimmerfold --version)" = "glimmerfold $version" ] ||
    fail "glimmerfold --version: $(/usr/bin/glimmerfold --version)"
[ "$(/usr/bin/glimmerlist --version)" = "glimmerlist $version" ] ||
    fail "glimmerlist --version: $(/usr/bin/glimmerlist --version)"

# A real run of the installed changer on the bundled sample, the key file read back.
work=$unpacked/run
mkdir -p "$work"
list=$(XDG_DATA_HOME=$work/data "$build/bin/glimmer-sample" "$work/sample") || fail "glimmer-sample"
bitmap=$(head -n 1 "$list" | tr -d '\r')
status=0
env -u DISPLAY -u WAYLAND_DISPLAY GLIMMER_MESSAGES=stderr GLIMMERFOLD_DESKTOP=none \
    XDG_DATA_HOME="$work/data" XDG_CONFIG_HOME="$work/config" \
    /usr/bin/glimmerfold "$list" 2>"$work/err" || status=$?
[ "$status" -eq 0 ] || fail "/usr/bin/glimmerfold $list: status $status"
[ -s "$work/err" ] && fail "/usr/bin/glimmerfold said: $(cat "$work/err")"
[ "$(head -c 2 "$bitmap" 2>/dev/null)" = BM ] || fail "no bitmap at $bitmap"
grep -qx "Wallpaper=$bitmap" "$work/config/glimmerfold/desktop" 2>/dev/null ||
    fail "key file: $(cat "$work/config/glimmerfold/desktop" 2>&1)"

"${sudo[@]}" dpkg -r "$package" >/dev/null || fail "dpkg -r"
[ -e /usr/bin/glimmerfold ] && fail "/usr/bin/glimmerfold is still there after dpkg -r"
dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q 'ok installed' &&
    fail "$package is still installed"

[ "$failures" -eq 0 ] && echo "package: $deb built, checked, installed, run and removed"
[ "$failures" -eq 0 ]
