#!/usr/bin/env bash
# Memory of the desktop host under a virtual X server, from exec until SECONDS later: the
# resident set over time, when it peaked and what it held then (memory_timeline.py).
#   host_memory.sh HOST [WIDTHxHEIGHT] [first|returning] [SECONDS]
# first: an empty writable directory (first start); returning: a store that has seen the
# welcome popup, so the launch ends on the bare table.
set -euo pipefail
host=$1
size=${2:-540x960}
player=${3:-first}
seconds=${4:-6}
here=$(dirname "$0")
source "$here/../../tests/host/xvfb.sh"
start_xvfb 2048x2048
export SDL_AUDIODRIVER=${SDL_AUDIODRIVER:-dummy}
FREECELL_WRITABLE_DIR=$(mktemp -d)
export FREECELL_WRITABLE_DIR
trap 'kill $XVFB_PID 2>/dev/null || true; rm -rf "$FREECELL_WRITABLE_DIR"' EXIT
[ "$player" = returning ] && returning_player "$FREECELL_WRITABLE_DIR"
/usr/bin/python3 "$here/memory_timeline.py" "$seconds" "$host" --size "$size"
