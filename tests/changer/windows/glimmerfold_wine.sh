# Sourced by tools/test-steps/50-windows.sh once Wine has a prefix: glimmerfold.exe from the
# CMake cross build, run on lists of each style and format. The Linux build of the test build
# folder draws the reference bitmaps from the same pictures. Uses the step's top, work,
# wine, fail and value.

# wine_path UNIX-PATH: the same file as the program under Wine names it (drive C:).
wine_path() {
    local rest=${1#"$WINEPREFIX/drive_c/"}
    printf 'C:\\%s' "${rest//\//\\}"
}

windows_build=$work/build-windows
if ! cmake -S "$top" -B "$windows_build" -G Ninja -DCMAKE_TOOLCHAIN_FILE="$top/cmake/mingw-w64.cmake" \
    >"$work/cmake-windows.log" 2>&1 || ! cmake --build "$windows_build" -j 6 >>"$work/cmake-windows.log" 2>&1; then
    cat "$work/cmake-windows.log"
    fail "glimmerfold.exe does not build with the MinGW-w64 toolchain file"
    return
fi
exe=$windows_build/bin/glimmerfold.exe
# One file that runs as it is copied: only the system's own DLLs, no MinGW runtime, no Qt.
objdump=$(command -v x86_64-w64-mingw32-objdump || true)
if [ -n "$objdump" ]; then
    foreign=$("$objdump" -p "$exe" | sed -n 's/^[[:space:]]*DLL Name: //p' |
        grep -Eiv '^(kernel32|user32|gdi32|advapi32|ole32|oleaut32|shell32|msvcrt|windowscodecs)\.dll$')
    [ -z "$foreign" ] || fail "glimmerfold.exe needs DLLs beside it: $foreign"
fi

# The Linux programs of the test build; what is missing there is built.
linux_build=${GLIMMER_TEST_BUILD:-build-test}
case $linux_build in /*) ;; *) linux_build=$top/$linux_build ;; esac
if [ ! -x "$linux_build/bin/glimmerfold" ] || [ ! -x "$linux_build/bin/glimmer-fixture" ]; then
    { cmake -S "$top" -B "$linux_build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DGLIMMER_SANITIZE=ON &&
        cmake --build "$linux_build" -j 6 --target glimmerfold glimmer_fixture; } >"$work/cmake-linux.log" 2>&1 || {
        cat "$work/cmake-linux.log"
        fail "the Linux reference build"
        return
    }
fi
linux_bin=$linux_build/bin
compare=$top/tests/changer/windows/compare_bitmaps.py

pics=$WINEPREFIX/drive_c/pics
mkdir -p "$pics" "$work/linux-data" "$work/linux-config"
for kind in bmp24:p.bmp gif:p.gif ico:p.ico png:p.png jpeg:p.jpg; do
    "$linux_bin/glimmer-fixture" picture "${kind%%:*}" 64 48 "$pics/${kind#*:}" || fail "fixture $kind"
done
"$linux_bin/glimmer-fixture" picture png 640 480 "$pics/large.png" || fail "fixture large.png"
python3 "$top/tests/changer/windows/offset_frame_gif.py" "$pics/frame.gif" || fail "fixture frame.gif"
printf 'plain text, no picture\n' >"$pics/text.png"

# Windows runs: GLIMMER_MESSAGES=stderr, no display. The C library writes "\n" as CR LF.
run_exe() {
    GLIMMER_MESSAGES=stderr timeout 120 "$wine" "$exe" "$@" 2>"$work/exe.err" </dev/null
    exe_status=$?
    exe_err=$(tr -d '\r' <"$work/exe.err")
}
# The Linux build on the same pictures, with its own list and bitmap.
run_linux() {
    env -u DISPLAY -u WAYLAND_DISPLAY GLIMMER_MESSAGES=stderr GLIMMERFOLD_DESKTOP=none \
        XDG_DATA_HOME="$work/linux-data" XDG_CONFIG_HOME="$work/linux-config" \
        timeout 120 "$linux_bin/glimmerfold" "$@" 2>"$work/linux.err" </dev/null
}
# winlist NAME BITMAP ENTRY...: a list with CR LF line ends, paths as Windows names them.
winlist() {
    local name=$1
    shift
    printf '%s\r\n' "$@" >"$pics/$name"
}
# expect WHAT STATUS STDERR: the last run_exe ended so and wrote exactly that.
expect() {
    [ "$exe_status" -eq "$2" ] || fail "$1: status $exe_status, expected $2"
    [ "$exe_err" == "$3" ] || fail "$1: stderr [$exe_err], expected [$3]"
}
# registry WHAT WALLPAPER TILE
registry() {
    local got
    got=$(value Wallpaper)
    [ "$got" == "$2" ] || fail "$1: Wallpaper is '$got', not '$2'"
    got=$(value TileWallpaper)
    [ "$got" == "$3" ] || fail "$1: TileWallpaper is '$got', not '$3'"
}

# Each format in each style: the Windows bitmap is the Linux one, to the pixel but for JPEG,
# whose decoders may round apart. frame.gif's one frame covers part of its screen.
wall="$pics/wall.bmp"
for picture in p.bmp:0 p.gif:0 frame.gif:0 p.ico:0 p.png:0 p.jpg:12; do
    name=${picture%%:*} tolerance=${picture#*:}
    for style in ":0" "t, :1" "m, :1"; do
        prefix=${style%:*} tile=${style##*:}
        what="[$prefix$name]"
        rm -f "$wall" "$work/linux.bmp"
        winlist w.txt "$(wine_path "$wall")" "$prefix$(wine_path "$pics/$name")"
        run_exe "$(wine_path "$pics/w.txt")"
        expect "$what" 0 ""
        registry "$what" "$(wine_path "$wall")" "$tile"
        printf '%s\r\n' "$work/linux.bmp" "$prefix$pics/$name" >"$work/linux.txt"
        run_linux "$work/linux.txt" || fail "$what: the Linux run: $(cat "$work/linux.err")"
        python3 "$compare" "$work/linux.bmp" "$wall" "$tolerance" 2>"$work/compare.err" ||
            fail "$what: the bitmap is not the Linux build's: $(cat "$work/compare.err")"
    done
done

# List bytes are in the system's 8-bit code page (1252 here): E9 is the e acute of a name
# that Wine keeps on disk in UTF-8.
cp "$pics/p.png" "$pics/café.png"
rm -f "$wall"
printf '%s\r\n%s\r\n' "$(wine_path "$wall")" "$(wine_path "$pics")\\caf"$'\xe9'".png" >"$pics/cp.txt"
run_exe "$(wine_path "$pics/cp.txt")"
expect "code-page entry" 0 ""
printf '%s\r\n%s\r\n' "$work/linux.bmp" "$pics/p.png" >"$work/linux.txt"
run_linux "$work/linux.txt" || fail "code-page entry: the Linux run: $(cat "$work/linux.err")"
python3 "$compare" "$work/linux.bmp" "$wall" 0 2>"$work/compare.err" ||
    fail "code-page entry: the bitmap is not the picture's: $(cat "$work/compare.err")"

# A list saved under a picture's name, with the byte-order mark that editors put before
# UTF-8: still a list.
rm -f "$wall"
printf '\xef\xbb\xbf%s\r\n%s\r\n' "$(wine_path "$wall")" "t, $(wine_path "$pics/p.png")" >"$pics/list.bmp"
run_exe "$(wine_path "$pics/list.bmp")"
expect "a list under a picture's name" 0 ""
registry "a list under a picture's name" "$(wine_path "$wall")" 1
[ -s "$wall" ] || fail "a list under a picture's name: no bitmap"

# Picture mode: the mirror block in QuickOne.bmp under %LOCALAPPDATA%, tiled.
local_app_data=$(timeout 60 "$wine" cmd /c echo '%LOCALAPPDATA%' 2>>"$work/wine.log" | tr -d '\r')
quick="$local_app_data\\Glimmerfold\\QuickOne.bmp"
quick_unix=$WINEPREFIX/drive_c/${local_app_data#C:\\}/Glimmerfold/QuickOne.bmp
quick_unix=${quick_unix//\\//}
run_exe "$(wine_path "$pics/p.jpg")"
expect "picture mode" 0 ""
registry "picture mode" "$quick" 1
run_linux "$pics/p.jpg" || fail "picture mode: the Linux run: $(cat "$work/linux.err")"
python3 "$compare" "$work/linux-data/glimmerfold/QuickOne.bmp" "$quick_unix" 12 2>"$work/compare.err" ||
    fail "picture mode: QuickOne.bmp is not the Linux build's: $(cat "$work/compare.err")"

# Metafiles are played by GDI: the picture-mode drawing's mirror block, and text.
"$linux_bin/glimmer-fixture" wmf "$pics/drawing.wmf" || fail "fixture drawing.wmf"
"$linux_bin/glimmer-fixture" wmf-text "$pics/text.wmf" || fail "fixture text.wmf"
run_exe "$(wine_path "$pics/drawing.wmf")"
expect "metafile" 0 ""
"$linux_bin/glimmer-fixture" wmf-mirror "$quick_unix" || fail "metafile: not its mirror block"
run_exe "$(wine_path "$pics/text.wmf")"
expect "metafile text" 0 ""
"$linux_bin/glimmer-fixture" wmf-text-shown "$quick_unix" || fail "metafile text: no text drawn"

# Every message: the text on standard error and the status. An entry that is no picture
# keeps the old bitmap; settings are stored all the same.
mkdir -p "$pics/folder.txt"
printf 'old' >"$wall"
winlist text.txt "$(wine_path "$wall")" "$(wine_path "$pics/text.png")"
winlist gone.txt "C:\\pics\\gone\\wall.bmp" "$(wine_path "$pics/p.png")"
winlist gone-m.txt "C:\\pics\\gone\\wall.bmp" "m, $(wine_path "$pics/p.png")"
# Headers that claim more than any bitmap holds or memory takes: refused before decoding.
"$linux_bin/glimmer-fixture" picture jpeg-huge-header 60000 60000 "$pics/claim.jpg" || fail "fixture claim.jpg"
"$linux_bin/glimmer-fixture" picture bmp-huge-header 30000 30000 "$pics/claim.bmp" || fail "fixture claim.bmp"
winlist claim-jpg.txt "$(wine_path "$wall")" "$(wine_path "$pics/claim.jpg")"
winlist claim-jpg-m.txt "$(wine_path "$wall")" "m, $(wine_path "$pics/claim.jpg")"
winlist claim-bmp.txt "$(wine_path "$wall")" "$(wine_path "$pics/claim.bmp")"
winlist absent.txt "$(wine_path "$wall")" "C:\\pics\\absent.jpg" "t, C:\\pics\\absent.gif"
while IFS='|' read -r what argument status text; do
    # shellcheck disable=SC2086 # an empty argument is no argument
    run_exe ${argument:+"$argument"}
    expect "$what" "$status" "$(printf '%b' "$text")"
done <<'CASES'
no list||1|No file list given: No file specified.  Read the Glimmerfold Readme to find out how to set this program up.
missing list|C:\pics\none.txt|1|Glimmerfold: File list C:\\pics\\none.txt\nnot found!
no picture|C:\pics\text.txt|1|Glimmerfold: Error 481 'Invalid picture'
missing folder|C:\pics\gone.txt|1|Glimmerfold: Error 76 'Path not found'
missing folder, mirrored|C:\pics\gone-m.txt|1|Glimmerfold: Error 76 'Path not found'
huge JPEG claim|C:\pics\claim-jpg.txt|1|Glimmerfold: Error 6 'Overflow'
huge JPEG claim, mirrored|C:\pics\claim-jpg-m.txt|1|Glimmerfold: Error 6 'Overflow'
huge bitmap claim|C:\pics\claim-bmp.txt|1|Glimmerfold: Error 7 'Out of memory'
no entry there|C:\pics\absent.txt|1|Glimmerfold: No picture of file list C:\\pics\\absent.txt was found.\nThe wallpaper was left as it was.
list is a folder|C:\pics\folder.txt|1|Glimmerfold: Error 75 'Path/File access error'\nGlimmerfold: File Access Error - Please specify a text file to use in the command line\nGlimmerfold: File Access Error - Please specify a text file to use in the command line\nGlimmerfold: No picture of file list C:\\pics\\folder.txt was found.\nThe wallpaper was left as it was.
CASES
[ "$(cat "$wall")" == old ] || fail "no picture, huge claims, no entry there: the old bitmap was replaced"
[ -e "$pics/gone" ] && fail "missing folder: the folder was made"

# A read-only target keeps the old bitmap.
winlist w.txt "$(wine_path "$wall")" "$(wine_path "$pics/p.png")"
timeout 60 "$wine" attrib +r "$(wine_path "$wall")" >>"$work/wine.log" 2>&1
run_exe "$(wine_path "$pics/w.txt")"
expect "read-only target" 1 "Glimmerfold: Error 75 'Path/File access error'"
[ "$(cat "$wall")" == old ] || fail "read-only target: the old bitmap was replaced"
timeout 60 "$wine" attrib -r "$(wine_path "$wall")" >>"$work/wine.log" 2>&1

# A full disk keeps the old bitmap: drive F: is a 256 KiB file system, the bitmap 900 KiB.
small_drive=$work/small
mkdir -p "$small_drive"
if mount -t tmpfs -o size=256k tmpfs "$small_drive" 2>"$work/mount.err"; then
    ln -s "$small_drive" "$WINEPREFIX/dosdevices/f:"
    printf 'old' >"$small_drive/wall.bmp"
    winlist full.txt "F:\\wall.bmp" "$(wine_path "$pics/large.png")"
    run_exe "$(wine_path "$pics/full.txt")"
    expect "full disk" 1 "Glimmerfold: Error 61 'Disk full'"
    [ "$(cat "$small_drive/wall.bmp")" == old ] || fail "full disk: the old bitmap was replaced"
    [ "$(ls -A "$small_drive")" == wall.bmp ] || fail "full disk: left behind: $(ls -A "$small_drive")"
    # The server holds the drive open.
    "$wineserver" -k >/dev/null 2>&1
    umount "$small_drive"
    "$wineserver" -p
else
    echo "windows: the full-disk case is skipped: no small tmpfs can be mounted here ($(cat "$work/mount.err"))"
fi
small_drive=

# A real message box under Xvfb: found by its title, closed with a key; the status is 1 and
# nothing went to standard error.
if ! command -v Xvfb >/dev/null || ! command -v xdotool >/dev/null || ! xdotool --version >/dev/null 2>&1; then
    echo "windows: the message-box case is skipped: needs Xvfb and xdotool (tools/install-deps)"
    return
fi
. "$top/tests/support/xvfb.sh"
start_xvfb "$work" 1024x768 || {
    fail "Xvfb"
    return
}
timeout 120 "$wine" "$exe" 'C:\pics\none.txt' 2>"$work/box.err" </dev/null &
box_pid=$!
# The box's window exists before it is mapped, and focus on an unmapped window is an X error:
# wait until it is visible, and give the focus again if the box was not ready for it.
closed=
for _ in 1 2 3 4 5; do
    box=$(timeout 60 xdotool search --sync --onlyvisible --name '^Glimmerfold$' 2>/dev/null |
        head -n 1)
    [ -n "$box" ] || break
    if xdotool windowfocus --sync "$box" 2>/dev/null && xdotool key Return; then
        closed=1
        break
    fi
done
if [ -z "$closed" ]; then
    fail "message box: no visible window named Glimmerfold took the key"
    kill "$box_pid" 2>/dev/null
fi
wait "$box_pid"
box_status=$?
[ "$box_status" -eq 1 ] || fail "message box: status $box_status, expected 1"
[ -s "$work/box.err" ] && fail "message box: standard error has [$(cat "$work/box.err")]"
stop_xvfb
