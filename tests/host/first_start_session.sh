#!/usr/bin/env bash
# The welcome popup of a fresh installation played with the mouse in the desktop host under a
# virtual X server: the intro page, OK, the card-face chooser, face 2, "play". Screenshots of
# both pages and of the table afterwards; the settings store must then hold "firstAd" and
# face 2, so a click that misses its button fails the session.
#   first_start_session.sh HOST OUTDIR
set -euo pipefail
host=$1
out=$2
size=540x960  # an "hd" window: design 640 x 1137.8, 0.84375 window pixels a point
source "$(dirname "$0")/xvfb.sh"
fresh_writable_dir "$out"
start_xvfb "$size"
start_host "$host" "$out/host.log" --size "$size" || exit 1
app=$HOST_PID
win=$HOST_WINDOW
source "$(dirname "$0")/probes.sh"

# Intro page: once loading has faded, the felt below the panel is dimmed and OK is blue.
waitfor 01-intro dimmed_felt_at 01-intro 20 800
waitfor 01-intro bright_blue_at 01-intro 215 623
sleep 0.5
shot 01-intro
# OK at (W/2, H/2 - 170) turns the page into the chooser: its OK moves right, help comes left.
click 270 623
waitfor 02-chooser bright_blue_at 02-chooser 374 627
sleep 1
shot 02-chooser
dimmed_felt_at 02-chooser 20 800 || { echo "the chooser is not over a dimmed table"; exit 1; }
# Face 2, the middle one of the lower row, then "play".
click 285 495
sleep 0.5
click 374 627
waitfor 03-table bright_at 03-table 20 800
sleep 0.5
shot 03-table
keep 01-intro 02-chooser 03-table
end_host_session "$app" "$out/host.log" || exit 1
first_ad=$(setting firstAd)
face=$(setting SettingCardFace)
echo "firstAd=$first_ad SettingCardFace=$face"
[ "$first_ad" = test ] || { echo "the popup was not closed for good"; exit 1; }
[ "$face" = 2 ] || { echo "face 2 was not chosen"; exit 1; }
echo "1 passed, 0 failed"
