#!/usr/bin/env bash
# The List Maker at a fractional scale (QT_SCALE_FACTOR=1.5) in a real X session (Xvfb,
# openbox; the screen read from the frame buffer file): every caption shows whole inside its
# control, no control overlaps another, and all lie inside the window. The controls' places
# come from the accessibility bus, in logical pixels; the screen is in device pixels.
# Usage: scale-x11.sh GLIMMERLIST
program=$1
accessible=1
source "$(dirname "$0")/x11-session.sh"
start_session 1600x1000
start_list_maker QT_SCALE_FACTOR=1.5
controls >"$work/controls" || fail "the window was not found on the accessibility bus"
[ "$(wc -l <"$work/controls")" -eq 21 ] || fail "the bus shows $(wc -l <"$work/controls") controls, not 21"

# No two controls overlap; every one lies inside the window (its frame's inside).
eval "$(inside_of "$lm")"
awk -F '\t' -v wx="$X" -v wy="$Y" -v ww="$WIDTH" -v wh="$HEIGHT" '
    { split($4, r, " "); name[NR] = $2 " (" $1 ")";
      x[NR] = r[1] * 1.5; y[NR] = r[2] * 1.5; w[NR] = r[3] * 1.5; h[NR] = r[4] * 1.5 }
    END {
        for (i = 1; i <= NR; i++) {
            if (x[i] < wx - 1 || y[i] < wy - 1 || x[i] + w[i] > wx + ww + 1 || y[i] + h[i] > wy + wh + 1)
                print name[i] " lies outside the window"
            for (j = i + 1; j <= NR; j++)
                if (x[i] < x[j] + w[j] - 1 && x[j] < x[i] + w[i] - 1 &&
                    y[i] < y[j] + h[j] - 1 && y[j] < y[i] + h[i] - 1)
                    print name[i] " overlaps " name[j]
        }
    }' "$work/controls" >"$work/overlaps"
[ -s "$work/overlaps" ] && fail "at scale 1.5: $(cat "$work/overlaps")"

# Every caption whole: its letters (pixels darker than the controls' faces, also the grey
# of a disabled one) stand clear of its control's edges, where a
# caption cut by its control would run into them.
screen_ppm
while IFS=$'\t' read -r role name _ place _; do
    case "$role" in "push button" | "radio button" | label) ;; *) continue ;; esac
    read -r lx ly lw lh <<<"$place"
    if [ "$role" = label ]; then
        # A label has no frame: its text may start at its left edge, and must end short of
        # its right and bottom edges.
        x=$(((lx * 3 + 1) / 2)) y=$(((ly * 3 + 1) / 2)) w=$((lw * 3 / 2)) h=$((lh * 3 / 2))
        from=0
    else
        # Device pixels, a frame's width in from every side (3 pixels at this scale).
        x=$(((lx * 3 + 1) / 2 + 3)) y=$(((ly * 3 + 1) / 2 + 3)) w=$((lw * 3 / 2 - 6)) h=$((lh * 3 / 2 - 6))
        from=1
    fi
    ink=$(convert "$work/screen.ppm" -crop "${w}x${h}+$x+$y" +repage -colorspace gray \
        -threshold 85% -depth 8 txt:- 2>/dev/null |
        awk 'NR > 1 && ($0 ~ /#000000|gray\(0\)/) { split($1, at, /[,:]/);
                 if (left == "" || at[1] < left) left = at[1]; if (at[1] > right) right = at[1];
                 if (top == "" || at[2] < top) top = at[2]; if (at[2] > bottom) bottom = at[2] }
             END { print left " " right " " top " " bottom }')
    read -r left right top bottom <<<"$ink"
    [ -n "$left" ] || fail "$name ($role) shows no caption at scale 1.5"
    # An option's round mark fills its left end, top to bottom: its caption ends short of
    # the right edge.
    [ "$role" = "radio button" ] && left=$from top=$from bottom=0
    [ "$left" -ge "$from" ] && [ "$right" -le $((w - 2)) ] && [ "$top" -ge "$from" ] &&
        [ "$bottom" -le $((h - 2)) ] ||
        fail "the caption of $name ($role) runs into its edge at scale 1.5 (ink $left-$right of $w, $top-$bottom of $h)"
done < <(sed 's/\t\t/\t-\t/g; s/\t\t/\t-\t/g' "$work/controls")
running || fail "the program ended"
echo "ok"
