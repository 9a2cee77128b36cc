#!/usr/bin/env bash
# A scripted session with the desktop host under a virtual X server: screenshots of the
# loading screen, the dealt table, the play popup, a move, an undo and a replay, and the
# table after the window turns to landscape. Fails on an error line in the host's log.
#   host_session.sh HOST OUTDIR [WIDTHxHEIGHT]
set -euo pipefail
host=$1
out=$2
size=${3:-540x960}
w=${size%x*}
h=${size#*x}
mkdir -p "$out"
export FREECELL_WRITABLE_DIR=${FREECELL_WRITABLE_DIR:-$out/writable}
rm -rf "$FREECELL_WRITABLE_DIR"
mkdir -p "$FREECELL_WRITABLE_DIR"
export SDL_AUDIODRIVER=${SDL_AUDIODRIVER:-dummy}

source "$(dirname "$0")/../host/xvfb.sh"
start_xvfb "$((2 * h))x$((2 * h))"
returning_player "$FREECELL_WRITABLE_DIR"

start_host "$host" "$out/host.log" --size "$size" || exit 1
app=$HOST_PID
win=$HOST_WINDOW
shot() { import -window "$win" "$out/$2.png"; }
to() { xdotool mousemove --window "$win" "$1" "$2"; }
click() { to "$1" "$2"; xdotool click 1; sleep "${3:-0.4}"; }
drag() {
  to "$1" "$2"; xdotool mousedown 1; sleep 0.1
  to "$(( ($1 + $3) / 2 ))" "$(( ($2 + $4) / 2 ))"; sleep 0.05
  to "$3" "$4"; sleep 0.1
  xdotool mouseup 1; sleep 0.6
}

# The overlay lights a progress sprite per stage; by 0.9 s most have run.
sleep 0.9
shot "$size" 01-loading
sleep 2.6
shot "$size" 02-dealt
# The play button opens the popup; a second press closes it.
click $((w * 62 / 100)) $((h * 96 / 100)) 0.8
shot "$size" 03-play-popup
click $((w * 62 / 100)) $((h * 96 / 100)) 0.8
# A card of the first column to a free cell by a tap, then back by undo.
drag $((w * 6 / 100)) $((h * 36 / 100)) $((w * 56 / 100)) $((h * 8 / 100))
shot "$size" 04-moved
click $((w * 93 / 100)) $((h * 96 / 100)) 0.8
shot "$size" 05-undone
# Replay from the popup.
click $((w * 62 / 100)) $((h * 96 / 100)) 0.8
click $((w / 2)) $((h * 40 / 100)) 2.5
shot "$size" 06-replayed
# The window turns to landscape.
xdotool windowsize --sync "$win" "$h" "$w" 2>/dev/null || xdotool windowsize "$win" "$h" "$w"
sleep 2
shot "${h}x${w}" 07-landscape
kill -0 $app 2>/dev/null || { echo "host ended early"; exit 1; }
kill -TERM $app
status=0
wait $app || status=$?
[ "$status" -eq 0 ] || { echo "host exited with $status"; exit 1; }
if grep -Ei "error|cannot|failed|missing" "$out/host.log"; then echo "errors in the host log"; exit 1; fi
echo "1 passed, 0 failed"
