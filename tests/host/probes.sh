# Sourced by the host play tests after start_host (xvfb.sh): screenshots of the host window
# and pixel probes on them. Needs $out (the folder the shots go to) and $win (the window).
# Shots are taken uncompressed (.miff) and kept as PNG at the end with `keep`.
shot() { import -window "$win" "$out/$1.miff"; }
keep() { for name in "$@"; do convert "$out/$name.miff" "$out/$name.png" && rm -f "$out/$name.miff"; done; }
# "r g b" (0-255) of the pixel X Y of a shot.
channels() { convert "$out/$1.miff" -format "%[fx:int(255*p{$2,$3}.r)] %[fx:int(255*p{$2,$3}.g)] %[fx:int(255*p{$2,$3}.b)]" info:; }
click() { xdotool mousemove --window "$win" "$1" "$2"; xdotool click 1; }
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
changed_in() { compare -metric AE "$out/$1.miff[$3]" "$out/$2.miff[$3]" null: 2>&1 || true; }
green_at() { local r g b; read -r r g b <<<"$(channels "$1" "$2" "$3")"; [ "$g" -gt "$r" ] && [ "$g" -gt "$b" ] && [ "$g" -gt 90 ]; }

# end_host_session PID LOG: the host must still run, end cleanly on SIGTERM and have logged
# no error.
end_host_session() {
  local pid=$1 log=$2 status=0
  kill -0 "$pid" 2>/dev/null || { echo "host ended early"; return 1; }
  kill -TERM "$pid"
  wait "$pid" || status=$?
  [ "$status" -eq 0 ] || { echo "host exited with $status"; return 1; }
  if grep -Ei "error|cannot|failed|missing" "$log"; then echo "errors in the host log"; return 1; fi
}
