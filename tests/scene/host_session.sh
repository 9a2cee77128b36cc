#!/usr/bin/env bash
# A scripted session with the desktop host under a virtual X server, checked by what a player
# sees: after each step the settings store and the save file (session_state.py) or pixel
# probes of the window show its outcome. The play popup opens and closes; a card of the first
# column goes to a free cell (depth 1), an undo takes it back (depth 0), a second move is
# undone by a replay from the popup (the same deal, no moves counted), and the window turned
# to landscape shows the table laid out for it. Screenshots of each step are kept; an error
# line in the host's log fails the session too.
#   host_session.sh HOST OUTDIR [WIDTHxHEIGHT]
set -euo pipefail
host=$1
out=$2
size=${3:-540x960}
w=${size%x*}
h=${size#*x}
here=$(dirname "$0")
source "$here/../host/xvfb.sh"
fresh_writable_dir "$out"
start_xvfb "$((2 * h))x$((2 * h))"
returning_player "$FREECELL_WRITABLE_DIR"

start_host "$host" "$out/host.log" --size "$size" || exit 1
app=$HOST_PID
win=$HOST_WINDOW
source "$here/../host/session_checks.sh"
click() { to "$1" "$2"; xdotool click 1; sleep "${3:-0.4}"; }
popup_at() { ! felt_at "$@"; }
# The share of near-white pixels in the rectangle from (x0, y0) to (x1, y1) is above a half.
white_in() {
  local share
  share=$(convert "$out/$1.png" -crop "$(($4 - $2))x$(($5 - $3))+$2+$3" +repage \
    -fx "r > 0.8 && g > 0.8 && b > 0.8 ? 1 : 0" -format "%[fx:mean]" info:)
  echo "white share $share"
  awk -v s="$share" 'BEGIN { exit !(s > 0.5) }'
}

play=($((w * 62 / 100)) $((h * 96 / 100)))
undo=($((w * 93 / 100)) $((h * 96 / 100)))
replay=($((w / 2)) $((h * 40 / 100)))
first_column=($((w * 6 / 100)) $((h * 36 / 100)))
free_cell=($((w * 56 / 100)) $((h * 8 / 100)))
below_columns=($((w / 2)) $((h * 75 / 100)))

# The overlay lights a progress sprite per stage; by 0.9 s most have run.
sleep 0.9
shot 01-loading
must "the table is dealt" seen 02-dealt felt_at 02-dealt "${below_columns[@]}"
must "a fresh deal is stored" stored dealt
# The play button opens the popup over the table; a second press closes it.
click "${play[@]}" 0.8
must "the play popup opens" seen 03-play-popup popup_at 03-play-popup "${below_columns[@]}"
click "${play[@]}" 0.8
must "the play popup closes" seen 03-popup-closed felt_at 03-popup-closed "${below_columns[@]}"
# The table takes touches again once the popup's closing slide has ended, which a loaded
# machine draws late.
sleep 1.5
# A card of the first column to a free cell, then back by undo.
drag "${first_column[@]}" "${free_cell[@]}"
must "the move is stored" stored moved
shot 04-moved
click "${undo[@]}" 0.8
must "the undo is stored" stored undone
shot 05-undone
# The same move again, then a replay from the popup deals the game afresh.
drag "${first_column[@]}" "${free_cell[@]}"
must "the second move is stored" stored moved
click "${play[@]}" 0.8
click "${replay[@]}" 2.5
must "the replay is stored" stored replayed
shot 06-replayed
# The window turns to landscape (h x w): the face of the first column's last card shows
# between the left side row and the middle, where the portrait table stretched into the
# window would show felt, and the felt shows below the columns.
xdotool windowsize --sync "$win" "$h" "$w" 2>/dev/null || xdotool windowsize "$win" "$h" "$w"
must "the table is laid out for landscape" seen 07-landscape white_in 07-landscape \
  $((h * 20 / 100)) $((w * 40 / 100)) $((h * 26 / 100)) $((w * 53 / 100))
must "the felt shows below the landscape columns" felt_at 07-landscape $((h / 2)) $((w * 70 / 100))
end_host_session "$app" "$out/host.log" || exit 1
echo "1 passed, 0 failed"
