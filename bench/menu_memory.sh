#!/bin/sh
# menu_memory.sh [program] [generated game folder]
# Starts the game the way scripts/play does (the data installed into a game
# folder, the program started there) on a virtual X server, waits until it
# stands at its main menu, and prints its peak resident memory (VmHWM) and
# its resident memory at that moment. Needs xvfb-run.
set -eu
cd "$(dirname "$0")/.."
program="${1:-build-release/orvanta}"
game="${2:-$(dirname "$program")/game}"
[ -x "$program" ] || { echo "no program at $program (build it first)" >&2; exit 1; }
folder="$(mktemp -d)"
trap 'rm -rf "$folder"' EXIT
scripts/install-data "$game" "$folder/orvanta"
program="$(cd "$(dirname "$program")" && pwd)/$(basename "$program")"
export SDL_AUDIODRIVER="${SDL_AUDIODRIVER:-dummy}"
xvfb-run -a sh -c '
    cd "$1"
    "$2" & pid=$!
    # The loading screen pauses for 3.2 s by design, then loads the pictures.
    sleep "${MENU_WAIT:-8}"
    if ! kill -0 "$pid" 2>/dev/null; then echo "the game ended before its menu" >&2; exit 1; fi
    grep -E "^(VmHWM|VmRSS)" "/proc/$pid/status" | sed "s/^VmHWM/peak resident at the menu/; s/^VmRSS/resident at the menu/"
    kill "$pid"
    wait "$pid" || true
' sh "$folder/orvanta" "$program"
