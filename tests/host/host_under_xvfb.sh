#!/usr/bin/env bash
# Starts the host on its own virtual X server, takes screenshots until the table shows, asks it
# to close and checks its exit status and the picture.
set -euo pipefail
host=$1
shot=$2
size=540x960
rm -rf "$FREECELL_WRITABLE_DIR"
mkdir -p "$FREECELL_WRITABLE_DIR"

source "$(dirname "$0")/xvfb.sh"
start_xvfb $size
returning_player "$FREECELL_WRITABLE_DIR"

# Below the dealt columns and above the bar the table's felt shows once loading has ended:
# a green-dominant pixel, neither the clear colour nor the white loading screen.
felt_shown() {
  local pixel r g b
  pixel=$(convert "$shot" -format '%[fx:int(255*p{270,700}.r)] %[fx:int(255*p{270,700}.g)] %[fx:int(255*p{270,700}.b)]' info:)
  read -r r g b <<<"$pixel"
  echo "pixel under the columns: $r $g $b"
  [ "$g" -gt $((r + 20)) ] && [ "$g" -gt $((b + 20)) ]
}

# SIGTERM reaches the host as the window system's close request.
"$host" --size $size &
app=$!
shown=0
for _ in $(seq 20); do
  sleep 1
  kill -0 $app 2>/dev/null || { echo "host ended early"; exit 1; }
  import -window root "$shot"
  if felt_shown; then shown=1; break; fi
done
kill -TERM $app
status=0
wait $app || status=$?
[ "$status" -eq 0 ] || { echo "host exited with $status"; exit 1; }
[ "$shown" -eq 1 ] || { echo "the window shows no table"; exit 1; }
grep -q "<key>GamePKGName</key>" "$FREECELL_WRITABLE_DIR/settings.plist" || { echo "the settings store was not written on close"; exit 1; }
echo "1 passed, 0 failed"
