#!/usr/bin/env bash
# `cmake --install BUILD --prefix P`: every file in its place, the desktop entries valid, the
# AppStream data valid and naming the menu entry and this version, the manual pages free of
# mandoc warnings, the user units loadable by systemd, the installed path in the autostart
# template and the service.
set -uo pipefail
build=$1
for tool in desktop-file-validate mandoc systemd-analyze xmllint appstreamcli; do
    case $tool in
    desktop-file-validate) printf '[Desktop Entry]\nType=Application\nName=T\nExec=true\n' >/tmp/$$.desktop
        desktop-file-validate /tmp/$$.desktop >/dev/null 2>&1; ok=$?; rm -f /tmp/$$.desktop ;;
    mandoc) printf '.TH T 1 2026-01-01\n.SH NAME\nt \\- t\n' | mandoc -T lint >/dev/null 2>&1; ok=$? ;;
    *) "$tool" --version >/dev/null 2>&1; ok=$? ;;
    esac
    if [ "$ok" -ne 0 ]; then
        echo "skipped: $tool does not run (tools/install-deps installs it)"
        exit 77
    fi
done
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
prefix=$work/prefix
failures=0
fail() {
    echo "FAIL: $*" >&2
    failures=$((failures + 1))
}

cmake --install "$build" --prefix "$prefix" >"$work/install.log" 2>&1 || {
    cat "$work/install.log"
    echo "FAIL: cmake --install" >&2
    exit 1
}
got=$(cd "$prefix" && find . -type f | sort)
want=$(sort <<'FILES'
./bin/glimmerfold
./bin/glimmerlist
./lib/glimmerfold/libglimmerfold-formats.so
./lib/glimmerfold/libglimmerfold-gio.so
./lib/glimmerfold/libglimmerfold-qt.so
./lib/glimmerfold/libglimmerfold-x11.so
./lib/systemd/user/glimmerfold.service
./lib/systemd/user/glimmerfold.timer
./share/applications/glimmerlist.desktop
./share/glimmerfold/glimmerfold-autostart.desktop
./share/icons/hicolor/128x128/apps/glimmerlist.png
./share/icons/hicolor/16x16/apps/glimmerlist.png
./share/icons/hicolor/256x256/apps/glimmerlist.png
./share/icons/hicolor/32x32/apps/glimmerlist.png
./share/icons/hicolor/48x48/apps/glimmerlist.png
./share/icons/hicolor/64x64/apps/glimmerlist.png
./share/icons/hicolor/scalable/apps/glimmerlist.svg
./share/man/man1/glimmerfold.1.gz
./share/man/man1/glimmerlist.1.gz
./share/metainfo/org.example.glimmer.metainfo.xml
FILES
)
[ "$got" = "$want" ] || fail "installed files:
$(diff <(echo "$want") <(echo "$got"))"

menu=$prefix/share/applications/glimmerlist.desktop
autostart=$prefix/share/glimmerfold/glimmerfold-autostart.desktop
for entry in "$menu" "$autostart"; do
    desktop-file-validate "$entry" >"$work/validate" 2>&1 && [ ! -s "$work/validate" ] ||
        fail "desktop-file-validate $entry: $(cat "$work/validate")"
done
# The menu entry names the program and the icon the window asks the theme for.
for line in "Name=List Maker" "Exec=glimmerlist" "Icon=glimmerlist" "Type=Application"; do
    grep -qxF "$line" "$menu" || fail "$menu lacks $line"
done
grep -qx "Exec=$prefix/bin/glimmerfold /path/to/your/list.txt" "$autostart" ||
    fail "the autostart template does not start $prefix/bin/glimmerfold: $(grep Exec "$autostart")"
grep -qxF "ExecStart=$prefix/bin/glimmerfold \${GLIMMERFOLD_LIST}" \
    "$prefix/lib/systemd/user/glimmerfold.service" || fail "the service does not start $prefix/bin/glimmerfold"

version=$(sed -n 's/^CMAKE_PROJECT_VERSION:STATIC=//p' "$build/CMakeCache.txt")
for page in glimmerfold glimmerlist; do
    gzip -dc "$prefix/share/man/man1/$page.1.gz" >"$work/$page.1" || fail "$page.1.gz is no gzip file"
    mandoc -T lint -W warning "$work/$page.1" >"$work/lint" 2>&1 || fail "mandoc -T lint $page.1: $(cat "$work/lint")"
    grep -q "^\.SH EXIT STATUS" "$work/$page.1" || fail "$page.1 has no EXIT STATUS section"
    grep -q "^\.TH .* \"Glimmer $version\"" "$work/$page.1" || fail "$page.1 does not name version $version"
done

# What software centres read: valid offline, even by the pedantic rules; it starts the menu
# entry above and its newest release is this version.
metainfo=$prefix/share/metainfo/org.example.glimmer.metainfo.xml
appstreamcli validate --pedantic --no-net "$metainfo" >"$work/appstream" 2>&1 ||
    fail "appstreamcli validate: $(cat "$work/appstream")"
[ "$(xmllint --xpath 'string(//launchable[@type="desktop-id"])' "$metainfo")" = glimmerlist.desktop ] ||
    fail "the AppStream data does not launch glimmerlist.desktop"
[ "$(xmllint --xpath 'string(//releases/release[1]/@version)' "$metainfo")" = "$version" ] ||
    fail "the AppStream data's newest release is not $version"
[ -n "$(xmllint --xpath 'string(//screenshots/screenshot/image)' "$metainfo")" ] ||
    fail "the AppStream data has no screenshot"

mkdir -m 700 "$work/runtime"
XDG_RUNTIME_DIR=$work/runtime systemd-analyze verify --man=no --user \
    "$prefix/lib/systemd/user/glimmerfold.service" "$prefix/lib/systemd/user/glimmerfold.timer" \
    >"$work/verify" 2>&1 || fail "systemd-analyze verify: $(cat "$work/verify")"

xmllint --noout "$prefix/share/icons/hicolor/scalable/apps/glimmerlist.svg" 2>"$work/svg" ||
    fail "the scalable icon is no XML: $(cat "$work/svg")"

[ "$failures" -eq 0 ]
