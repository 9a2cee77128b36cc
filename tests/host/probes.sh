# Sourced by the host play tests after start_host (xvfb.sh): screenshots of the host's window,
# mouse input, pixel probes on the shots, the stored settings and the end of the session.
# Needs out (the folder the shots go to) and win (the host's window); setting reads $settings.
# Shots are uncompressed .miff (a PNG takes long to encode) and kept as PNG with `keep`; a
# script that sets shot_ext=png before sourcing keeps every shot as PNG at once.
shot_ext=${shot_ext:-miff}
shot() { import -window "$win" "$out/$1.$shot_ext"; }
keep() {
  [ "$shot_ext" = png ] && return 0
  for name in "$@"; do convert "$out/$name.miff" "$out/$name.png" && rm -f "$out/$name.miff"; done
}
# "r g b" (0-255) of the pixel X Y of a shot.
channels() { convert "$out/$1.$shot_ext" -format "%[fx:int(255*p{$2,$3}.r)] %[fx:int(255*p{$2,$3}.g)] %[fx:int(255*p{$2,$3}.b)]" info:; }
to() { xdotool mousemove --window "$win" "$1" "$2"; }
click() { to "$1" "$2"; xdotool click 1; }
# waitfor NAME CHECK ARGS...: shoots NAME until CHECK ARGS... holds (80 tries, 0.25 s apart).
waitfor() {
  local name=$1; shift
  for _ in $(seq 80); do
    shot "$name"
    if "$@"; then echo "$name after $SECONDS s"; return 0; fi
    sleep 0.25
  done
  echo "gave up waiting for $name"; return 1
}
# Pixels that differ between two shots within a WxH+X+Y region.
changed_in() { compare -metric AE "$out/$1.$shot_ext[$3]" "$out/$2.$shot_ext[$3]" null: 2>&1 || true; }
# differs_at SHOT_A SHOT_B X Y: the pixel differs between the two shots.
differs_at() { [ "$(channels "$1" "$3" "$4")" != "$(channels "$2" "$3" "$4")" ]; }

# Colour probes: PROBE SHOT X Y.
probe() { local r g b; read -r r g b <<<"$(channels "$2" "$3" "$4")"; eval "$1"; }
green_at() { probe '[ "$g" -gt "$r" ] && [ "$g" -gt "$b" ] && [ "$g" -gt 90 ]' "$@"; }
not_green_at() { ! green_at "$@"; }
# The table's felt: clearly more green than red or blue.
felt_at() { probe '[ "$g" -gt $((r + 20)) ] && [ "$g" -gt $((b + 20)) ]' "$@"; }
# The felt at full brightness, and under a popup's dimmer.
bright_at() { probe '[ "$g" -gt "$r" ] && [ "$g" -gt 90 ]' "$@"; }
dimmed_felt_at() { probe '[ "$g" -gt "$r" ] && [ "$g" -lt 70 ]' "$@"; }
# Anything dark enough to lie under the dimmer.
dimmed_at() { probe '[ "$g" -lt 80 ]' "$@"; }
# dimmed_from BEFORE SHOT X Y: the pixel's green fell below three quarters of what it was in
# BEFORE, as a popup's dimmer darkens the felt (for a point that nothing else covers meanwhile).
dimmed_from() {
  local r0 g0 b0 r g b
  read -r r0 g0 b0 <<<"$(channels "$1" "$3" "$4")"
  read -r r g b <<<"$(channels "$2" "$3" "$4")"
  [ $((g * 4)) -lt $((g0 * 3)) ]
}
# The felt of the HUD band between the score and the moves at the top of a 540 x 960 window:
# a win's card show never covers it, so it shows when a popup's dimmer comes.
band_x=297
band_y=20
blue_at() { probe '[ "$b" -gt 120 ] && [ "$b" -gt "$r" ]' "$@"; }
# The popups' blue OK buttons.
bright_blue_at() { probe '[ "$b" -gt 150 ] && [ "$b" -gt $((r + 60)) ]' "$@"; }
red_at() { probe '[ "$r" -gt 150 ] && [ "$r" -gt $((g + 60)) ] && [ "$r" -gt $((b + 60)) ]' "$@"; }

# The table of a 540 x 960 window waited for (01-table), then the settings opened from the
# bar's settings button and waited for (02-settings: the panel covers the table's left).
open_settings_from_bar() {
  waitfor 01-table green_at 01-table 100 480
  sleep 0.5
  click 42 918
  waitfor 02-settings not_green_at 02-settings 100 480
  sleep 0.6
}

# setting KEY [DEFAULT]: the value stored under KEY in the settings store.
setting() {
  python3 -c 'import plistlib,sys; print(plistlib.load(open(sys.argv[1],"rb")).get(sys.argv[2], sys.argv[3]))' \
    "$settings" "$1" "${2:-}"
}

# stop_host PID: the host must still run and end cleanly on SIGTERM.
stop_host() {
  local pid=$1 status=0
  kill -0 "$pid" 2>/dev/null || { echo "host ended early"; return 1; }
  kill -TERM "$pid"
  wait "$pid" || status=$?
  [ "$status" -eq 0 ] || { echo "host exited with $status"; return 1; }
}
# end_host_session PID LOG: stop_host, and the host must have logged no error.
end_host_session() {
  stop_host "$1" || return 1
  if grep -Ei "error|cannot|failed|missing" "$2"; then echo "errors in the host log"; return 1; fi
}
