# Sourced by the host tests. start_xvfb WIDTHxHEIGHT starts a virtual X server on a display
# number it picks itself (so tests running side by side never collide), exports DISPLAY and
# stops the server when the script exits.
start_xvfb() {
  local screen=$1 fifo n
  fifo=$(mktemp -u)
  mkfifo "$fifo"
  Xvfb -displayfd 3 -screen 0 "${screen}x24" -nolisten tcp 3>"$fifo" >/dev/null 2>&1 &
  XVFB_PID=$!
  trap 'kill $XVFB_PID 2>/dev/null || true' EXIT
  if ! read -r -t 20 n <"$fifo"; then
    rm -f "$fifo"
    echo "Xvfb did not start"
    return 1
  fi
  rm -f "$fifo"
  export DISPLAY=:$n
}

# start_host HOST LOG ARGS... starts the host in the background with its output in LOG and
# waits for its window: HOST_PID and HOST_WINDOW are set (xdotool finds the window).
start_host() {
  local host=$1 log=$2
  shift 2
  "$host" "$@" >"$log" 2>&1 &
  HOST_PID=$!
  HOST_WINDOW=""
  # Up to 30 s: a machine busy with other tests maps the window late.
  for _ in $(seq 300); do
    HOST_WINDOW=$(xdotool search --pid $HOST_PID 2>/dev/null | head -1) && [ -n "$HOST_WINDOW" ] && return 0
    kill -0 $HOST_PID 2>/dev/null || break
    sleep 0.1
  done
  echo "no host window"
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
