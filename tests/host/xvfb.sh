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
