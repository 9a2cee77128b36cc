#!/usr/bin/env bash
# The desktop host on a long upright window (aspect 2.0 or more), where the main scene lifts
# and shifts the table: the top card of the first column, dragged with the mouse from where
# it is drawn onto the first free cell as drawn, lies in that free cell in the save file at
# depth 1. Screenshots before and after the drag are kept.
#   long_screen_session.sh HOST OUTDIR [WIDTHxHEIGHT]
set -euo pipefail
host=$1
out=$2
size=${3:-540x1140}
w=${size%x*}
h=${size#*x}
here=$(dirname "$0")
source "$here/xvfb.sh"
fresh_writable_dir "$out"
start_xvfb "$((2 * h))x$((2 * h))"
returning_player "$FREECELL_WRITABLE_DIR"

start_host "$host" "$out/host.log" --size "$size" || exit 1
app=$HOST_PID
win=$HOST_WINDOW
source "$here/session_checks.sh"

# Where the long layout draws them at 540 x 1140: the middle of the first column's top card
# (the deal puts seven cards there) and of the rightmost free cell.
first_top=($((w * 6 / 100)) $((h * 37 / 100)))
free_cell=($((w * 94 / 100)) $((h * 13 / 100)))

must "the table is shown" seen 01-dealt felt_at 01-dealt $((w / 2)) $((h * 75 / 100))
must "a fresh deal is stored" stored dealt
sleep 2  # the deal animation swallows touches until it ends
shot 01-dealt
drag "${first_top[@]}" "${free_cell[@]}"
must "the dragged card is stored in a free cell" stored moved
shot 02-moved
stop_host "$app" || exit 1
echo "1 passed, 0 failed"
