#!/usr/bin/env bash
# The daily-challenge calendar played in the desktop host under a virtual X server. Fixture
# records put the start in the previous month and a completed 1st of this month (won on the
# day) and 25 crowns in the settings store. The player opens the play popup and its daily
# challenge button with the mouse, selects the 1st and plays it; opens the calendar again,
# looks at the card-back rewards, chooses back 4 and closes both. Pixel probes check each
# step on screen; the records and the settings store are checked afterwards; screenshots
# stay in OUTDIR.
#   daily_session.sh HOST OUTDIR
set -euo pipefail
host=$1
out=$2
size=540x960
w=${size%x*}
h=${size#*x}
source "$(dirname "$0")/../host/xvfb.sh"
source "$(dirname "$0")/../host/probes.sh"
fresh_writable_dir "$out"
dir=$FREECELL_WRITABLE_DIR
start_xvfb "$size"

# A first launch writes the defaults; the fixture then writes the records and the crowns.
first_launch "$host" "$out/first-launch.log" "$size" || exit 1
store_update firstAd=test EwigKronen=25 SettingCardBack=1
first_weekday=$(python3 - "$dir" <<'PY'
import datetime, plistlib, sys
d = sys.argv[1] + "/"
today = datetime.date.today()
before = (today.replace(day=1) - datetime.timedelta(days=1)).replace(day=1)
with open(d + "startDay.plist", "wb") as f:
    plistlib.dump({"Array": ["1", str(before.month - 1), str(before.year - 1900)]}, f)
days = [["1", str(today.month), str(today.year), "12"]]
days += [[str(n), str(before.month), str(before.year), "0"] for n in (3, 4)]
with open(d + "challangesComplete.plist", "wb") as f:
    plistlib.dump({"Array": days}, f)
print((today.replace(day=1).weekday() + 1) % 7)  # 0 = Sunday
PY
)

start_host "$host" "$out/host.log" --size "$size" || exit 1
app=$HOST_PID
win=$HOST_WINDOW
purple_at() { probe '[ "$r" -gt 80 ] && [ "$b" -gt 120 ] && [ "$g" -lt $((r - 30)) ]' "$@"; }
dark_at() { probe '[ "$r" -lt 110 ] && [ "$g" -lt 110 ] && [ "$b" -lt 110 ]' "$@"; }
gold_at() { probe '[ "$r" -gt 200 ] && [ "$g" -gt 140 ] && [ "$b" -lt 100 ]' "$@"; }
gone() { ! blue_at "$@"; }

# Window pixels (540 x 960): the play button of the bar, the popup's daily challenge button,
# the calendar's header band, its day cells (column 0-6 from Sunday, first week row), the
# play, reward and close buttons, and the reward grid's tiles and close button.
bar_play_x=$((w * 62 / 100)); bar_play_y=$((h * 96 / 100))
popup_daily_x=$((w / 2)); popup_daily_y=$((h * 544 / 1000))
header_x=$((w * 611 / 1000)); header_y=$((h * 231 / 1000))
cell_x() { echo $((w * (1370 + 452 * $1) / 5400)); }
cell_y=$((h * 338 / 1000))
play_x=$((w / 2)); play_y=$((h * 654 / 1000))
reward_x=$((w / 3)); close_x=$((w * 2 / 3)); bottom_y=$((h * 748 / 1000))
tile_x() { echo $((w * (1600 + 1095 * $1) / 5400)); }
tile_y() { echo $((h * (3750 + 1230 * $1) / 10000)); }
grid_close_y=$((h * 735 / 1000))
day1_x=$(cell_x "$first_weekday")

open_calendar() {
  click "$bar_play_x" "$bar_play_y"
  sleep 0.9
  click "$popup_daily_x" "$popup_daily_y"
  waitfor "$1" blue_at "$1" "$header_x" "$header_y"
  sleep 0.5
  shot "$1"
}

waitfor 01-table green_at 01-table 20 $((h / 2))
sleep 0.5
open_calendar 02-calendar
# The 1st wears a crown on a completed (green) cell; the play button is there.
green_at 02-calendar $((day1_x - 19)) "$cell_y" || { echo "no completed cell on the 1st"; exit 1; }
gold_at 02-calendar "$day1_x" $((cell_y - 12)) || { echo "no crown on the 1st"; exit 1; }
blue_at 02-calendar "$play_x" "$play_y" || { echo "no play button"; exit 1; }

# The 1st is selected and played: the calendar closes and the daily game starts.
click "$day1_x" "$cell_y"
sleep 0.5
click "$play_x" "$play_y"
waitfor 03-daily-game gone 03-daily-game "$header_x" "$header_y"
python3 - "$dir/selectedDate.plist" <<'PY' || exit 1
import datetime, plistlib, sys
with open(sys.argv[1], "rb") as f:
    a = plistlib.load(f)["Array"]
t = datetime.date.today()
if a[:3] != ["1", str(t.month), str(t.year)] or a[4] != str(t.replace(day=1).timetuple().tm_yday):
    print("selectedDate holds", a); sys.exit(1)
print("selectedDate after play:", a)
PY
sleep 1.5

# The reward grid: backs 1-5 unlocked with 25 crowns, 6-9 greyed.
open_calendar 04-calendar-again
click "$reward_x" "$bottom_y"
sleep 1
shot 05-rewards
purple_at 05-rewards "$(tile_x 1)" "$(tile_y 0)" || { echo "back 4 does not show"; exit 1; }
dark_at 05-rewards "$(tile_x 2)" "$(tile_y 0)" || { echo "back 7 is not greyed"; exit 1; }
not_green_at 05-rewards "$reward_x" "$bottom_y" || { echo "the calendar still shows under the grid"; exit 1; }
click "$(tile_x 1)" "$(tile_y 0)"
sleep 0.5
click "$w" "$grid_close_y" || true  # beside every button: the backdrop swallows it
click $((w / 2)) "$grid_close_y"
waitfor 06-calendar-back green_at 06-calendar-back "$reward_x" "$bottom_y"
click "$close_x" "$bottom_y"
waitfor 07-closed gone 07-closed "$header_x" "$header_y"
sleep 0.8
shot 07-closed
keep 01-table 02-calendar 03-daily-game 04-calendar-again 05-rewards 06-calendar-back 07-closed

end_host_session "$app" "$out/host.log" || exit 1

python3 - "$settings" <<'PY'
import datetime, plistlib, sys
with open(sys.argv[1], "rb") as f:
    s = plistlib.load(f)
kind = 2 if datetime.date.today().day == 1 else 1
want = {"SettingCardBack": 4, "dailyChallengeRunde": kind, "EwigKronen": 25}
bad = {k: (s.get(k), v) for k, v in want.items() if s.get(k) != v}
if bad:
    print("unexpected store:", bad); sys.exit(1)
print("store:", {k: s.get(k) for k in want})
PY
echo "1 passed, 0 failed"
