# Sourced by the host session tests after start_host: screenshots of the host's window, mouse
# moves, pixel probes and checks retried while a loaded machine renders and stores late.
# Needs win (the host's window), out (the output folder) and here (the test's folder).
shot() { import -window "$win" "$out/$1.png"; }
to() { xdotool mousemove --window "$win" "$1" "$2"; }
# The red, green and blue of one pixel of a screenshot, 0-255.
channels() { convert "$out/$1.png" -format "%[fx:int(255*p{$2,$3}.r)] %[fx:int(255*p{$2,$3}.g)] %[fx:int(255*p{$2,$3}.b)]" info:; }
felt_at() { local r g b; read -r r g b <<<"$(channels "$1" "$2" "$3")"; [ "$g" -gt $((r + 20)) ] && [ "$g" -gt $((b + 20)) ]; }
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
stored() { python3 "$here/../host/session_state.py" "$FREECELL_WRITABLE_DIR" "$out/deal.json" "$1"; }
seen() { local name=$1; shift; shot "$name"; "$@"; }
must() { local what=$1; shift; settled "$@" || { echo "FAILED: $what"; exit 1; }; }
