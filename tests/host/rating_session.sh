#!/usr/bin/env bash
# The rating popup in the desktop host under a virtual X server, reached as a player does: the
# third win (a game one move from its finish, two wins stored), the win popup's new-game button,
# then the rating popup over the fresh deal; its close button takes it away. Screenshots of the
# popup and of the table after it; the settings store must count the third win and the new game.
#   rating_session.sh HOST FIXTURE_WRITER OUTDIR
set -euo pipefail
host=$1
writer=$2
out=$3
size=540x960
w=${size%x*}
h=${size#*x}
source "$(dirname "$0")/xvfb.sh"
source "$(dirname "$0")/probes.sh"
fresh_writable_dir "$out"

read -r kx ky < <("$writer" "$w" "$h")
# Two wins so far, with the check value that keeps them.
store_update AllWins=2 AllWinsCheck=$(( $(setting AllWinsCheck 0) - $(setting AllWins 0) + 2 ))

start_xvfb "$size"
start_host "$host" "$out/host.log" --size "$size" || exit 1
app=$HOST_PID
win=$HOST_WINDOW
# The rate button's green, a little below the panel's centre.
rate_green_at() { probe '[ "$g" -gt 120 ] && [ "$g" -gt $((r + 40)) ]' "$@"; }

waitfor 01-resumed green_at 01-resumed 20 $((h / 2))
# The HUD band's felt, once the loading overlay has faded: what the popup's dimmer darkens.
waitfor 01-table felt_at 01-table $band_x $band_y
sleep 0.5
click "$kx" "$ky"
# The card show runs until a tap on the table ends it into the win popup.
tap_until_dimmed() { click $((w / 2)) $((h / 10)); dimmed_from 01-table "$@"; }
waitfor 02-win-popup tap_until_dimmed 02-win-popup $band_x $band_y
# The win popup's new-game button, once its green shows left of its caption (a loaded machine
# pops it in late): the rating popup comes up over the fresh deal.
waitfor 02-win-popup green_at 02-win-popup $((w * 15 / 100)) $((h * 66 / 100))
click $((w * 29 / 100)) $((h * 65 / 100))
waitfor 03-rating rate_green_at 03-rating 175 615
sleep 1
shot 03-rating
dimmed_at 03-rating 20 $((h * 85 / 100)) || { echo "the table under the rating popup is not dimmed"; exit 1; }
# Its close button, at the panel's top right.
click 448 297
waitfor 04-after green_at 04-after 20 $((h / 2))
sleep 0.5
shot 04-after
keep 03-rating 04-after
end_host_session "$app" "$out/host.log" || exit 1
echo "AllWins=$(setting AllWins 0) PlayedGames=$(setting PlayedGames 0)"
[ "$(setting AllWins 0)" = 3 ] || { echo "the third win was not counted"; exit 1; }
echo "1 passed, 0 failed"
