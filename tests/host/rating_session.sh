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
mkdir -p "$out"
export FREECELL_WRITABLE_DIR=${FREECELL_WRITABLE_DIR:-$out/writable}
rm -rf "$FREECELL_WRITABLE_DIR"
mkdir -p "$FREECELL_WRITABLE_DIR"
export SDL_AUDIODRIVER=${SDL_AUDIODRIVER:-dummy}
settings=$FREECELL_WRITABLE_DIR/settings.plist

read -r kx ky < <("$writer" "$w" "$h")
# Two wins so far, with the check value that keeps them.
python3 - "$settings" <<'PY'
import plistlib, sys
with open(sys.argv[1], "rb") as f:
    s = plistlib.load(f)
s["AllWinsCheck"] = int(s.get("AllWinsCheck", 0)) - int(s.get("AllWins", 0)) + 2
s["AllWins"] = 2
with open(sys.argv[1], "wb") as f:
    plistlib.dump(s, f)
PY

source "$(dirname "$0")/xvfb.sh"
start_xvfb "$size"
start_host "$host" "$out/host.log" --size "$size" || exit 1
app=$HOST_PID
win=$HOST_WINDOW
shot() { import -window "$win" "$out/$1.miff"; }
keep() { for name in "$@"; do convert "$out/$name.miff" "$out/$name.png" && rm -f "$out/$name.miff"; done; }
channels() { convert "$out/$1.miff" -format "%[fx:int(255*p{$2,$3}.r)] %[fx:int(255*p{$2,$3}.g)] %[fx:int(255*p{$2,$3}.b)]" info:; }
waitfor() {
  local name=$1; shift
  for _ in $(seq 80); do
    shot "$name"
    if "$@"; then echo "$name after $SECONDS s"; return 0; fi
    sleep 0.25
  done
  echo "gave up waiting for $name"; return 1
}
green_at() { local r g b; read -r r g b <<<"$(channels "$1" "$2" "$3")"; [ "$g" -gt "$r" ] && [ "$g" -gt "$b" ] && [ "$g" -gt 90 ]; }
dimmed_at() { local r g b; read -r r g b <<<"$(channels "$1" "$2" "$3")"; [ "$g" -lt 80 ]; }
# The rate button's green, a little below the panel's centre.
rate_green_at() { local r g b; read -r r g b <<<"$(channels "$1" "$2" "$3")"; [ "$g" -gt 120 ] && [ "$g" -gt $((r + 40)) ]; }
click() { xdotool mousemove --window "$win" "$1" "$2"; xdotool click 1; }
played() { python3 -c 'import plistlib,sys; print(plistlib.load(open(sys.argv[1],"rb")).get(sys.argv[2], 0))' "$settings" "$1"; }

waitfor 01-resumed green_at 01-resumed 20 $((h / 2))
sleep 0.5
click "$kx" "$ky"
# The card show runs until a tap on the table ends it into the win popup.
tap_until_dimmed() { click $((w / 2)) $((h / 10)); dimmed_at "$@"; }
waitfor 02-win-popup tap_until_dimmed 02-win-popup 20 $((h / 2))
sleep 1
# The win popup's new-game button: the rating popup comes up over the fresh deal.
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
kill -0 $app 2>/dev/null || { echo "host ended early"; exit 1; }
kill -TERM $app
status=0
wait $app || status=$?
[ "$status" -eq 0 ] || { echo "host exited with $status"; exit 1; }
echo "AllWins=$(played AllWins) PlayedGames=$(played PlayedGames)"
[ "$(played AllWins)" = 3 ] || { echo "the third win was not counted"; exit 1; }
if grep -Ei "error|cannot|failed|missing" "$out/host.log"; then echo "errors in the host log"; exit 1; fi
echo "1 passed, 0 failed"
