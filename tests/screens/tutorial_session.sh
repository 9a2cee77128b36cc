#!/usr/bin/env bash
# The tutorial played with the mouse in the desktop host under a virtual X server, reached
# where a player first meets it: on a fresh installation the welcome popup's OK turns it into
# the card-face chooser, whose help button opens the tutorial. The player scrolls the page
# down to its end and closes it with the X button, back on the chooser, whose "play" button
# must then work again. Pixel probes check every step (a click that misses fails the
# session), the settings store is checked afterwards, and the screenshots of the first and
# the last page stay in OUTDIR.
#   tutorial_session.sh HOST OUTDIR
set -euo pipefail
host=$1
out=$2
size=540x960  # an "hd" window: design 640 x 1137.8, 0.84375 window pixels a point
w=${size%x*}
h=${size#*x}
source "$(dirname "$0")/../host/xvfb.sh"
source "$(dirname "$0")/../host/probes.sh"
fresh_writable_dir "$out"
start_xvfb "$size"
start_host "$host" "$out/host.log" --size "$size" || exit 1
app=$HOST_PID
win=$HOST_WINDOW
# The tutorial's backdrop: the grey (201, 201, 201).
grey_at() { probe '[ "$r" -ge 195 ] && [ "$r" -le 207 ] && [ "$g" -ge 195 ] && [ "$g" -le 207 ] && [ "$b" -ge 195 ] && [ "$b" -le 207 ]' "$@"; }
not_grey_at() { ! grey_at "$@"; }

ok_x=374; help_x=100; button_y=640   # the chooser's buttons at (W/2 -+ 62K, H/2 - 88K), beside their captions
close_x=18; close_y=30             # the X button at (18h, H - 18h), left of its cross
corner_x=$((w - 6)); corner_y=$((h - 6))
page=$((w - 40))x$((h - 80))+20+60

# Intro page, then OK: the chooser with its blue OK and red help button.
waitfor 01-intro dimmed_felt_at 01-intro 20 800
waitfor 01-intro bright_blue_at 01-intro 215 623
sleep 0.5
click 270 623
waitfor 02-chooser bright_blue_at 02-chooser "$ok_x" "$button_y"
sleep 1
shot 02-chooser
red_at 02-chooser "$help_x" "$button_y" || { echo "no help button on the chooser"; exit 1; }

# Help opens the tutorial over everything: grey to the window's corners, the red X top left.
click "$help_x" "$button_y"
waitfor 03-tutorial-first grey_at 03-tutorial-first "$corner_x" "$corner_y"
sleep 1
shot 03-tutorial-first
for probe in "6 $corner_y" "$corner_x 6" "$((w / 2)) $corner_y"; do
  grey_at 03-tutorial-first $probe || { echo "the backdrop leaves $probe uncovered"; exit 1; }
done
red_at 03-tutorial-first "$close_x" "$close_y" || { echo "no close button"; exit 1; }

# Drags up scroll the page until it moves no further: the last page.
previous=03-tutorial-first
for n in $(seq 1 12); do
  xdotool mousemove --window "$win" $((w / 2)) $((h * 85 / 100)) mousedown 1
  for step in $(seq 1 10); do
    xdotool mousemove --window "$win" $((w / 2)) $((h * 85 / 100 - step * 60)); sleep 0.02
  done
  xdotool mouseup 1
  sleep 1.2
  name=$(printf "04-scroll-%02d" "$n")
  shot "$name"
  moved=$(changed_in "$previous" "$name" "$page")
  echo "drag $n: page pixels changed $moved"
  if [ "${moved%%.*}" -lt 50 ]; then break; fi
  [ "$previous" = 03-tutorial-first ] || rm -f "$out/$previous.miff"
  previous=$name
done
[ "$previous" != 03-tutorial-first ] || { echo "the page did not scroll"; exit 1; }
[ "${moved%%.*}" -lt 50 ] || { echo "the page never came to its end"; exit 1; }
mv "$out/$previous.miff" "$out/05-tutorial-last.miff"
rm -f "$out"/04-scroll-*.miff
grey_at 05-tutorial-last "$corner_x" "$corner_y" || { echo "the backdrop moved with the page"; exit 1; }
red_at 05-tutorial-last "$close_x" "$close_y" || { echo "the close button moved with the page"; exit 1; }
far=$(changed_in 03-tutorial-first 05-tutorial-last "$page")
[ "${far%%.*}" -gt 5000 ] || { echo "the last page looks like the first"; exit 1; }

# The X button closes it, back on the chooser, whose "play" now closes the popup for good.
click "$close_x" "$close_y"
waitfor 06-chooser-again not_grey_at 06-chooser-again "$corner_x" "$corner_y"
sleep 0.5
shot 06-chooser-again
bright_blue_at 06-chooser-again "$ok_x" "$button_y" || { echo "the chooser did not come back"; exit 1; }
click "$ok_x" "$button_y"
waitfor 07-table bright_at 07-table 20 800
keep 01-intro 02-chooser 03-tutorial-first 05-tutorial-last 06-chooser-again 07-table

end_host_session "$app" "$out/host.log" || exit 1
first_ad=$(setting firstAd)
echo "firstAd=$first_ad"
[ "$first_ad" = test ] || { echo "the chooser's play button did not close the popup"; exit 1; }
echo "1 passed, 0 failed"
