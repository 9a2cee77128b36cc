#!/usr/bin/env bash
# A game won in the desktop host under a virtual X server: a fixture one move from the
# automatic finish is written into the writable directory, the host resumes it, a click on
# the last free king finishes it, and screenshots show the table, the card show of the first
# win (cards bouncing over the empty table once the last card has landed), the win effect a
# tap brings, the win popup and the next deal its new-game button starts. The statistics in the settings store
# and the save file on disk are checked along the way.
#   win_session.sh HOST FIXTURE_WRITER OUTDIR
set -euo pipefail
host=$1
writer=$2
out=$3
size=540x960
w=${size%x*}
h=${size#*x}
source "$(dirname "$0")/xvfb.sh"
fresh_writable_dir "$out"

{ read -r kx ky; read -r hx hy dx dy; } < <("$writer" "$w" "$h")
[ -s "$FREECELL_WRITABLE_DIR/kartendata.data" ] || { echo "no fixture save file"; exit 1; }
echo "king of clubs at $kx,$ky"

start_xvfb "$size"

start_host "$host" "$out/host.log" --size "$size" || exit 1
app=$HOST_PID
win=$HOST_WINDOW
source "$(dirname "$0")/probes.sh"
# More than 2000 pixels of the lower table (between 50 % and 85 % of the height) differ
# between two screenshots: cards fly where only felt was.
lower_table_changed() {
  local n crop="${w}x$((h * 35 / 100))+0+$((h / 2))"
  convert "$out/$1.miff" -crop "$crop" +repage "$out/lower-a.miff"
  convert "$out/$2.miff" -crop "$crop" +repage "$out/lower-b.miff"
  n=$(compare -metric AE -fuzz 10% "$out/lower-a.miff" "$out/lower-b.miff" null: 2>&1 || true)
  rm -f "$out/lower-a.miff" "$out/lower-b.miff"
  [ "${n%%.*}" -gt 2000 ]
}
both_kings_gone() { differs_at "$1" 01-resumed "$hx" "$hy" && differs_at "$1" 01-resumed "$dx" "$dy"; }

# Loading has finished once the felt shows beside the columns.
waitfor 01-resumed green_at 01-resumed 20 $((h / 2))
sleep 0.5
shot 01-resumed
# The HUD band's felt, once the loading overlay has faded: what the popup's dimmer darkens.
waitfor 01-table felt_at 01-table $band_x $band_y
click "$kx" "$ky"
# The finish polls after 1 s and flies the two other kings home; once both have left their
# columns the last one lands 0.2 s later and the table is empty felt below the foundations.
waitfor 02-kings-gone both_kings_gone 02-kings-gone
sleep 0.5
shot 02-landed
# The first win's show gathers the cards at the top and then bounces images of them over
# the empty lower table.
waitfor 02-show lower_table_changed 02-show 02-landed
sleep 2
shot 02-show
# The show of the first win lasts 1000 s: only a tap ends it, into the win effect over the
# centre, and 2.9 s later the popup's dimmer darkens the window.
if dimmed_from 01-table 02-show $band_x $band_y; then echo "the popup came without a tap"; exit 1; fi
click 20 $((h * 3 / 4))
sleep 0.6
shot 02-win-effect
# A loaded machine can take the tap before the show does: tap again (on the table's top, away
# from the popup's buttons) every 4 s until the popup's dimmer shows.
tries=0
dimmed_or_tap_again() {
  dimmed_from 01-table "$@" && return 0
  tries=$((tries + 1))
  if [ $((tries % 16)) -eq 0 ]; then click $((w / 2)) $((h / 10)); fi
  return 1
}
waitfor 03-win-popup dimmed_or_tap_again 03-win-popup $band_x $band_y
# Its buttons pop in after the dimmer (the green of the new-game button left of its caption);
# a loaded machine shows them late.
waitfor 03-win-popup green_at 03-win-popup $((w * 15 / 100)) $((h * 66 / 100))
[ ! -e "$FREECELL_WRITABLE_DIR/kartendata.data" ] || { echo "the won game's save file is still there"; exit 1; }
# The popup's new-game button deals the next game: the dimmer goes and a new save file comes.
click $((w * 29 / 100)) $((h * 65 / 100))
waitfor 04-next-deal green_at 04-next-deal 20 $((h / 2))
sleep 1.5
shot 04-next-deal
[ -s "$FREECELL_WRITABLE_DIR/kartendata.data" ] || { echo "no save file of the next deal"; exit 1; }
# The next deal is a fresh game on disk: depth 0, the 52 cards in the eight columns.
python3 "$(dirname "$0")/session_state.py" "$FREECELL_WRITABLE_DIR" "$out/next-deal.json" dealt ||
  { echo "the next deal is not a fresh game"; exit 1; }
keep 01-resumed 02-landed 02-show 02-win-effect 03-win-popup 04-next-deal
end_host_session "$app" "$out/host.log" || exit 1

# The won game's statistics were committed; leaving a won game keeps the streak.
python3 - "$settings" <<'EOF'
import plistlib, sys
with open(sys.argv[1], "rb") as f:
    s = plistlib.load(f)
expected = {"AllWins": 1, "FourCardWins": 1, "allWinsAchievements": 1, "firstWinOneSuit": 1,
            "Siegesserie": 5, "longestSiegesserie": 5, "lastMoves": 0, "lastPoints": 0}
# ("lastTime" is stored again when the app goes to the background at exit; the counters come
# back only with a resumed save file, which the win removed.)
bad = {k: (s.get(k), v) for k, v in expected.items() if s.get(k) != v}
guarded = ["OneCardWins", "TwoCardWins", "FourCardWins", "AllWins", "OneCardScore", "TwoCardScore",
           "OneCardTime", "TwoCardTime", "FourCardTime", "AllScore", "FourCardScore"]
check = sum(int(s.get(k, 0)) for k in guarded) & 0xFFFFFFFF
if s.get("AllWinsCheck") != check:
    bad["AllWinsCheck"] = (s.get("AllWinsCheck"), check)
if s.get("FourCardScore") != s.get("AllScore") or not s.get("FourCardScore"):
    bad["FourCardScore"] = (s.get("FourCardScore"), s.get("AllScore"))
if bad:
    print("unexpected statistics:", bad)
    sys.exit(1)
print("statistics:", {k: s.get(k) for k in sorted(expected) + ["AllScore", "FourCardTime", "AllWinsCheck"]})
EOF
echo "1 passed, 0 failed"
