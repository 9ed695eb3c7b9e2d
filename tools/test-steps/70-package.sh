#!/usr/bin/env bash
# The Debian package as Debian builds it: the tracked source copied to a clean folder,
# `dpkg-buildpackage -us -uc` there (source and binary, from debian/), no compiler warning,
# its file list, Depends, `lintian --pedantic` with no error or warning, the AppStream data;
# then installed with dpkg, the package's own autopkgtest (debian/tests/changer-run) run
# against it, and removed without a trace. Installing needs root (or password-less sudo);
# that half is left out when the machine already has the package or its programs, so the
# machine is left as it was found.
set -uo pipefail
top=$(cd "$(dirname "$0")/../.." && pwd)
build=${GLIMMER_PACKAGE_BUILD:-$top/build-package}
package=glimmer

# Every tool is run, not just looked for: a program whose libraries are missing is on PATH all
# the same.
for tool in "git --version" "dpkg-buildpackage --version" "dh_assistant supported-compat-levels" \
    "lintian --version" "appstreamcli --version"; do
    if ! $tool >/dev/null 2>&1; then
        echo "FAIL: ${tool%% *} does not run (tools/install-deps --tests installs it)"
        exit 1
    fi
done
failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }

version=$(sed -n 's/^project(Glimmer VERSION \([0-9.]*\).*/\1/p' "$top/CMakeLists.txt")
changelog=$(dpkg-parsechangelog -l "$top/debian/changelog" -S Version)
[ "$changelog" = "$version" ] || fail "debian/changelog is at $changelog, the project at $version"
# The first command (build and run packages) must be enough to build the package.
wanted=$(sed 's/#.*//' "$top"/tools/packages/{build,run}.txt | tr -s ' \t' '\n' | sed '/^$/d')
for dep in $(sed -n '/^Build-Depends:/,/^[A-Z]/p' "$top/debian/control" | sed 's/^Build-Depends://;/^[A-Z]/d' |
    tr ',' '\n' | sed 's/(.*)//;s/[[:space:]]//g;/^$/d;/^debhelper-compat$/d'); do
    grep -qxF "$dep" <<<"$wanted" || fail "Build-Depends names $dep, which tools/packages/build.txt lacks"
done

# Only what git tracks (or would track): no build folder of a developer's goes in.
rm -rf "$build"
source=$build/$package-$version
mkdir -p "$source"
(cd "$top" && git ls-files -z --cached --others --exclude-standard |
    xargs -0 -r sh -c 'for f; do [ -e "$f" ] && printf "%s\0" "$f"; done' sh |
    tar --null -T - -cf -) | tar -xf - -C "$source" || { echo "FAIL: copying the source"; exit 1; }
jobs=${GLIMMER_JOBS:-$(nproc)}
(cd "$source" && DEB_BUILD_OPTIONS="parallel=$jobs" dpkg-buildpackage -us -uc) >"$build/build.log" 2>&1 || {
    tail -n 60 "$build/build.log"
    echo "FAIL: dpkg-buildpackage -us -uc"
    exit 1
}
grep -E '^[^ :]+:[0-9]+:([0-9]+:)? warning:' "$build/build.log" &&
    fail "the package's build warns (GCC, see $build/build.log)"
arch=$(dpkg --print-architecture)
deb=$build/${package}_${version}_$arch.deb
changes=$build/${package}_${version}_$arch.changes
[ -f "$deb" ] || { echo "FAIL: no $deb"; ls "$build"; exit 1; }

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
./usr/share/doc/glimmer/README.md.gz
./usr/share/doc/glimmer/changelog.gz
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
./usr/share/metainfo/org.example.glimmer.metainfo.xml
FILES
)
[ "$got" = "$want" ] || fail "file list:
$(diff <(echo "$want") <(echo "$got"))"
depends=$(dpkg-deb -f "$deb" Depends)
for lib in libqt6core6 libqt6widgets6 libjpeg62-turbo libx11-6 libglib2.0-0 qt6-qpa-plugins qt6-wayland; do
    [[ "$depends" == *"$lib"* ]] || fail "Depends lacks $lib: $depends"
done
[[ "$(dpkg-deb -f "$deb" Recommends)" == *swaybg* ]] || fail "Recommends lacks swaybg"
unpacked=$(mktemp -d)
trap 'rm -rf "$unpacked"' EXIT
dpkg-deb -x "$deb" "$unpacked"
dpkg-deb -e "$deb" "$unpacked/DEBIAN"
for script in postinst postrm preinst prerm; do
    [ -e "$unpacked/DEBIAN/$script" ] && fail "the package has a $script: $(cat "$unpacked/DEBIAN/$script")"
done
for program in glimmerfold glimmerlist; do
    readelf -d "$unpacked/usr/bin/$program" | grep -qE 'RPATH|RUNPATH' &&
        fail "$program carries a run path into the build tree"
done
grep -rq "$build" "$unpacked" && fail "a packaged file names the build folder $build"
grep -q "^Exec=/usr/bin/glimmerfold " "$unpacked/usr/share/glimmerfold/glimmerfold-autostart.desktop" ||
    fail "the autostart template does not start /usr/bin/glimmerfold"
grep -q "^ExecStart=/usr/bin/glimmerfold " "$unpacked/usr/lib/systemd/user/glimmerfold.service" ||
    fail "the service does not start /usr/bin/glimmerfold"
gzip -dc "$unpacked/usr/share/doc/glimmer/README.md.gz" | cmp -s - "$source/README.md" ||
    fail "the packaged README is not the project's"
grep -q "^License: Expat" "$unpacked/usr/share/doc/glimmer/copyright" || fail "the copyright names no licence"
appstreamcli validate --pedantic --no-net "$unpacked/usr/share/metainfo/"*.xml >"$unpacked/appstream.log" 2>&1 ||
    fail "appstreamcli validate: $(cat "$unpacked/appstream.log")"

# Source and binary, pedantic tags and the informational ones shown, no error or warning.
lintian --pedantic -I --tag-display-limit 0 "$changes" >"$build/lintian.log" 2>&1
grep -E '^(E|W):' "$build/lintian.log" && fail "lintian reports errors or warnings (see $build/lintian.log)"

sudo=()
if [ "$(id -u)" -ne 0 ]; then
    if sudo -n true 2>/dev/null; then
        sudo=(sudo -n)
    else
        echo "package: built and checked; installing it skipped (needs root or password-less sudo)"
        [ "$failures" -eq 0 ]
        exit
    fi
fi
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
# The package's own test, as autopkgtest runs it on the installed package.
mkdir -m 755 "$unpacked/autopkgtest"
AUTOPKGTEST_TMP=$unpacked/autopkgtest sh "$top/debian/tests/changer-run" || fail "debian/tests/changer-run"

# Removed, nothing of it is left: no program, no "rc" entry in dpkg's database.
"${sudo[@]}" dpkg -r "$package" >/dev/null || fail "dpkg -r"
[ -e /usr/bin/glimmerfold ] && fail "/usr/bin/glimmerfold is still there after dpkg -r"
status=$(dpkg-query -W -f='${db:Status-Abbrev}' "$package" 2>/dev/null)
[ -z "$status" ] || [ "$status" = "un " ] || fail "$package after dpkg -r: [$status]"

[ "$failures" -eq 0 ] && echo "package: $deb built, checked, installed, tested and removed"
[ "$failures" -eq 0 ]
