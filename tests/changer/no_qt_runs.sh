#!/usr/bin/env bash
# A run that draws a photo or a bitmap and shows no message loads no Qt library: the program
# links none, and its Qt module is loaded only for a metafile (or a message on a screen). The
# TIFF and HEIF libraries come in their own module, only for such a picture, and GIO (with
# GLib) and Xlib in others, only for the desktops that need them. A missing module is a clear
# failure: one message block on standard error, status 1.
set -uo pipefail
bin=$GLIMMER_BIN_DIR/glimmerfold
fixture=$GLIMMER_BIN_DIR/glimmer-fixture
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
export XDG_DATA_HOME=$work/data XDG_CONFIG_HOME=$work/config GLIMMER_MESSAGES=stderr
export GLIMMERFOLD_DESKTOP=none
unset DISPLAY
failures=0
fail() {
    echo "FAIL: $*" >&2
    failures=$((failures + 1))
}

ldd "$bin" | grep -i 'qt\|heif\|tiff\|libgio\|libglib\|libX11' &&
    fail "the program links Qt, GLib, Xlib or a slow-loading format"

# run_recorded QUIET ARGS...: runs the program with the dynamic loader's record of every
# file it maps (dlopen included); the libraries' names go to $libs. QUIET 1: the run must
# say nothing (Qt's own warnings are not this test's matter).
run_recorded() {
    local quiet=$1
    shift
    rm -f "$work"/ld.*
    LD_DEBUG=files LD_DEBUG_OUTPUT=$work/ld "$bin" "$@" 2>"$work/err"
    local status=$?
    [ "$status" -eq 0 ] || fail "$*: status $status: $(cat "$work/err")"
    [ "$quiet" -eq 1 ] && [ -s "$work/err" ] && fail "$*: said [$(cat "$work/err")]"
    libs=$(cat "$work"/ld.* 2>/dev/null | sed -n 's/.*file=\([^ ]*\).*/\1/p' | sort -u)
}

quick=$XDG_DATA_HOME/glimmerfold/QuickOne.bmp
for kind in jpeg png gif webp tiff heic avif bmp24 rle8 ico; do
    case $kind in
    bmp24) name=p.bmp ;; rle8) name=p.rle ;; tiff) name=p.tif ;; jpeg) name=p.jpg ;;
    *) name=p.$kind ;;
    esac
    "$fixture" picture "$kind" 40 30 "$work/$name" || { fail "fixture $kind"; continue; }
    rm -f "$quick"
    run_recorded 1 "$work/$name"
    [ -s "$quick" ] || fail "$kind: no bitmap written"
    [ -n "$libs" ] || fail "$kind: the loader's record is empty"
    grep -qi 'Qt6\|glimmerfold-qt' <<<"$libs" &&
        fail "$kind loaded Qt: $(grep -i 'qt' <<<"$libs" | tr '\n' ' ')"
    grep -q 'libgio\|libglib\|libgobject\|libX11\|glimmerfold-gio\|glimmerfold-x11' <<<"$libs" &&
        fail "$kind loaded GIO, GLib or Xlib for no desktop: $(grep 'gio\|glib\|X11' <<<"$libs" | tr '\n' ' ')"
    case $kind in
    tiff | heic | avif)
        grep -q 'libglimmerfold-formats.so' <<<"$libs" || fail "$kind: no formats module" ;;
    *)
        grep -qi 'heif\|tiff\|glimmerfold-formats' <<<"$libs" &&
            fail "$kind loaded the TIFF or HEIF libraries" ;;
    esac
done

# Photos stored on their side come out upright from the program itself, a TIFF through its
# module too: the bitmap is as wide and high as the picture is shown.
for kind in jpeg-portrait png-portrait tiff-portrait; do
    "$fixture" picture "$kind" 30 40 "$work/$kind" || { fail "fixture $kind"; continue; }
    printf '%s\r\n%s\r\n' "$work/portrait.bmp" "$work/$kind" >"$work/portrait.txt"
    rm -f "$work/portrait.bmp"
    "$bin" "$work/portrait.txt" 2>"$work/err" || fail "$kind: status $?: $(cat "$work/err")"
    size=$(od -An -t d4 -j 18 -N 8 "$work/portrait.bmp" | tr -s ' ')
    [ "$size" == " 30 40" ] || fail "$kind: the bitmap is [$size], not 30 x 40"
done

# The image libraries say nothing of their own: a picture cut short ends in our one message
# block, or, where the decoder keeps the rows it has (JPEG, GIF), in no message at all.
printf '%s\r\n%s\r\n' "$work/out.bmp" "$work/cut" >"$work/cut.txt"
for kind in jpeg png gif webp webp-lossy tiff heic avif; do
    "$fixture" picture "$kind" 64 48 "$work/full" || { fail "fixture $kind"; continue; }
    head -c $(($(stat -c %s "$work/full") * 7 / 10)) "$work/full" >"$work/cut"
    "$bin" "$work/cut.txt" 2>"$work/err"
    status=$?
    case $kind in
    jpeg | gif) want_status=0 want_err="" ;;
    *) want_status=1 want_err="Glimmerfold: Error 481 'Invalid picture'" ;;
    esac
    [ "$status" -eq "$want_status" ] && [ "$(cat "$work/err")" == "$want_err" ] ||
        fail "cut $kind: status $status, said [$(cat "$work/err")]"
done

# A metafile loads the module, and Qt with it.
"$fixture" wmf "$work/p.wmf" || fail "metafile fixture"
run_recorded 0 "$work/p.wmf"
grep -q 'libglimmerfold-qt.so' <<<"$libs" || fail "a metafile run did not load the module"
grep -q 'libQt6Gui' <<<"$libs" || fail "a metafile run did not load Qt"

# The program alone, without its module: photos still draw; a metafile ends the run at once.
mkdir -p "$work/alone"
cp "$bin" "$work/alone/glimmerfold"
"$work/alone/glimmerfold" "$work/p.jpg" 2>"$work/err"
status=$?
[ "$status" -eq 0 ] && [ ! -s "$work/err" ] || fail "a photo without the module: $status $(cat "$work/err")"
rm -f "$quick"
"$work/alone/glimmerfold" "$work/p.wmf" 2>"$work/err"
status=$?
[ "$status" -eq 1 ] || fail "a metafile without the module: status $status"
expected="Glimmerfold: The part of Glimmerfold that draws metafiles and shows messages could not be loaded.
Looked for $work/alone/libglimmerfold-qt.so
Looked for $work/alone/../lib/glimmerfold/libglimmerfold-qt.so
No such file."
[ "$(cat "$work/err")" == "$expected" ] || fail "missing module message: [$(cat "$work/err")]"
[ -e "$quick" ] && fail "a metafile without the module wrote a bitmap"
"$work/alone/glimmerfold" "$work/p.heic" 2>"$work/err"
status=$?
[ "$status" -eq 1 ] || fail "a HEIC without the module: status $status"
[ "$(head -n 1 "$work/err")" == "Glimmerfold: The part of Glimmerfold that reads TIFF, HEIC and AVIF pictures could not be loaded." ] ||
    fail "missing formats module message: [$(cat "$work/err")]"

# Installed: the module in ../lib/glimmerfold/ beside the program's bin/.
mkdir -p "$work/usr/bin" "$work/usr/lib/glimmerfold"
cp "$bin" "$work/usr/bin/glimmerfold"
cp "$GLIMMER_BIN_DIR/libglimmerfold-qt.so" "$GLIMMER_BIN_DIR/libglimmerfold-formats.so" \
    "$work/usr/lib/glimmerfold/"
for name in p.wmf p.avif; do
    rm -f "$quick"
    "$work/usr/bin/glimmerfold" "$work/$name" 2>"$work/err" ||
        fail "installed layout, $name: $(cat "$work/err")"
    [ -s "$quick" ] || fail "installed layout wrote no bitmap for $name"
done

[ "$failures" -eq 0 ] && echo "no_qt_runs: every case held"
exit $((failures > 0))
