#!/usr/bin/env bash
# Without a display to reach, the host says so and exits non-zero before the library starts:
# it writes nothing into the writable directory.
#   no_display.sh HOST
set -uo pipefail
host=$1
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT
env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER FREECELL_WRITABLE_DIR="$dir/writable" SDL_AUDIODRIVER=dummy \
  timeout 60 "$host" --quit-after-frames 30 >"$dir/out" 2>&1
status=$?
cat "$dir/out"
[ "$status" -ne 0 ] && [ "$status" -ne 124 ] || { echo "the host exited with $status"; exit 1; }
grep -q "no display can be reached" "$dir/out" || { echo "no message about the display"; exit 1; }
if [ -n "$(ls -A "$dir/writable" 2>/dev/null)" ]; then echo "the host wrote stored state:"; ls "$dir/writable"; exit 1; fi
echo "1 passed, 0 failed"
