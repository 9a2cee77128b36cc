# Sourced by the host session tests after start_host: the probes of probes.sh on PNG shots, and
# checks retried while a loaded machine renders and stores late. Needs win (the host's window)
# and out (the output folder).
shot_ext=png
checks_dir=$(dirname "${BASH_SOURCE[0]}")
source "$checks_dir/probes.sh"
# Retries the check for up to 10 s.
settled() {
  local until=$((SECONDS + 10))
  while true; do
    if "$@" >"$out/check.log" 2>&1; then cat "$out/check.log"; return 0; fi
    [ $SECONDS -lt $until ] || break
    sleep 0.25
  done
  cat "$out/check.log"; return 1
}
# drag FROM_X FROM_Y TO_X TO_Y: a card carried by the mouse, held over the target while the
# dragged card eases to the pointer frame by frame, then let go.
drag() {
  to "$1" "$2"; xdotool mousedown 1; sleep 0.1
  to "$(( ($1 + $3) / 2 ))" "$(( ($2 + $4) / 2 ))"; sleep 0.05
  to "$3" "$4"; sleep 0.6
  xdotool mouseup 1; sleep 0.6
}
stored() { python3 "$checks_dir/session_state.py" "$FREECELL_WRITABLE_DIR" "$out/deal.json" "$1"; }
seen() { local name=$1; shift; shot "$name"; "$@"; }
must() { local what=$1; shift; settled "$@" || { echo "FAILED: $what"; exit 1; }; }
