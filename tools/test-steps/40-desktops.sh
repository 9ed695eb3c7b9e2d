#!/usr/bin/env bash
# The picture on the screen of the real desktop programs, or the run's message and status 1.
# X desktops on Xvfb (read back from its frame buffer file): pcmanfm and pcmanfm-qt drawing
# the desktop window (also in a plain X session that names no desktop), xfdesktop with Xfce's
# settings service, caja with MATE's settings, gnome-shell tiled, Plasma's shell started
# after the changer (as at login). Wayland,
# headless as an unprivileged user (read back with grim): sway with Debian's own config
# started from a service with only WAYLAND_DISPLAY; weston, cage and a socket whose
# compositor is gone end with the message. The List Maker on Wayland starts, and without any
# display says why. Every program runs under a time limit.
set -uo pipefail
top=$(cd "$(dirname "$0")/../.." && pwd)
build=${GLIMMER_TEST_BUILD:-$top/build-test}
case $build in /*) ;; *) build=$top/$build ;; esac
source "$top/tests/support/tools.sh"
skip() {
    echo "desktops: skipped ($1; tools/install-deps installs it)"
    exit 0
}
for tool in Xvfb openbox xdotool dbus-run-session pcmanfm pcmanfm-qt xfdesktop xfconf-query caja \
    gsettings gnome-shell plasmashell sway grim weston cage setpriv convert; do
    command -v "$tool" >/dev/null || skip "no $tool"
done
[ -x "$build/bin/glimmerfold" ] || skip "no build in $build"

work=$(mktemp -d)
chmod 755 "$work"
# What the unprivileged user runs, where it can read it: CI clones under a folder only root
# may enter.
mkdir "$work/bin"
for file in glimmerfold glimmerlist desktop_driver shot_check libglimmerfold-gio.so \
    libglimmerfold-x11.so libglimmerfold-qt.so libglimmerfold-formats.so; do
    [ -e "$build/bin/$file" ] && cp "$build/bin/$file" "$work/bin/"
done
chmod -R a+rX "$work/bin"
bin=$work/bin
as_user=()
owner=$(id -u)
if [ "$owner" = 0 ]; then
    owner=$(id -u nobody) || skip "no unprivileged user"
    as_user=(setpriv --reuid="$owner" --regid="$(id -g nobody)" --clear-groups)
fi
# Every process of this step carries the mark, so that the step ends exactly its own.
mark=GLIMMER_DESKTOP_STEP=$$
end_marked() {
    local pid
    for pid in $(ls /proc | grep -E '^[0-9]+$'); do
        [ "$pid" = $$ ] && continue
        { tr '\0' '\n' <"/proc/$pid/environ"; } 2>/dev/null | grep -qx "$mark" && kill -9 "$pid" 2>/dev/null
    done
}
xvfb_pid=
cleanup() {
    end_marked
    [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null
    rm -rf "$work"
}
trap cleanup EXIT
failures=0
fail() {
    echo "FAIL: $*"
    failures=$((failures + 1))
}
export ASAN_OPTIONS="${ASAN_OPTIONS:-}:detect_leaks=0"

"$bin/desktop_driver" make-bmp "$work/a.bmp" 40 30 1 && "$bin/desktop_driver" make-bmp "$work/b.bmp" 40 30 2 || exit 1
list() { # NAME BITMAP ENTRY
    printf '%s\r\n%s\r\n' "$2" "$3" >"$work/$1.txt"
}
# The X desktops run as this user, the compositors as the unprivileged one: a bitmap each.
for who in x wayland; do
    list $who-tiled-a "$work/out-$who/wall.bmp" "t, $work/a.bmp"
    list $who-normal-a "$work/out-$who/wall.bmp" "$work/a.bmp"
    list $who-normal-b "$work/out-$who/wall.bmp" "$work/b.bmp"
done
mkdir "$work/out-x" "$work/out-wayland" && chown "$owner" "$work/out-wayland"
chmod 644 "$work"/*.txt "$work"/*.bmp

# --- X: one server and one session bus per desktop ---------------------------------------
xsession() { # NAME: a fresh home, Xvfb, openbox; the session's commands then run in it
    end_marked
    [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null && wait "$xvfb_pid" 2>/dev/null
    home=$work/home-$1
    rm -rf "$home" "$work/fb" && mkdir -p "$home" "$work/fb" "$work/rt-$1" && chmod 700 "$work/rt-$1"
    rm -f "$work/xvfb-ready" && mkfifo "$work/xvfb-ready"
    env "$mark" Xvfb -displayfd 3 -noreset -nolisten tcp -nocursor -screen 0 320x240x24 \
        -fbdir "$work/fb" 3>"$work/xvfb-ready" 2>"$work/xvfb.log" &
    xvfb_pid=$!
    disown
    read -r -t 20 number <"$work/xvfb-ready" || { fail "$1: Xvfb did not start"; return 1; }
    session=(env -i "$mark" PATH=/usr/bin:/bin HOME="$home" DISPLAY=":$number"
        XDG_RUNTIME_DIR="$work/rt-$1" XDG_CONFIG_HOME="$home/.config" XDG_DATA_HOME="$home/data"
        XDG_STATE_HOME="$home/state" GLIMMER_MESSAGES=stderr ASAN_OPTIONS="$ASAN_OPTIONS"
        LSAN_OPTIONS="${LSAN_OPTIONS:-}" UBSAN_OPTIONS="${UBSAN_OPTIONS:-}")
}
# screen_shows WHAT BITMAP t|n: the screen shows the picture so, within ten seconds.
screen_shows() {
    local try
    for try in $(seq 1 50); do
        "$bin/desktop_driver" compare-root "$work/fb/Xvfb_screen0" "$2" "$3" >/dev/null 2>&1 && return 0
        sleep 0.2
    done
    fail "$1: the screen does not show the picture ($("$bin/desktop_driver" compare-root "$work/fb/Xvfb_screen0" "$2" "$3" 2>&1))"
    [ -n "${GLIMMER_KEEP_SHOTS:-}" ] && cp "$work/fb/Xvfb_screen0" "$GLIMMER_KEEP_SHOTS/$(tr -c 'a-z0-9' - <<<"$1").xwd"
}
# quiet_run WHAT LIST [VAR=value...]: ends with 0 and says nothing.
quiet_run() {
    local what=$1 list=$2 said
    shift 2
    said=$(timeout 60 "${session[@]}" "$@" "$bin/glimmerfold" "$work/$list.txt" 2>&1) ||
        fail "$what: status $?: $said"
    [ -z "$said" ] || fail "$what said: $said"
}
# desktop_window: waits until a window of the desktop's type is mapped.
desktop_window() {
    local try
    # Up to a minute: a shell's first start on a loaded machine is slow.
    for try in $(seq 1 300); do
        "${session[@]}" xdotool search --onlyvisible --class "$1" >/dev/null 2>&1 && sleep 1 && return 0
        sleep 0.2
    done
    fail "$1 drew no desktop window"
    return 1
}
# desktop_session NAME CLASS SCRIPT: openbox and SCRIPT (which starts the desktop's program)
# on the session's own bus, until a window of CLASS shows; the runs then share that bus, as
# in a real session.
desktop_session() {
    "${session[@]}" dbus-run-session -- bash -c "
        echo \"\$DBUS_SESSION_BUS_ADDRESS\" >'$work/bus-$1'
        openbox >/dev/null 2>&1 &
        $3
        sleep 3600" >"$work/session-$1.log" 2>&1 &
    disown
    desktop_window "$2" || return
    session+=(DBUS_SESSION_BUS_ADDRESS="$(cat "$work/bus-$1")")
}
# shows_each NAME SESSION-NAME: tiled, then not tiled, then a new picture at the same path.
shows_each() {
    local var=XDG_CURRENT_DESKTOP=$2
    quiet_run "$1 tiled" x-tiled-a "$var"
    screen_shows "$1 tiled" "$work/a.bmp" t
    quiet_run "$1 normal" x-normal-a "$var"
    screen_shows "$1 normal" "$work/a.bmp" n
    quiet_run "$1 new picture, same path" x-normal-b "$var"
    screen_shows "$1 new picture, same path" "$work/b.bmp" n
}
file_manager() { # NAME PROGRAM PROFILE SESSION-NAME
    xsession "$1" || return
    # Their desktops show icons by default; the pixels compared are the picture's alone.
    mkdir -p "$home/.config/pcmanfm/$3"
    printf '[*]\nshow_trash=0\nshow_documents=0\nshow_mounts=0\n' >"$home/.config/pcmanfm/$3/desktop-items-0.conf"
    # pcmanfm-qt finds its running instance over the session's bus.
    desktop_session "$1" "$2" "$2 --desktop --profile $3 >/dev/null 2>&1 &" || return
    shows_each "$1" "$4"
}
file_manager lxde pcmanfm LXDE LXDE
file_manager lxqt pcmanfm-qt lxqt LXQt
# A plain X session that runs the file manager's desktop: the painted root is covered, and
# the run sees it and hands the picture to the desktop.
file_manager plain-x pcmanfm default ""

# The desktops that draw what their settings hold: xfdesktop reads Xfce's settings service,
# caja MATE's GSettings. The user's settings before the runs: no icons, a black backdrop, the
# picture centred (what a run that is not tiled gives back after a tiled one).
if xsession xfce; then
    desktop_session xfce xfdesktop "
        set -e
        xfconf-query -c xfce4-desktop -p /desktop-icons/style -n -t int -s 0
        group=/backdrop/screen0/monitorscreen/workspace0
        xfconf-query -c xfce4-desktop -p \$group/image-style -n -t int -s 1
        xfconf-query -c xfce4-desktop -p \$group/color-style -n -t int -s 0
        xfconf-query -c xfce4-desktop -p \$group/rgba1 -n -t double -s 0 -t double -s 0 \\
            -t double -s 0 -t double -s 1
        timeout 120 xfdesktop >/dev/null 2>&1 &" && shows_each xfce XFCE
fi
if xsession mate; then
    desktop_session mate caja "
        set -e
        for key in computer-icon-visible home-icon-visible trash-icon-visible volumes-visible \\
            network-icon-visible; do
            gsettings set org.mate.caja.desktop \$key false
        done
        gsettings set org.mate.background picture-options centered
        gsettings set org.mate.background color-shading-type solid
        gsettings set org.mate.background primary-color '#000000'
        timeout 120 caja -n --force-desktop >/dev/null 2>&1 &" && shows_each mate MATE
fi

# gnome-shell, with a bus of its own for the system's services. It draws a small tiled
# picture magnified and smoothed, the same for a picture set through GSettings alone: a tiled
# run must show what that control shows. The bottom rows only: the top bar and the shell's
# first notices cover the others.
gnome_shot() { # FILE
    convert xwd:"$work/fb/Xvfb_screen0" -crop 320x100+0+140 +repage "$1" 2>/dev/null
}
# gnome_shows FILE: within ten seconds the screen's bottom rows are FILE's.
gnome_shows() {
    local try
    for try in $(seq 1 50); do
        gnome_shot "$work/gnome-now.png" &&
            compare -metric AE "$work/gnome-now.png" "$1" null: 2>/dev/null && return 0
        sleep 0.2
    done
    return 1
}
if xsession gnome && desktop_session gnome gnome-shell "
        export DBUS_SYSTEM_BUS_ADDRESS=\$(dbus-daemon --session --fork --print-address)
        XDG_CURRENT_DESKTOP=GNOME XDG_SESSION_TYPE=x11 timeout 120 gnome-shell --x11 --replace \\
            >'$work/gnome.log' 2>&1 &"; then
    # The shell starts in its overview.
    sleep 2
    "${session[@]}" xdotool key Escape
    convert "$work/a.bmp" "$work/control.png" && chmod 644 "$work/control.png"
    "${session[@]}" gsettings set org.gnome.desktop.background picture-options wallpaper
    "${session[@]}" gsettings set org.gnome.desktop.background picture-uri "file://$work/control.png"
    # The control has shown once the screen holds still for a second.
    sleep 1
    gnome_shot "$work/gnome-control.png"
    for try in $(seq 1 5); do
        sleep 1
        gnome_shows "$work/gnome-control.png" || gnome_shot "$work/gnome-control.png"
    done
    # Then the control centred, so that only the run can tile again.
    "${session[@]}" gsettings set org.gnome.desktop.background picture-options centered
    for try in $(seq 1 50); do
        gnome_shot "$work/gnome-now.png" && ! compare -metric AE "$work/gnome-now.png" \
            "$work/gnome-control.png" null: 2>/dev/null && break
        sleep 0.2
    done
    quiet_run "gnome tiled" x-tiled-a XDG_CURRENT_DESKTOP=GNOME
    gnome_shows "$work/gnome-control.png" || fail "gnome tiled: the screen differs from the control"
fi

# A desktop window of a program with no backend of the root's: the run names it.
if xsession xfdesktop; then
    if desktop_session xfdesktop xfdesktop "timeout 120 xfdesktop >/dev/null 2>&1 &"; then
        said=$(timeout 60 "${session[@]}" "$bin/glimmerfold" "$work/x-tiled-a.txt" 2>&1)
        status=$?
        [ "$status" = 1 ] && grep -qF "the desktop window of xfdesktop covers the X root" <<<"$said" ||
            fail "plain X under xfdesktop: status $status: $said"
    fi
fi

# Plasma at login: the changer starts before the shell, which then takes a while to load its
# desktops. Then a run that is not tiled gives back Plasma's own default placement.
if xsession kde; then
    cat >"$work/kde.sh" <<EOF
"$bin/glimmerfold" "$work/x-tiled-a.txt" >"$work/kde.out" 2>&1 &
changer=\$!
sleep 1
plasmashell >"$work/plasma.log" 2>&1 &
wait \$changer
echo "\$?" >"$work/kde.status"
for try in \$(seq 1 100); do [ -e "$work/kde.go" ] && break; sleep 0.2; done
"$bin/glimmerfold" "$work/x-normal-a.txt" >>"$work/kde.out" 2>&1
echo "\$?" >>"$work/kde.status"
gdbus call --session -d org.kde.plasmashell -o /PlasmaShell -m org.kde.PlasmaShell.evaluateScript \
    'var d = desktops()[0]; d.currentConfigGroup = ["Wallpaper", "org.kde.image", "General"]; print(d.readConfig("FillMode"));' >"$work/kde.mode"
touch "$work/kde.done"
sleep 3600
EOF
    timeout 120 "${session[@]}" XDG_CURRENT_DESKTOP=KDE dbus-run-session -- bash "$work/kde.sh" &
disown
    for try in $(seq 1 400); do
        [ -e "$work/kde.done" ] && break
        if [ -s "$work/kde.status" ] && [ ! -e "$work/kde.go" ]; then
            # Plasma's panel covers the bottom rows: the rows above it show the tiles, which
            # Plasma lays with one in the middle of the screen.
            convert -size 320x240 tile:"$work/a.bmp" -roll +20+15 -crop 320x180+0+0 +repage \
                "$work/kde-want.png"
            for shot in $(seq 1 50); do
                convert xwd:"$work/fb/Xvfb_screen0" -crop 320x180+0+0 +repage "$work/kde-seen.png" &&
                    compare -metric AE "$work/kde-seen.png" "$work/kde-want.png" null: 2>/dev/null &&
                    touch "$work/kde.first" && break
                sleep 0.2
            done
            touch "$work/kde.go"
        fi
        sleep 0.2
    done
    [ "$(tr '\n' ' ' <"$work/kde.status" 2>/dev/null)" = "0 0 " ] ||
        fail "kde: statuses $(tr '\n' ' ' <"$work/kde.status" 2>/dev/null): $(cat "$work/kde.out")"
    [ -s "$work/kde.out" ] && fail "kde said: $(cat "$work/kde.out")"
    [ -e "$work/kde.first" ] || fail "kde before the shell: the screen never showed the picture"
    grep -q "('2" "$work/kde.mode" || fail "kde: Plasma's default placement did not come back: $(cat "$work/kde.mode")"
fi
end_marked
[ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null
xvfb_pid=

# --- Wayland, as an unprivileged user -------------------------------------------------------
runtime=$work/runtime whome=$work/whome
mkdir -m 700 "$runtime" && mkdir "$whome" && chown "$owner" "$runtime" "$whome"
wayland=("${as_user[@]}" env -i "$mark" PATH=/usr/bin:/bin HOME="$whome" XDG_RUNTIME_DIR="$runtime"
    XDG_CONFIG_HOME="$whome/config" XDG_STATE_HOME="$whome/state" XDG_DATA_HOME="$whome/data"
    WLR_BACKENDS=headless WLR_RENDERER=pixman WLR_LIBINPUT_NO_DEVICES=1 GLIMMER_MESSAGES=stderr
    QT_QPA_PLATFORM= ASAN_OPTIONS="$ASAN_OPTIONS" LSAN_OPTIONS="${LSAN_OPTIONS:-}")
# appears WHAT [NAME]: the compositor's socket (NAME, else the first wayland-N) is there
# within ten seconds; its name goes to $socket.
appears() {
    local try
    for try in $(seq 1 50); do
        socket=${2:-$(ls "$runtime" | grep -E '^wayland-[0-9]+$' | head -1)}
        [ -n "$socket" ] && [ -S "$runtime/$socket" ] && return 0
        sleep 0.2
    done
    fail "$1 did not start: $(tail -3 "$work/$1.log")"
    return 1
}
# Ends the compositors and clears what they leave, so that the next one starts afresh.
end_compositors() {
    end_marked
    sleep 0.2
    rm -f "$runtime"/wayland-* "$runtime"/weston-*
}
# said_run WHAT DISPLAY TEXT: ends with 1 and the message that has TEXT.
said_run() {
    local said status
    said=$(timeout 60 "${wayland[@]}" WAYLAND_DISPLAY="$2" "$bin/glimmerfold" "$work/wayland-normal-a.txt" 2>&1)
    status=$?
    [ "$status" = 1 ] || fail "$1: status $status: $said"
    grep -qF -- "$3" <<<"$said" || fail "$1 said: $said"
}

# sway with Debian's own config (its bar left out: it covers pixels), which starts a
# background of its own.
sed '/^bar {/,/^}/d' /etc/sway/config >"$work/sway.config" && chmod 644 "$work/sway.config"
timeout 300 "${wayland[@]}" sway -c "$work/sway.config" >"$work/sway.log" 2>&1 &
disown
if appears sway; then
    sleep 1
    for run in wayland-tiled-a wayland-normal-b; do
        said=$(timeout 60 "${wayland[@]}" WAYLAND_DISPLAY=$socket "$bin/glimmerfold" "$work/$run.txt" 2>&1) ||
            fail "sway from a service ($run): status $?: $said"
        [ -z "$said" ] || fail "sway from a service ($run) said: $said"
        mode=tile picture=$work/a.bmp
        [ $run = wayland-normal-b ] && mode=center picture=$work/b.bmp
        shown=
        for try in $(seq 1 100); do
            # sway's bar for a config it reads with complaints may cover the top rows: rows as
            # many as two tiles high go at the top and the bottom, which keeps tiles and the
            # centre in place.
            "${wayland[@]}" WAYLAND_DISPLAY=$socket grim -t ppm - >"$work/full.ppm" 2>/dev/null &&
                convert "$work/full.ppm" -shave 0x60 "$work/shot.ppm" &&
                "$bin/shot_check" "$work/shot.ppm" "$picture" $mode 2>/dev/null && shown=1 && break
            sleep 0.1
        done
        [ -n "$shown" ] || fail "sway from a service ($run): the output does not show the picture"
        [ -z "$shown" ] && [ -n "${GLIMMER_KEEP_SHOTS:-}" ] && cp "$work/full.ppm" "$work/sway.log" "$GLIMMER_KEEP_SHOTS/"
    done
    # The List Maker on this Wayland desktop, with no X display: it starts and stays.
    timeout 5 "${wayland[@]}" WAYLAND_DISPLAY=$socket "$bin/glimmerlist" >"$work/list.out" 2>&1
    [ $? = 124 ] || fail "the List Maker on Wayland did not start: $(cat "$work/list.out")"
fi
end_compositors

# Compositors that take no background client, and one that is gone: the message, status 1.
timeout 120 "${wayland[@]}" weston --backend=headless-backend.so --socket=weston-1 >"$work/weston.log" 2>&1 &
disown
appears weston weston-1 && said_run weston weston-1 "lacks the layer-shell protocol"
end_compositors
timeout 120 "${wayland[@]}" cage -- sleep 600 >"$work/cage.log" 2>&1 &
disown
appears cage && said_run cage "$socket" "lacks the layer-shell protocol"
end_compositors
said_run "a socket whose compositor is gone" wayland-gone "no Wayland desktop answers at WAYLAND_DISPLAY (wayland-gone)"

# No display at all: one line, status 1, no abort.
said=$(timeout 20 "${wayland[@]}" WAYLAND_DISPLAY=wayland-gone "$bin/glimmerlist" 2>&1)
status=$?
[ "$status" = 1 ] && [ "$(wc -l <<<"$said")" = 1 ] || fail "the List Maker without a display: status $status: $said"

[ "$failures" -eq 0 ] && echo "desktops: all cases passed"
exit $((failures != 0))
