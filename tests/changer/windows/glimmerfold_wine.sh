# Sourced by tools/test-steps/50-windows.sh once Wine has a prefix: glimmerfold.exe from the
# step's CMake cross build, run on lists of each style and format. The Linux build of the test
# build folder draws the reference bitmaps from the same pictures. Uses the step's top, work,
# windows_build, wine, wineserver, fail and value.

# wine_path UNIX-PATH: the same file as the program under Wine names it (drive C:).
wine_path() {
    local rest=${1#"$WINEPREFIX/drive_c/"}
    printf 'C:\\%s' "${rest//\//\\}"
}

exe=$windows_build/bin/glimmerfold.exe
# A desktop program: no console window opens with it.
objdump=$(command -v x86_64-w64-mingw32-objdump || true)
if [ -n "$objdump" ]; then
    subsystem=$("$objdump" -p "$exe" | grep '^Subsystem')
    [[ $subsystem =~ ^Subsystem[[:space:]]+00000002 ]] ||
        fail "glimmerfold.exe is no desktop program: $subsystem"
fi
# One file that runs as it is copied: only the system's own DLLs, no MinGW runtime, no Qt.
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
# Stored on their side: the EXIF orientation turns them upright in both builds.
for kind in jpeg-portrait:portrait.jpg png-portrait:portrait.png; do
    "$linux_bin/glimmer-fixture" picture "${kind%%:*}" 48 64 "$pics/${kind#*:}" || fail "fixture $kind"
done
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
for picture in p.bmp:0 p.gif:0 frame.gif:0 p.ico:0 p.png:0 p.jpg:12 portrait.jpg:12 portrait.png:0; do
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

# Paths as Windows reads them, from the working folder C:\pics (drive C's own working folder
# too): line 1 names the file written and the registry names that file; then the list itself
# named each way. The share \\host\share is C:\pics.
mkdir -p "$pics/forms" "$WINEPREFIX/dosdevices/unc/host"
ln -sfn "$pics" "$WINEPREFIX/dosdevices/unc/host/share"
printf '%s\r\n' "$work/linux.bmp" "$pics/p.png" >"$work/linux.txt"
run_linux "$work/linux.txt" || fail "path forms: the Linux run: $(cat "$work/linux.err")"
cd "$pics" || fail "cd $pics"
while IFS='|' read -r form wallpaper file; do
    rm -f "$pics/$file"
    winlist forms.txt "$form" 'C:\pics\p.png'
    run_exe 'C:\pics\forms.txt'
    expect "line 1 [$form]" 0 ""
    registry "line 1 [$form]" "$wallpaper" 0
    python3 "$compare" "$work/linux.bmp" "$pics/$file" 0 2>"$work/compare.err" ||
        fail "line 1 [$form]: $pics/$file is not the picture: $(cat "$work/compare.err")"
done <<'CASES'
\pics\forms\root.bmp|C:\pics\forms\root.bmp|forms/root.bmp
C:drive.bmp|C:\pics\drive.bmp|drive.bmp
forms\relative.bmp|C:\pics\forms\relative.bmp|forms/relative.bmp
C:\pics\forms\..\dots.bmp|C:\pics\dots.bmp|dots.bmp
\\?\C:\pics\forms\verbatim.bmp|\\?\C:\pics\forms\verbatim.bmp|forms/verbatim.bmp
\\host\share\forms\unc.bmp|\\host\share\forms\unc.bmp|forms/unc.bmp
\\?\UNC\host\share\forms\unc-verbatim.bmp|\\?\UNC\host\share\forms\unc-verbatim.bmp|forms/unc-verbatim.bmp
CASES
winlist forms.txt 'C:\pics\wall.bmp' 'C:\pics\p.png'
while IFS= read -r form; do
    rm -f "$wall"
    run_exe "$form"
    expect "list [$form]" 0 ""
    registry "list [$form]" 'C:\pics\wall.bmp' 0
    [ -f "$wall" ] || fail "list [$form]: no bitmap written"
done <<'CASES'
\pics\forms.txt
C:forms.txt
forms.txt
\\?\C:\pics\forms.txt
\\host\share\forms.txt
\\?\UNC\host\share\forms.txt
CASES
cd "$top" || fail "cd $top"

# Past the classic 260 characters: a list and its picture there are read; the wallpaper
# setting holds no such path, so a bitmap there is refused and the setting stays.
long=$pics/long/$(printf 'folder-%02d/' $(seq 1 30))
mkdir -p "$long"
cp "$pics/p.png" "$long/p.png"
rm -f "$wall"
winlist long.txt "$(wine_path "$wall")" "$(wine_path "$long")p.png"
cp "$pics/long.txt" "$long/list.txt"
run_exe "$(wine_path "$long")list.txt"
expect "long paths" 0 ""
registry "long paths" "$(wine_path "$wall")" 0
python3 "$compare" "$work/linux.bmp" "$wall" 0 2>"$work/compare.err" ||
    fail "long paths: the bitmap is not the picture's: $(cat "$work/compare.err")"
winlist long.txt "$(wine_path "$long")wall.bmp" "$(wine_path "$pics/p.png")"
run_exe 'C:\pics\long.txt'
expect "long bitmap path" 1 "Glimmerfold: Error 75 'Path/File access error'"
registry "long bitmap path" "$(wine_path "$wall")" 0

# Names outside the code page (1252): a list named in Cyrillic on the command line, and a
# list saved as UTF-8 with a byte-order mark whose entry is named so.
cp "$pics/p.png" "$pics/фото.png"
winlist список.txt "$(wine_path "$wall")" "$(wine_path "$pics/p.png")"
printf '\xef\xbb\xbf%s\r\n%s\r\n' "$(wine_path "$wall")" "t, $(wine_path "$pics")\\фото.png" >"$pics/bom.txt"
for what in "Cyrillic list name|список.txt|0" "UTF-8 list|bom.txt|1"; do
    IFS='|' read -r what list tile <<<"$what"
    rm -f "$wall"
    run_exe "$(wine_path "$pics")\\$list"
    expect "$what" 0 ""
    registry "$what" "$(wine_path "$wall")" "$tile"
    python3 "$compare" "$work/linux.bmp" "$wall" 0 2>"$work/compare.err" ||
        fail "$what: the bitmap is not the picture's: $(cat "$work/compare.err")"
done

# The placement since Windows 7 is WallpaperStyle with TileWallpaper: a tiled run sets 0 and
# 1 and the next Normal run gives the user's style back; one the user chose meanwhile stays,
# and a Normal run alone leaves the style as it is.
style() {
    local got
    got=$(value WallpaperStyle)
    [ "$got" == "$2" ] || fail "$1: WallpaperStyle is '$got', not '$2'"
}
set_style() {
    timeout 60 "$wine" reg add 'HKCU\Control Panel\Desktop' /v WallpaperStyle /t REG_SZ /d "$1" /f \
        >>"$work/wine.log" 2>&1
}
winlist tiled.txt "$(wine_path "$wall")" "t, $(wine_path "$pics/p.png")"
winlist normal.txt "$(wine_path "$wall")" "$(wine_path "$pics/p.png")"
set_style 10
run_exe 'C:\pics\tiled.txt'
expect "tiled over fill" 0 ""
registry "tiled over fill" "$(wine_path "$wall")" 1
style "tiled over fill" 0
run_exe 'C:\pics\tiled.txt'
style "tiled again" 0
run_exe 'C:\pics\normal.txt'
expect "normal after tiled" 0 ""
registry "normal after tiled" "$(wine_path "$wall")" 0
style "normal after tiled" 10
run_exe 'C:\pics\tiled.txt'
set_style 6
run_exe 'C:\pics\normal.txt'
style "normal after the user's change" 6
set_style 2
run_exe 'C:\pics\normal.txt'
style "normal alone" 2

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

# Metafiles as GDI plays them, against the Linux player: rectangles to the pixel (GDI
# leaves out their right column and bottom row), ellipses and rounded rectangles filled with
# no pen, and lines of 1-pixel pens; the shapes with lines of a 3-pixel pen, whose edges the
# two rasterize apart, in at most 26 of 9600 pixels (all in those lines; 178 before the
# rectangle, polygon, curve and line rules).
for case in wmf-rectangles:rectangles.wmf:0 wmf-ellipses:ellipses.wmf:0 wmf-lines:lines.wmf:0 \
    wmf-shapes:shapes.wmf:26; do
    IFS=: read -r kind name pixels <<<"$case"
    "$linux_bin/glimmer-fixture" "$kind" "$pics/$name" || fail "fixture $name"
    rm -f "$wall" "$work/linux.bmp"
    winlist w.txt "$(wine_path "$wall")" "$(wine_path "$pics/$name")"
    run_exe "$(wine_path "$pics/w.txt")"
    expect "[$name]" 0 ""
    printf '%s\r\n' "$work/linux.bmp" "$pics/$name" >"$work/linux.txt"
    run_linux "$work/linux.txt" || fail "$name: the Linux run: $(cat "$work/linux.err")"
    python3 "$compare" "$work/linux.bmp" "$wall" 0 "$pixels" 2>"$work/compare.err" ||
        fail "$name: the Linux player draws it otherwise than GDI: $(cat "$work/compare.err")"
done

# Every message: the text on standard error and the status. An entry that is no picture
# keeps the old bitmap; settings are stored all the same.
mkdir -p "$pics/folder.txt"
printf 'old' >"$wall"
winlist text.txt "$(wine_path "$wall")" "$(wine_path "$pics/text.png")"
winlist gone.txt "C:\\pics\\gone\\wall.bmp" "$(wine_path "$pics/p.png")"
winlist gone-m.txt "C:\\pics\\gone\\wall.bmp" "m, $(wine_path "$pics/p.png")"
# Headers that claim more than any bitmap holds or memory takes: refused before decoding.
"$linux_bin/glimmer-fixture" picture jpeg-huge-header 60000 60000 "$pics/claim.jpg" || fail "fixture claim.jpg"
"$linux_bin/glimmer-fixture" picture bmp-huge-header 60000 60000 "$pics/claim.bmp" || fail "fixture claim.bmp"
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
missing list, Cyrillic|C:\pics\нет.txt|1|Glimmerfold: File list C:\\pics\\нет.txt\nnot found!
list with a verbatim prefix, missing|\\?\C:\pics\none.txt|1|Glimmerfold: File list \\\\?\\C:\\pics\\none.txt\nnot found!
no picture|C:\pics\text.txt|1|Glimmerfold: Error 481 'Invalid picture'
missing folder|C:\pics\gone.txt|1|Glimmerfold: Error 76 'Path not found'
missing folder, mirrored|C:\pics\gone-m.txt|1|Glimmerfold: Error 76 'Path not found'
huge JPEG claim|C:\pics\claim-jpg.txt|1|Glimmerfold: Error 6 'Overflow'
huge JPEG claim, mirrored|C:\pics\claim-jpg-m.txt|1|Glimmerfold: Error 6 'Overflow'
huge bitmap claim|C:\pics\claim-bmp.txt|1|Glimmerfold: Error 6 'Overflow'
no entry there|C:\pics\absent.txt|1|Glimmerfold: No picture of file list C:\\pics\\absent.txt was found.\nThe wallpaper was left as it was.
list is a folder|C:\pics\folder.txt|1|Glimmerfold: Error 75 'Path/File access error'\nGlimmerfold: File Access Error - Please specify a text file to use in the command line\nGlimmerfold: File Access Error - Please specify a text file to use in the command line\nGlimmerfold: No picture of file list C:\\pics\\folder.txt was found.\nThe wallpaper was left as it was.
CASES
[ "$(cat "$wall")" == old ] || fail "no picture, huge claims, no entry there: the old bitmap was replaced"
[ -e "$pics/gone" ] && fail "missing folder: the folder was made"

# A desktop program still answers on standard output and error, started directly or from a
# Command Prompt.
cp "$exe" "$WINEPREFIX/drive_c/glimmerfold.exe"
for start in "$exe" "cmd /c C:\glimmerfold.exe"; do
    # shellcheck disable=SC2086 # the words of the start
    got=$(timeout 120 "$wine" $start --version 2>>"$work/wine.log" </dev/null | tr -d '\r')
    [[ $got == "glimmerfold "[0-9]* ]] || fail "--version, $start: [$got]"
done
GLIMMER_MESSAGES=stderr timeout 120 "$wine" cmd /c 'C:\glimmerfold.exe C:\pics\none.txt' \
    2>"$work/exe.err" </dev/null
exe_status=$?
exe_err=$(tr -d '\r' <"$work/exe.err")
expect "messages from a Command Prompt" 1 "$(printf 'Glimmerfold: File list C:\\pics\\none.txt\nnot found!')"
# On a terminal Wine gives the program a console: a name outside the code page reaches it
# whole. Wine's cursor codes are dropped.
if command -v script >/dev/null && script -qec true /dev/null </dev/null >/dev/null 2>&1; then
    got=$(GLIMMER_MESSAGES=stderr timeout 120 script -qec "'$wine' '$exe' 'C:\\pics\\нет.txt'" /dev/null \
        </dev/null 2>>"$work/wine.log" | sed 's/\x1b\[[?0-9;]*[A-Za-z]//g' | tr -d '\r')
    [ "$got" == "$(printf 'Glimmerfold: File list C:\\pics\\нет.txt\nnot found!')" ] ||
        fail "a console: [$got]"
else
    echo "windows: the console case is skipped: script(1) cannot open a terminal here"
fi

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

# The surfaces' background is the window colour: black here, so a mirror entry that is no
# picture gives a black blank block.
timeout 60 "$wine" reg add 'HKCU\Control Panel\Colors' /v Window /t REG_SZ /d '0 0 0' /f >>"$work/wine.log" 2>&1
winlist blank.txt "$(wine_path "$wall")" "m, $(wine_path "$pics/text.png")"
rm -f "$wall"
run_exe 'C:\pics\blank.txt'
expect "black window colour" 1 "Glimmerfold: Error 481 'Invalid picture'"
python3 "$compare" "$wall" solid:390x228:000000 0 2>"$work/compare.err" ||
    fail "black window colour: the blank block is not black: $(cat "$work/compare.err")"
timeout 60 "$wine" reg add 'HKCU\Control Panel\Colors' /v Window /t REG_SZ /d '255 255 255' /f >>"$work/wine.log" 2>&1

# A real message box under Xvfb: found by its title, closed with a key; the status is 1 and
# nothing went to standard error. Started as the Startup folder starts it (no console to
# share), the box is the only window on the screen.
if ! command -v Xvfb >/dev/null || ! command -v xdotool >/dev/null || ! xdotool --version >/dev/null 2>&1; then
    echo "windows: the message-box case is skipped: needs Xvfb and xdotool (tools/install-deps)"
    return
fi
. "$top/tests/support/xvfb.sh"
start_xvfb "$work" 1024x768 || {
    fail "Xvfb"
    return
}
# Wine's desktop was made without a display; a new server makes it on this one.
"$wineserver" -k >/dev/null 2>&1
"$wineserver" -p
# close_box WHAT PID: the box's window exists before it is mapped, and focus on an unmapped
# window is an X error: wait until it is visible, and give the focus again if the box was not
# ready for it. The windows on screen meanwhile go to $work/windows.
close_box() {
    local box closed= window
    for _ in 1 2 3 4 5; do
        box=$(timeout 60 xdotool search --sync --onlyvisible --name '^Glimmerfold$' 2>/dev/null |
            head -n 1)
        [ -n "$box" ] || break
        for window in $(xdotool search --onlyvisible --name . 2>/dev/null); do
            xdotool getwindowname "$window" 2>/dev/null
        done >"$work/windows"
        if xdotool windowfocus --sync "$box" 2>/dev/null && xdotool key Return; then
            closed=1
            break
        fi
    done
    if [ -z "$closed" ]; then
        fail "$1: no visible window named Glimmerfold took the key"
        kill "$2" 2>/dev/null
    fi
}
timeout 120 "$wine" "$exe" 'C:\pics\none.txt' 2>"$work/box.err" </dev/null &
box_pid=$!
close_box "message box" "$box_pid"
wait "$box_pid"
box_status=$?
[ "$box_status" -eq 1 ] || fail "message box: status $box_status, expected 1"
[ -s "$work/box.err" ] && fail "message box: standard error has [$(cat "$work/box.err")]"
timeout 120 "$wine" start /wait /unix "$exe" 'C:\pics\none.txt' 2>>"$work/wine.log" </dev/null &
box_pid=$!
close_box "started alone" "$box_pid"
wait "$box_pid"
[ "$(cat "$work/windows")" == Glimmerfold ] ||
    fail "started alone: the windows on screen were [$(tr '\n' ';' <"$work/windows")], not the box alone"
stop_xvfb
