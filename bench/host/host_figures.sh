#!/usr/bin/env bash
# Figures of the desktop host under a virtual X server, per launch with an empty writable
# directory: wall time from exec to the first buffer swap, CPU cores used and buffer swaps
# per second while the dealt table sits idle, and peak memory (VmHWM).
#   host_figures.sh HOST SWAP_TIMER_SO [WIDTHxHEIGHT] [LAUNCHES] [IDLE_SECONDS]
# (SWAP_TIMER_SO: build/bench/libhost_swap_timer.so)
set -euo pipefail
host=$1
shim=$2
size=${3:-540x960}
launches=${4:-3}
idle=${5:-10}
settle=6  # seconds from exec until the table is dealt and still
work=$(mktemp -d)
export SDL_AUDIODRIVER=${SDL_AUDIODRIVER:-dummy}

source "$(dirname "$0")/../../tests/host/xvfb.sh"
start_xvfb 1280x1280
trap 'kill $XVFB_PID 2>/dev/null || true; rm -rf "$work"' EXIT

ticks() { awk '{ print $14 + $15 }' "/proc/$1/stat"; }
hz=$(getconf CLK_TCK)

printf '%-8s %14s %12s %12s %12s\n' launch first-swap-ms idle-cores idle-swaps/s VmHWM-MiB
for i in $(seq "$launches"); do
  rm -rf "$work/writable" && mkdir -p "$work/writable"
  rm -f "$work/t0" "$work/first" "$work/count"
  FREECELL_WRITABLE_DIR=$work/writable FREECELL_FIRST_SWAP_FILE=$work/first FREECELL_SWAP_COUNT_FILE=$work/count \
    LD_PRELOAD=$shim python3 -c 'import os, sys, time
open(sys.argv[1], "w").write(str(time.time_ns()))
os.execv(sys.argv[2], sys.argv[2:])' "$work/t0" "$host" --size "$size" >"$work/host.log" 2>&1 &
  pid=$!
  sleep "$settle"
  kill -0 $pid 2>/dev/null || { echo "the host ended early"; cat "$work/host.log"; exit 1; }
  kill -USR1 $pid; sleep 0.2
  c0=$(cat "$work/count"); t0=$(ticks $pid)
  sleep "$idle"
  kill -USR1 $pid; sleep 0.2
  c1=$(cat "$work/count"); t1=$(ticks $pid)
  hwm=$(awk '/VmHWM/ { print $2 }' "/proc/$pid/status")
  kill -TERM $pid
  wait $pid || true
  first_ms=$(( ($(cat "$work/first") - $(cat "$work/t0")) / 1000000 ))
  awk -v i="$i" -v f="$first_ms" -v dt=$((t1 - t0)) -v hz="$hz" -v s="$idle" -v sw=$((c1 - c0)) -v m="$hwm" \
    'BEGIN { printf "%-8s %14d %12.3f %12.1f %12.1f\n", i, f, dt / hz / s, sw / s, m / 1024 }'
done
