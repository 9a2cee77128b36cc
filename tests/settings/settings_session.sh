#!/usr/bin/env bash
# The settings screen played in the desktop host under a virtual X server: the player opens
# it with the mouse from the bar's settings button, switches the Lefty row, scrolls the page
# and closes it. The settings store must show the row switched (a missed click fails), and
# pixel probes check that the panel opened and closed. Screenshots of the page scrolled in
# portrait and landscape stay in OUTDIR.
#   settings_session.sh HOST OUTDIR
set -euo pipefail
host=$1
out=$2
source "$(dirname "$0")/../host/xvfb.sh"
source "$(dirname "$0")/../host/probes.sh"
fresh_writable_dir "$out"
start_xvfb 1280x1024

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

# Portrait: the settings button at the bar's left end; the panel covers the table's left.
start_host "$host" "$out/host.log" --size 540x960 || exit 1
app=$HOST_PID
win=$HOST_WINDOW
waitfor 01-table green_at 01-table 100 480
sleep 0.5
click 42 918
waitfor 02-settings not_green_at 02-settings 100 480
sleep 0.6
shot 02-settings
click 312 691  # the Lefty row's switch
sleep 0.5
shot 03-lefty
drag_up 200 800
shot 04-scrolled
click 194 909  # close
waitfor 05-closed green_at 05-closed 100 480
keep 01-table 02-settings 03-lefty 04-scrolled 05-closed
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
PY

# Landscape: the page at its top and scrolled to its end.
start_host "$host" "$out/host-landscape.log" --size 960x540 || exit 1
app=$HOST_PID
win=$HOST_WINDOW
waitfor 11-table-landscape green_at 11-table-landscape 300 400
sleep 0.5
click 915 495  # mirrored: the Lefty row moved the bar buttons
waitfor 12-settings-landscape not_green_at 12-settings-landscape 300 400
sleep 0.6
shot 12-settings-landscape
drag_up 200 450
shot 13-scrolled-landscape
keep 11-table-landscape 12-settings-landscape 13-scrolled-landscape
stop_host "$app" || exit 1
echo "1 passed, 0 failed"
