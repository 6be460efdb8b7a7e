#!/usr/bin/env bash
# Soak: the real program under ten minutes of a student's random clicks and
# keys, with droplets moving all the time, and its resident memory sampled
# throughout. After start-up the program allocates nothing but what the fixed
# droplet list already holds, so once every control and page has been used
# once, resident memory must stay flat.
#
#   bench/soak.sh [path/to/quindel]
#
# SOAK_SECONDS (600) is the wall time of the random actions, SOAK_SEED (1) the
# seed of their order, SOAK_TOLERANCE_KB (1024) the growth still taken as flat
# (the allocator and the X server's buffers move by a few pages). Needs xdotool
# and wmctrl; without a display it starts Xvfb and openbox (tools/with-display.sh).
# Ends with status 0 when memory stayed flat and the program ended with status 0.
set -euo pipefail
cd "$(dirname "$0")/.."

if [ -z "${DISPLAY:-}" ]; then
    exec dbus-run-session -- tools/with-display.sh "$0" "$@"
fi

program=${1:-build/app/quindel}
seconds=${SOAK_SECONDS:-600}
RANDOM=${SOAK_SEED:-1}
tolerance=${SOAK_TOLERANCE_KB:-1024}

for tool in xdotool wmctrl; do
    command -v "$tool" >/dev/null || { echo "soak: $tool is not installed" >&2; exit 2; }
done
[ -x "$program" ] || { echo "soak: no program at $program" >&2; exit 2; }

"$program" &
pid=$!
trap 'kill "$pid" 2>/dev/null || true' EXIT

window=""
for _ in $(seq 300); do
    window=$(xdotool search --onlyvisible --pid "$pid" --name "Quindel-Versuch" 2>/dev/null | head -n1 || true)
    [ -n "$window" ] && break
    sleep 0.1
done
[ -n "$window" ] || { echo "soak: the window did not show" >&2; exit 1; }
sleep 1

rss_kb() { awk '/^VmRSS:/ { print $2 }' "/proc/$pid/status"; }
alive() { kill -0 "$pid" 2>/dev/null; }

# Centres of the controls in the window, from their designed places ("Ende"
# at 803,76 is never clicked).
click() { xdotool mousemove --window "$window" "$1" "$2" click 1; }
# Keys through the X server, as typed: the window is the active one.
key() { xdotool key "$1"; }
spray() { click 929 36; }
clear_droplets() { click 929 76; }
fall_or_rise() { click 929 412; }
stop_or_reset() { click 929 444; }
radio_rows=(160 184 240 264)                         # fall mode, then scale
radio() { click 909 "${radio_rows[$1]}"; }
voltage_groove() { click 801 $((162 + RANDOM % 388)); }
spin_arrow() { click 802 $((RANDOM % 2 ? 568 : 613)); }
speed_groove() { click $((866 + RANDOM % 127)) 622; }
info() { click 803 36; }
page_rows=(140 196 260 316 364)                      # the five pages
page() { click 888 "${page_rows[$1]}"; }
close_info() { click 888 468; }
any_key() {
    local keys=(F S P R Return Escape Tab Up Down Prior Next Home End Left Right)
    key "${keys[RANDOM % ${#keys[@]}]}"
}
# Whatever state the stopwatch is in, two clicks on "Stopp"/"Reset" leave it
# stopped after a reset, so "Sprühen" is enabled; the overlay is closed first.
keep_droplets_coming() {
    key Escape
    stop_or_reset
    stop_or_reset
    spray
}

one_action() {
    case $((RANDOM % 20)) in
    0 | 1 | 2) spray ;;
    3) clear_droplets ;;
    4) clear_droplets; spray ;;
    5 | 6) fall_or_rise ;;
    7) stop_or_reset ;;
    8) radio $((RANDOM % 2)) ;;
    9) radio $((2 + RANDOM % 2)) ;;
    10 | 11) voltage_groove ;;
    12) spin_arrow ;;
    13) speed_groove ;;
    14) info; page $((RANDOM % 5)) ;;
    15) page $((RANDOM % 5)) ;;
    16) close_info ;;
    *) any_key ;;
    esac
}

# Random actions for $1 seconds, with a spray every five seconds; with $2 set,
# prints resident memory every ten seconds.
actions=0
act_for() {
    local start=$SECONDS next_sample=$((SECONDS + 10)) next_spray=$((SECONDS + 5))
    while [ $((SECONDS - start)) -lt "$1" ]; do
        alive || { echo "soak: the program ended after $actions actions" >&2; exit 1; }
        one_action
        actions=$((actions + 1))
        if [ "$SECONDS" -ge "$next_spray" ]; then
            keep_droplets_coming
            next_spray=$((SECONDS + 5))
        fi
        if [ -n "${2:-}" ] && [ "$SECONDS" -ge "$next_sample" ]; then
            printf 'soak: %4d s  %6d actions  %7d KiB\n' $((SECONDS - start)) "$actions" "$(rss_kb)"
            next_sample=$((SECONDS + 10))
        fi
        sleep "0.$((RANDOM % 3))$((RANDOM % 10))"
    done
}

startup=$(rss_kb)
# Warm-up: every control and every page once, then a minute of random
# actions, so that whatever Qt builds on first use (glyph caches, the pages'
# pictures, style pixmaps) is there.
keep_droplets_coming
for r in 0 1 2 3; do radio "$r"; done
voltage_groove; spin_arrow; speed_groove; fall_or_rise; fall_or_rise; stop_or_reset
info
for p in 0 1 2 3 4; do page "$p"; sleep 0.2; done
close_info
keep_droplets_coming
for k in F S P R Return Escape Tab Up Down; do key "$k"; done
act_for "${SOAK_WARMUP_SECONDS:-60}"

before=$(rss_kb)
echo "soak: resident memory at start-up ${startup} KiB, after the warm-up ${before} KiB"
echo "soak: ${seconds} s of random actions, seed ${SOAK_SEED:-1}"
actions=0
start=$SECONDS
act_for "$seconds" sample

after=$(rss_kb)
peak=$(awk '/^VmHWM:/ { print $2 }' "/proc/$pid/status")
cpu=$(awk '{ print int(($14 + $15) / 100) }' "/proc/$pid/stat")
wmctrl -i -c "$window"
status=0
for _ in $(seq 200); do alive || break; sleep 0.1; done
if alive; then
    echo "soak: the program did not end after the window was closed" >&2
    exit 1
fi
trap - EXIT
wait "$pid" || status=$?

growth=$((after - before))
echo "soak: ${actions} actions in $((SECONDS - start)) s, ${cpu} s of CPU"
echo "soak: resident memory before ${before} KiB, after ${after} KiB (growth ${growth} KiB), peak ${peak} KiB"
echo "soak: exit status ${status}"
[ "$status" -eq 0 ] || exit 1
if [ "$growth" -gt "$tolerance" ]; then
    echo "soak: resident memory grew by more than ${tolerance} KiB" >&2
    exit 1
fi
echo "soak: memory stayed flat"
