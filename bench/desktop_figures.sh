#!/bin/sh
# desktop_figures.sh [program ...]
# The game on a desktop, measured: each program (default
# build-release/orvanta) is started the way scripts/play starts it (its
# generated data, the "game" folder beside it, installed into a game folder
# under a temporary XDG_DATA_HOME, the program started there) on its own
# virtual X server. At the main menu it reads the idle CPU over 10 s and the
# peak resident memory; then it plays into a battle (NEW MISSION, CADET, OK,
# START GAME, the briefing's OK, a click to close the turn message), reads
# both again with the selection blinking, sends SIGTERM and times the exit.
# Give two programs (say, a build of main and this one) to get before and
# after figures from one run on one machine.
#
# Needs xvfb-run and xdotool (scripts/setup installs both). The waits can be
# stretched for a slow machine: MENU_WAIT (s, default 8) for the loading
# screen, STEP_WAIT (s, default 2) after each click, EXIT_LIMIT (s, default
# 5) before a program that ignores SIGTERM is killed.
set -eu
cd "$(dirname "$0")/.."
ROOT="$(pwd)"
[ $# -gt 0 ] || set -- build-release/orvanta
for tool in xvfb-run xdotool; do
    command -v "$tool" >/dev/null || { echo "needs $tool (run scripts/setup)" >&2; exit 1; }
done

# One program under one virtual X server; prints its figures.
measure() {
    program="$(cd "$(dirname "$1")" && pwd)/$(basename "$1")"
    game="$(dirname "$program")/game"
    [ -x "$program" ] || { echo "no program at $1 (build it first)" >&2; return 1; }
    [ -d "$game" ] || { echo "no generated data at $game" >&2; return 1; }
    data="$(mktemp -d)"
    # The player's own folder is never touched: the game folder lives here.
    XDG_DATA_HOME="$data" "$ROOT/scripts/install-data" "$game" "$data/orvanta"
    echo "== $1"
    XDG_DATA_HOME="$data" SDL_AUDIODRIVER="${SDL_AUDIODRIVER:-dummy}" \
        xvfb-run -a -s "-screen 0 1024x768x24" sh -c "$INNER" sh "$data/orvanta" "$program" || true
    rm -rf "$data"
}

INNER='
set -u
cd "$1"
"$2" & pid=$!
ticks=$(getconf CLK_TCK)
alive() { kill -0 "$pid" 2>/dev/null || { echo "  the program ended early" >&2; exit 1; }; }
cpu_ticks() { sed "s/^.*) //" "/proc/$pid/stat" | awk "{ print \$12 + \$13 }"; }
field() { awk -v k="$1:" "\$1 == k { print \$2 }" "/proc/$pid/status"; }
# CPU used over 10 s, as a percentage of one core.
idle_cpu() {
    a=$(cpu_ticks); t0=$(date +%s%N)
    sleep 10
    b=$(cpu_ticks); t1=$(date +%s%N)
    awk -v a="$a" -v b="$b" -v t0="$t0" -v t1="$t1" -v hz="$ticks" \
        "BEGIN { printf \"%.1f\", 100 * (b - a) / hz / ((t1 - t0) / 1e9) }"
}
report() {
    alive
    cpu=$(idle_cpu)
    alive
    printf "  %-7s idle CPU %5s %% of a core, peak resident %6.1f MiB, resident %6.1f MiB, %s threads\n" \
        "$1" "$cpu" "$(echo "$(field VmHWM)" | awk "{ print \$1 / 1024 }")" \
        "$(echo "$(field VmRSS)" | awk "{ print \$1 / 1024 }")" "$(field Threads)"
}
window=""
for i in $(seq 1 100); do
    window=$(xdotool search --name "^Orvanta\$" 2>/dev/null | head -n 1) && [ -n "$window" ] && break
    sleep 0.1
done
[ -n "$window" ] || { echo "  no game window" >&2; kill -KILL "$pid"; exit 1; }
# The loading screen pauses for over 3 s by design, then loads the pictures.
sleep "${MENU_WAIT:-8}"
report menu
click() {
    xdotool mousemove --window "$window" "$1" "$2" sleep 0.2 click 1
    sleep "${STEP_WAIT:-2}"
}
click 87 65     # NEW MISSION
click 145 327   # CADET
click 400 561   # OK
click 680 576   # START GAME, the first mission listed
click 732 562   # the briefing: OK
sleep "${STEP_WAIT:-2}"
click 400 300   # the turn message closes on a click
report battle
alive
limit="${EXIT_LIMIT:-5}"
t0=$(date +%s%N)
kill -TERM "$pid"
( sleep "$limit"; kill -KILL "$pid" 2>/dev/null ) & watchdog=$!
status=0
wait "$pid" || status=$?
t1=$(date +%s%N)
kill "$watchdog" 2>/dev/null || true
if [ "$status" -eq 137 ]; then
    echo "  exit    still running $limit s after SIGTERM (killed)"
else
    awk -v t0="$t0" -v t1="$t1" -v s="$status" \
        "BEGIN { printf \"  exit    %.3f s after SIGTERM, status %d\n\", (t1 - t0) / 1e9, s }"
fi
'

for program in "$@"; do measure "$program"; done
