#!/usr/bin/env bash
# The settings screen played in the desktop host under a virtual X server: the player opens
# it with the mouse from the bar's settings button, presses and taps the games-services
# button at the top, switches the Lefty row, scrolls to the end and taps the more-games
# button, then closes it; in landscape the page is scrolled through to the privacy button.
# The settings store must show the key the games-services button sets and the row switched,
# and the desktop's opener the two addresses (a missed click fails); pixel probes check that
# the panel opened and closed and that the pressed button darkened. Screenshots of the whole
# page scrolled through in portrait and landscape stay in OUTDIR.
#   settings_session.sh HOST OUTDIR
set -euo pipefail
host=$1
out=$2
source "$(dirname "$0")/../host/xvfb.sh"
source "$(dirname "$0")/../host/probes.sh"
fresh_writable_dir "$out"
start_xvfb 1280x1024

# The desktop's opener, as the host hands it an address: noted, nothing opened.
opened=$out/opened.txt
rm -f "$opened"
mkdir -p "$out/bin"
cat >"$out/bin/xdg-open" <<OPENER
#!/bin/sh
echo "\$1" >>"$opened"
OPENER
chmod +x "$out/bin/xdg-open"
export PATH=$out/bin:$PATH

first_launch "$host" "$out/first-launch.log" 540x960 || exit 1
store_update firstAd=test
lefty_before=$(setting SettingLeft False)

drag_up() {
  for _ in 1 2 3; do
    xdotool mousemove --window "$win" "$1" "$2" mousedown 1
    for step in $(seq 1 10); do xdotool mousemove --window "$win" "$1" $(($2 - step * 30)); sleep 0.03; done
    xdotool mouseup 1
    sleep 0.6
  done
}
# slow_drag X Y DY: the page pulled up by about DY pixels and let go at rest, so it does not
# glide on.
slow_drag() {
  local x=$1 y=$2 dy=$3 moved=0
  xdotool mousemove --window "$win" "$x" "$y" mousedown 1
  while [ $moved -lt "$dy" ]; do
    moved=$((moved + 10))
    xdotool mousemove --window "$win" "$x" $((y - moved))
    sleep 0.02
  done
  sleep 0.3
  xdotool mousemove --window "$win" "$x" $((y - moved - 1))
  sleep 0.1
  xdotool mousemove --window "$win" "$x" $((y - moved))
  sleep 0.1
  xdotool mouseup 1
  sleep 0.8
}
# darker_at SHOT_PRESSED SHOT X Y: each channel of the pixel is lower in the first shot.
darker_at() {
  local r g b r0 g0 b0
  read -r r g b <<<"$(channels "$1" "$3" "$4")"
  read -r r0 g0 b0 <<<"$(channels "$2" "$3" "$4")"
  [ "$r" -lt "$r0" ] && [ "$g" -lt "$g0" ] && [ "$b" -lt "$b0" ]
}

# Portrait: the settings button at the bar's left end; the panel covers the table's left.
start_host "$host" "$out/host.log" --size 540x960 || exit 1
app=$HOST_PID
win=$HOST_WINDOW
open_settings_from_bar
shot 02-settings
# The games-services button, held down and then let go on it.
xdotool mousemove --window "$win" 86 277 mousedown 1
waitfor 02-games-services-pressed darker_at 02-games-services-pressed 02-settings 70 260 ||
  { echo "the pressed games-services button did not darken"; exit 1; }
xdotool mouseup 1
sleep 0.4
slow_drag 200 800 400
shot 03-grafik
click 312 553  # the Lefty row's switch
sleep 0.5
shot 03-lefty
slow_drag 200 800 600
shot 04-general
drag_up 200 800
drag_up 200 800
drag_up 200 800  # the page stops at its end
sleep 1
shot 05-social-info
click 287 351  # SOCIAL's more-games button
sleep 0.5
click 194 909  # close
waitfor 06-closed green_at 06-closed 100 480
keep 01-table 02-settings 02-games-services-pressed 03-grafik 03-lefty 04-general 05-social-info 06-closed
stop_host "$app" || exit 1

python3 - "$settings" "$lefty_before" <<'PY'
import plistlib, sys
with open(sys.argv[1], "rb") as f:
    s = plistlib.load(f)
before = sys.argv[2] == "True"
if bool(s.get("SettingLeft")) == before:
    print("the Lefty row did not switch: SettingLeft is still", before)
    sys.exit(1)
print("SettingLeft switched from", before, "to", s.get("SettingLeft"))
if s.get("GCLoginShowLeaderboard") is not True:
    print("the games-services button did not set GCLoginShowLeaderboard")
    sys.exit(1)
print("GCLoginShowLeaderboard set")
PY
grep -qx "https://play.google.com/store/apps/developer?id=Qvl+Card+Games" "$opened" ||
  { echo "the more-games button opened no store search: $(cat "$opened" 2>/dev/null)"; exit 1; }
echo "more games opened $(cat "$opened")"

# Landscape: the page scrolled through from its top to its end, where the privacy button is.
start_host "$host" "$out/host-landscape.log" --size 960x540 || exit 1
app=$HOST_PID
win=$HOST_WINDOW
waitfor 11-table-landscape green_at 11-table-landscape 350 380
sleep 0.5
click 915 495  # mirrored: the Lefty row moved the bar buttons
waitfor 12-settings-landscape not_green_at 12-settings-landscape 350 380
sleep 0.6
shot 12-settings-landscape
shots=(12-settings-landscape)
for part in 1 2 3 4 5 6 7; do
  slow_drag 200 450 300
  shot "13-landscape-$part"
  shots+=("13-landscape-$part")
done
drag_up 200 450
drag_up 200 450  # the page stops at its end
sleep 1
shot 14-end-landscape
click 287 311  # INFO's privacy button
sleep 0.5
keep 11-table-landscape "${shots[@]}" 14-end-landscape
stop_host "$app" || exit 1
grep -qx "https://qvl.at/privacy" "$opened" ||
  { echo "the privacy button opened no privacy policy: $(cat "$opened")"; exit 1; }
echo "privacy opened"
echo "1 passed, 0 failed"
