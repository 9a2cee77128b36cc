#!/usr/bin/env bash
# Starts the host on its own virtual X server, takes a screenshot after three seconds, asks it
# to close and checks its exit status and the picture.
set -euo pipefail
host=$1
shot=$2
size=540x960
rm -rf "$FREECELL_WRITABLE_DIR"
mkdir -p "$FREECELL_WRITABLE_DIR"

display=""
for n in $(seq 90 140); do
  if [ ! -e /tmp/.X11-unix/X$n ] && [ ! -e /tmp/.X$n-lock ]; then display=:$n; break; fi
done
[ -n "$display" ] || { echo "no free X display"; exit 1; }
Xvfb "$display" -screen 0 ${size}x24 -nolisten tcp >/dev/null 2>&1 &
xvfb=$!
trap 'kill $xvfb 2>/dev/null || true' EXIT
for _ in $(seq 50); do [ -e /tmp/.X11-unix/X${display#:} ] && break; sleep 0.1; done

# SIGTERM reaches the host as the window system's close request.
DISPLAY=$display "$host" --size $size &
app=$!
sleep 3
kill -0 $app 2>/dev/null || { echo "host ended early"; exit 1; }
DISPLAY=$display import -window root "$shot"
kill -TERM $app
status=0
wait $app || status=$?
[ "$status" -eq 0 ] || { echo "host exited with $status"; exit 1; }

# The table's felt fills the window: the centre pixel is green-dominant, not the clear colour.
pixel=$(convert "$shot" -format '%[fx:int(255*p{270,480}.r)] %[fx:int(255*p{270,480}.g)] %[fx:int(255*p{270,480}.b)]' info:)
read -r r g b <<<"$pixel"
echo "centre pixel: $r $g $b"
[ "$g" -gt "$r" ] && [ "$g" -gt "$b" ] || { echo "the window shows no table"; exit 1; }
[ -s "$FREECELL_WRITABLE_DIR/settings.plist" ] || { echo "the settings store was not written on close"; exit 1; }
echo "1 passed, 0 failed"
