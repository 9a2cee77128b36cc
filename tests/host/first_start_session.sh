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
mkdir -p "$out"
export FREECELL_WRITABLE_DIR=${FREECELL_WRITABLE_DIR:-$out/writable}
rm -rf "$FREECELL_WRITABLE_DIR"
mkdir -p "$FREECELL_WRITABLE_DIR"
export SDL_AUDIODRIVER=${SDL_AUDIODRIVER:-dummy}
settings=$FREECELL_WRITABLE_DIR/settings.plist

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
# The felt beside the panel: dimmed under the popup, bright green without it.
dimmed_at() { local r g b; read -r r g b <<<"$(channels "$1" "$2" "$3")"; [ "$g" -gt "$r" ] && [ "$g" -lt 70 ]; }
bright_at() { local r g b; read -r r g b <<<"$(channels "$1" "$2" "$3")"; [ "$g" -gt "$r" ] && [ "$g" -gt 90 ]; }
# The blue OK button at its centre.
blue_at() { local r g b; read -r r g b <<<"$(channels "$1" "$2" "$3")"; [ "$b" -gt 150 ] && [ "$b" -gt $((r + 60)) ]; }
click() { xdotool mousemove --window "$win" "$1" "$2"; xdotool click 1; }
setting() { python3 -c 'import plistlib,sys; print(plistlib.load(open(sys.argv[1],"rb")).get(sys.argv[2], ""))' "$settings" "$1"; }

# Intro page: once loading has faded, the felt below the panel is dimmed and OK is blue.
waitfor 01-intro dimmed_at 01-intro 20 800
waitfor 01-intro blue_at 01-intro 215 623
sleep 0.5
shot 01-intro
# OK at (W/2, H/2 - 170) turns the page into the chooser: its OK moves right, help comes left.
click 270 623
waitfor 02-chooser blue_at 02-chooser 374 627
sleep 1
shot 02-chooser
dimmed_at 02-chooser 20 800 || { echo "the chooser is not over a dimmed table"; exit 1; }
# Face 2, the middle one of the lower row, then "play".
click 285 495
sleep 0.5
click 374 627
waitfor 03-table bright_at 03-table 20 800
sleep 0.5
shot 03-table
keep 01-intro 02-chooser 03-table
kill -0 $app 2>/dev/null || { echo "host ended early"; exit 1; }
kill -TERM $app
status=0
wait $app || status=$?
[ "$status" -eq 0 ] || { echo "host exited with $status"; exit 1; }
first_ad=$(setting firstAd)
face=$(setting SettingCardFace)
echo "firstAd=$first_ad SettingCardFace=$face"
[ "$first_ad" = test ] || { echo "the popup was not closed for good"; exit 1; }
[ "$face" = 2 ] || { echo "face 2 was not chosen"; exit 1; }
if grep -Ei "error|cannot|failed|missing" "$out/host.log"; then echo "errors in the host log"; exit 1; fi
echo "1 passed, 0 failed"
