# Sourced by the host tests. start_xvfb WIDTHxHEIGHT starts a virtual X server on a display
# number it picks itself (so tests running side by side never collide), waits until it takes a
# client, exports DISPLAY and stops the server when the script exits. A server that ends or
# takes no client within 10 s is started again, up to three times.
start_xvfb() {
  local screen=$1 attempt
  for attempt in 1 2 3; do
    start_xvfb_once "$screen" && return 0
    kill $XVFB_PID 2>/dev/null || true
    echo "Xvfb on ${DISPLAY:-no display} takes no client (attempt $attempt)"
  done
  return 1
}

start_xvfb_once() {
  local screen=$1 fifo n
  fifo=$(mktemp -u)
  mkfifo "$fifo"
  Xvfb -displayfd 3 -screen 0 "${screen}x24" -nolisten tcp -noreset 3>"$fifo" >/dev/null 2>&1 &
  XVFB_PID=$!
  trap 'kill $XVFB_PID 2>/dev/null || true' EXIT
  if ! read -r -t 20 n <"$fifo"; then
    rm -f "$fifo"
    echo "Xvfb did not start"
    return 1
  fi
  rm -f "$fifo"
  export DISPLAY=:$n
  for _ in $(seq 100); do
    xdotool getdisplaygeometry >/dev/null 2>&1 && return 0
    kill -0 $XVFB_PID 2>/dev/null || return 1
    sleep 0.1
  done
  return 1
}

# start_host HOST LOG ARGS... starts the host in the background with its output in LOG and
# waits for its window: HOST_PID and HOST_WINDOW are set (xdotool finds the window). A host that
# ends at once finding no display (it then has written nothing) is started again, up to three
# times: on a loaded machine the X connection of a just-started server now and then fails.
start_host() {
  local host=$1 log=$2 attempt
  shift 2
  for attempt in 1 2 3; do
    start_host_once "$host" "$log" "$@" && return 0
    kill -0 $HOST_PID 2>/dev/null && break
    grep -q "no display can be reached" "$log" || break
    echo "the host found no display on $DISPLAY (attempt $attempt)"
  done
  echo "no host window on $DISPLAY; the host's log ends:"
  tail -5 "$log"
  return 1
}

start_host_once() {
  local host=$1 log=$2
  shift 2
  "$host" "$@" >"$log" 2>&1 &
  HOST_PID=$!
  HOST_WINDOW=""
  # Up to 30 s: a machine busy with other tests maps the window late.
  for _ in $(seq 300); do
    HOST_WINDOW=$(xdotool search --pid $HOST_PID 2>/dev/null | head -1) && [ -n "$HOST_WINDOW" ] && return 0
    kill -0 $HOST_PID 2>/dev/null || return 1
    sleep 0.1
  done
  return 1
}

# returning_player DIR writes a settings store into the writable directory DIR as a player
# leaves it who has closed the welcome popup once, so the host starts on the bare table.
returning_player() {
  cat >"$1/settings.plist" <<'PLIST'
<?xml version="1.0" encoding="UTF-8"?>
<plist version="1.0"><dict><key>firstAd</key><string>test</string></dict></plist>
PLIST
}

# fresh_writable_dir OUT makes the output folder OUT and an empty writable directory (OUT/writable
# unless FREECELL_WRITABLE_DIR names another), keeps the audio silent, and sets settings to the
# settings store's path.
fresh_writable_dir() {
  mkdir -p "$1"
  export FREECELL_WRITABLE_DIR=${FREECELL_WRITABLE_DIR:-$1/writable}
  rm -rf "$FREECELL_WRITABLE_DIR"
  mkdir -p "$FREECELL_WRITABLE_DIR"
  export SDL_AUDIODRIVER=${SDL_AUDIODRIVER:-dummy}
  settings=$FREECELL_WRITABLE_DIR/settings.plist
}

# first_launch HOST LOG WIDTHxHEIGHT: a short first start that writes the settings defaults.
first_launch() {
  "$1" --size "$3" --quit-after-frames 120 >"$2" 2>&1
  [ -s "$settings" ] || { echo "the first launch left no settings store"; return 1; }
}

# store_update KEY=VALUE... writes the keys into the settings store (made when missing); a
# VALUE that reads as JSON (a number, true, false) is stored as that, any other as a string.
store_update() {
  python3 - "$settings" "$@" <<'PY'
import json, os, plistlib, sys
path = sys.argv[1]
s = {}
if os.path.exists(path):
    with open(path, "rb") as f:
        s = plistlib.load(f)
for pair in sys.argv[2:]:
    key, value = pair.split("=", 1)
    try:
        s[key] = json.loads(value)
    except ValueError:
        s[key] = value
with open(path, "wb") as f:
    plistlib.dump(s, f)
PY
}
