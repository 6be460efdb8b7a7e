#!/usr/bin/env bash
# Runs a command with an X display. When none is set, starts a virtual X server
# (Xvfb, 1920 x 1080, a common classroom screen) with a window manager (openbox)
# for the command and stops them after.
set -euo pipefail

if [ -n "${DISPLAY:-}" ]; then
    exec "$@"
fi

# The server picks a free display number itself (-displayfd) and writes it
# once it listens, so two runs started together never take the same one.
display_file=$(mktemp)
Xvfb -displayfd 3 -screen 0 1920x1080x24 -nolisten tcp 3>"$display_file" >/dev/null 2>&1 &
xvfb=$!
cleanup() {
    [ -n "${wm:-}" ] && kill "$wm" 2>/dev/null || true
    kill "$xvfb" 2>/dev/null || true
    wait 2>/dev/null || true
    rm -f "$display_file"
}
trap cleanup EXIT

# Up to a minute: on a machine busy with builds the server starts slowly.
for _ in $(seq 600); do
    [ -s "$display_file" ] && break
    kill -0 "$xvfb" 2>/dev/null || break
    sleep 0.1
done
n=$(head -n1 "$display_file")
[ -n "$n" ] || { echo "Xvfb did not start" >&2; exit 1; }
export DISPLAY=":$n"
xdpyinfo >/dev/null 2>&1 || { echo "Xvfb did not answer on $DISPLAY" >&2; exit 1; }

openbox >/dev/null 2>&1 &
wm=$!
sleep 0.5

"$@"
