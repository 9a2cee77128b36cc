#!/usr/bin/env bash
# A game won in the desktop host under a virtual X server: a fixture one move from the
# automatic finish is written into the writable directory, the host resumes it, a click on
# the last free king finishes it, and screenshots show the table, the win effect and the win
# popup. Afterwards the statistics in the settings store and the records on disk are checked.
#   win_session.sh HOST FIXTURE_WRITER OUTDIR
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
[ -s "$FREECELL_WRITABLE_DIR/kartendata.data" ] || { echo "no fixture save file"; exit 1; }
echo "king of clubs at $kx,$ky"

display=""
for n in $(seq 191 240); do
  if [ ! -e /tmp/.X11-unix/X$n ] && [ ! -e /tmp/.X$n-lock ]; then display=:$n; break; fi
done
[ -n "$display" ] || { echo "no free X display"; exit 1; }
Xvfb "$display" -screen 0 ${size}x24 -nolisten tcp >/dev/null 2>&1 &
xvfb=$!
trap 'kill $xvfb 2>/dev/null || true' EXIT
for _ in $(seq 50); do [ -e /tmp/.X11-unix/X${display#:} ] && break; sleep 0.1; done
export DISPLAY=$display

"$host" --size "$size" >"$out/host.log" 2>&1 &
app=$!
win=""
for _ in $(seq 50); do
  win=$(xdotool search --pid $app 2>/dev/null | head -1) && [ -n "$win" ] && break
  sleep 0.1
done
[ -n "$win" ] || { echo "no host window"; exit 1; }
shot() { import -window "$win" "$out/$1.png"; }
# The red, green and blue of one pixel, 0-255.
channels() { convert "$out/$1.png" -format "%[fx:int(255*p{$2,$3}.r)] %[fx:int(255*p{$2,$3}.g)] %[fx:int(255*p{$2,$3}.b)]" info:; }

sleep 3.5
shot 01-resumed
xdotool mousemove --window "$win" "$kx" "$ky"
xdotool click 1
# The finish polls after 1 s and flies the two other kings home in about 1.3 s; the effect
# then stays 2.9 s before the popup comes.
sleep 3.2
shot 02-win-effect
sleep 3.8
shot 03-win-popup
kill -0 $app 2>/dev/null || { echo "host ended early"; exit 1; }
kill -TERM $app
status=0
wait $app || status=$?
[ "$status" -eq 0 ] || { echo "host exited with $status"; exit 1; }
if grep -Ei "error|cannot|failed|missing" "$out/host.log"; then echo "errors in the host log"; exit 1; fi

# The table shows green felt; the popup's dimmer darkens the whole window.
read -r r g b <<<"$(channels 01-resumed 20 $((h / 2)))"
echo "felt before the win: $r $g $b"
[ "$g" -gt "$r" ] && [ "$g" -gt "$b" ] || { echo "no table before the win"; exit 1; }
read -r r2 g2 b2 <<<"$(channels 03-win-popup 20 $((h / 2)))"
echo "felt under the popup: $r2 $g2 $b2"
[ "$g2" -lt "$((g * 3 / 4))" ] || { echo "the win popup's dimmer is not shown"; exit 1; }
# The effect is drawn over the window's centre.
[ "$(channels 02-win-effect $((w / 2)) $((h / 2)))" != "$(channels 01-resumed $((w / 2)) $((h / 2)))" ] ||
  { echo "no win effect at the centre"; exit 1; }

# The won game's save file is gone and its statistics were committed.
[ ! -e "$FREECELL_WRITABLE_DIR/kartendata.data" ] || { echo "the won game's save file is still there"; exit 1; }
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
