#!/usr/bin/env bash
# Starts the program on the X display and reads back the icon its main window
# hands to the window manager (_NET_WM_ICON): the title bar, the task bar and
# the window switcher show this picture.
# Usage: check-window-icon.sh <program>
set -euo pipefail

program=$1
fail() {
    echo "FAIL: $*" >&2
    exit 1
}
[ -n "${DISPLAY:-}" ] || fail "needs an X display"

"$program" >/dev/null 2>&1 &
pid=$!
trap 'kill "$pid" 2>/dev/null || true; wait "$pid" 2>/dev/null || true' EXIT

# The main window: a named top-level window of this process.
window=""
for _ in $(seq 200); do
    kill -0 "$pid" 2>/dev/null || fail "the program ended early"
    for w in $(xwininfo -root -tree | sed -n 's/^ *\(0x[0-9a-f]*\) "Quindel-Versuch.*/\1/p'); do
        if xprop -id "$w" _NET_WM_PID 2>/dev/null | grep -q "= $pid\$"; then
            window=$w
        fi
    done
    [ -n "$window" ] && break
    sleep 0.1
done
[ -n "$window" ] || fail "no window of the program appeared"
# The icon comes right after the window's first frame.
for _ in $(seq 100); do
    xprop -id "$window" _NET_WM_ICON 2>/dev/null | grep -q "=" && break
    sleep 0.1
done

# _NET_WM_ICON holds images one after another: width, height, then width x
# height ARGB pixels. A window manager may put its own default picture there,
# so the largest image is read down its middle column: the red upper plate,
# the orange droplet, the blue lower plate.
xprop -id "$window" -notype 32c _NET_WM_ICON | awk -F', ' '
    function colour(v,    a, r, g, b) {
        a = int(v / 16777216); r = int(v / 65536) % 256; g = int(v / 256) % 256; b = v % 256;
        if (a < 200) return "clear";
        if (r > 150 && g < 120 && b < 120) return "red";
        if (r > 200 && g >= 120 && g < 230 && b < 110) return "orange";
        if (b > 120 && r < 110) return "blue";
        return sprintf("#%02x%02x%02x", r, g, b);
    }
    { sub(/^[^=]*= */, ""); $0 = $0; }
    NF < 3 { print "FAIL: the window has no icon"; exit 1 }
    {
        i = 1; sizes = ""; best = 0;
        while (i + 1 <= NF) {
            w = $i + 0; h = $(i + 1) + 0;
            if (w * h > 0 && w * h >= best) { best = w * h; bw = w; bh = h; at = i + 2; }
            sizes = sizes " " w "x" h; i += 2 + w * h;
        }
        if (i != NF + 1 || best == 0) { print "FAIL: malformed _NET_WM_ICON"; exit 1 }
        x = int(bw / 2);
        top = colour($(at + int(bh * 0.20) * bw + x));
        mid = colour($(at + int(bh * 0.56) * bw + x));
        bot = colour($(at + int(bh * 0.80) * bw + x));
        print "window icon:" sizes "; down the middle of " bw "x" bh ": " top ", " mid ", " bot;
        if (top != "red" || mid != "orange" || bot != "blue") { print "FAIL: not the program icon"; exit 1 }
    }'
