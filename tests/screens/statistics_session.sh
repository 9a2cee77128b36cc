#!/usr/bin/env bash
# The statistics screen played in the desktop host under a virtual X server: after a few won
# games (statistics keys written into the settings store as a fixture), the player opens the
# play popup and its statistics button with the mouse, scrolls the page, resets the
# statistics through the delete confirmation and closes the screen. Pixel probes check each
# step on screen and the settings store is checked afterwards; screenshots stay in OUTDIR.
#   statistics_session.sh HOST OUTDIR
set -euo pipefail
host=$1
out=$2
size=540x960
w=${size%x*}
h=${size#*x}
source "$(dirname "$0")/../host/xvfb.sh"
source "$(dirname "$0")/../host/probes.sh"
fresh_writable_dir "$out"
start_xvfb "$size"

# A first launch writes the defaults; the fixture then puts a few won games into the store.
first_launch "$host" "$out/first-launch.log" "$size" || exit 1
store_update AllWins=3 playedGames=5 AllScore=1480 totalTime=1262 totalMoves=512 \
  TwoCardWins=1 playedGamesTwo=2 TwoCardScore=1210 TwoCardTime=318 \
  FourCardWins=2 playedGamesFour=3 FourCardScore=1480 FourCardTime=245 \
  longestSiegesserie=2 Siegesserie=1 tenWinsHints=1 fiveWinsUndo=2 PlayedGames=5 firstAd=test

start_host "$host" "$out/host.log" --size "$size" || exit 1
app=$HOST_PID
win=$HOST_WINDOW
not_blue_at() { ! blue_at "$@"; }

# Window pixels of the screen's parts: the header band, the close and delete buttons (the
# yes button of the confirmation lies where the left half of the delete button was), the page.
header_x=$((w / 2)); header_y=$((h * 257 / 1000))
close_x=$((w * 215 / 1000)); button_y=$((h * 727 / 1000))
delete_x=$((w * 552 / 1000)); yes_x=$((w * 552 / 1000))
page=$((w * 56 / 100))x$((h * 30 / 100))+$((w * 22 / 100))+$((h * 32 / 100))

waitfor 01-table green_at 01-table 20 $((h / 2))
sleep 0.5
# The play button opens the popup; its statistics button opens the screen.
click $((w * 62 / 100)) $((h * 96 / 100))
sleep 0.9
shot 02-play-popup
click $((w / 2)) $((h * 474 / 1000))
waitfor 03-statistics blue_at 03-statistics "$header_x" "$header_y"
sleep 0.5
shot 03-statistics
green_at 03-statistics "$close_x" "$button_y" || { echo "no close button"; exit 1; }
red_at 03-statistics "$delete_x" "$button_y" || { echo "no delete button"; exit 1; }

# A drag up scrolls the page: the page's window changes, the header stays.
xdotool mousemove --window "$win" $((w / 2)) $((h * 60 / 100)) mousedown 1
for step in $(seq 1 12); do
  xdotool mousemove --window "$win" $((w / 2)) $((h * 60 / 100 - step * 22)); sleep 0.03
done
xdotool mouseup 1
sleep 1.5
shot 04-scrolled
moved=$(changed_in 03-statistics 04-scrolled "$page")
kept=$(changed_in 03-statistics 04-scrolled "200x24+$((header_x - 100))+$((header_y - 12))")
echo "page pixels changed by the scroll: $moved, header pixels: $kept"
[ "${moved%%.*}" -gt 2000 ] || { echo "the page did not scroll"; exit 1; }
[ "${kept%%.*}" -lt 50 ] || { echo "the header moved with the page"; exit 1; }

# Delete turns into the yes/no pair; yes erases and brings the delete button back.
click "$delete_x" "$button_y"
waitfor 05-confirmation green_at 05-confirmation "$yes_x" "$button_y"
sleep 0.3
shot 05-confirmation
click "$yes_x" "$button_y"
waitfor 06-erased red_at 06-erased "$yes_x" "$button_y"
sleep 0.3
shot 06-erased
# Close: the table shows again where the header was.
click "$close_x" "$button_y"
waitfor 07-closed not_blue_at 07-closed "$header_x" "$header_y"
sleep 0.8
shot 07-closed
keep 01-table 02-play-popup 03-statistics 04-scrolled 05-confirmation 06-erased 07-closed

end_host_session "$app" "$out/host.log" || exit 1

# The reset zeroed the statistics and kept the rest.
python3 - "$settings" <<'PY'
import plistlib, sys
with open(sys.argv[1], "rb") as f:
    s = plistlib.load(f)
erased = ["AllWins", "playedGames", "AllScore", "totalMoves", "TwoCardWins", "playedGamesTwo", "TwoCardScore",
          "TwoCardTime", "FourCardWins", "playedGamesFour", "FourCardScore", "FourCardTime", "longestSiegesserie",
          "Siegesserie", "tenWinsHints", "fiveWinsUndo"]
kept = {"PlayedGames": 5, "firstAd": "test"}
bad = {k: s.get(k) for k in erased if s.get(k) != 0}
bad.update({k: (s.get(k), v) for k, v in kept.items() if s.get(k) != v})
if bad:
    print("unexpected store after the reset:", bad)
    sys.exit(1)
print("store after the reset: statistics 0, PlayedGames", s.get("PlayedGames"))
PY
echo "1 passed, 0 failed"
