#!/usr/bin/env bash
# The window turned while the daily-challenge calendar is open, when nothing on screen moves
# and no frame changes by itself: upright to landscape and back, each time the whole new
# window must show the calendar over the dimmed table, with no part of the window left black
# or showing the picture of the old size. Screenshots of both turns stay in OUTDIR.
#   turned_window_session.sh HOST OUTDIR
set -euo pipefail
host=$1
out=$2
here=$(dirname "$0")
source "$here/xvfb.sh"
fresh_writable_dir "$out"
start_xvfb 2000x2000
returning_player "$FREECELL_WRITABLE_DIR"

start_host "$host" "$out/host.log" --size 540x960 || exit 1
app=$HOST_PID
win=$HOST_WINDOW
xdotool windowmove "$win" 0 0
source "$here/session_checks.sh"

# The dimmed felt (or the calendar's dark panel) at each point X,Y of a shot: nothing black.
dimmed_everywhere() {
  local name=$1 point
  shift
  for point in "$@"; do
    probe '[ $((r + g + b)) -gt 20 ]' "$name" "${point%,*}" "${point#*,}" || { echo "black at $point"; return 1; }
  done
  for point in "$@"; do dimmed_at "$name" "${point%,*}" "${point#*,}" || { echo "not dimmed at $point"; return 1; }; done
}
turn() { xdotool windowsize "$win" "$1" "$2"; }

must "the table is shown" seen 01-table felt_at 01-table 270 700
sleep 2  # the deal animation swallows touches until it ends
click 337 910
sleep 1
click 270 522
must "the calendar is open" seen 02-calendar dimmed_at 02-calendar 20 700
sleep 1

turn 960 540
sleep 2
shot 03-landscape
must "the whole landscape window shows the calendar over the table" \
  dimmed_everywhere 03-landscape 900,60 900,480 60,480 700,270 250,500

turn 540 960
sleep 2
shot 04-upright
must "the whole upright window shows the calendar over the table" \
  dimmed_everywhere 04-upright 20,940 500,940 20,600 500,700 270,80
stop_host "$app" || exit 1
echo "1 passed, 0 failed"
