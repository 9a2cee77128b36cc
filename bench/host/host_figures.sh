#!/usr/bin/env bash
# Figures of the desktop host under a virtual X server, two launches a row: a first start
# (empty writable directory) gives the wall time from exec to the first buffer swap, the main
# thread's CPU time up to it, the worst main-thread CPU time of one frame (swap to swap) from
# then until the dealt table is still, and its peak memory (VmHWM); a returning player's start (a store that has seen the welcome popup)
# gives the CPU cores used and buffer swaps per second while the dealt table sits idle.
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

# launch WRITABLE_DIR: starts the host, waits until the table is still, measures the idle
# window; sets FIRST_MS, LAUNCH_CPU_MS, WORST_FRAME_MS, CORES, SWAPS and HWM.
launch() {
  rm -f "$work/t0" "$work/first" "$work/count" "$work/launch" "$work/worst"
  FREECELL_WRITABLE_DIR=$1 FREECELL_FIRST_SWAP_FILE=$work/first FREECELL_SWAP_COUNT_FILE=$work/count \
    FREECELL_LAUNCH_CPU_FILE=$work/launch FREECELL_WORST_FRAME_FILE=$work/worst \
    LD_PRELOAD=$shim python3 -c 'import os, sys, time
open(sys.argv[1], "w").write(str(time.time_ns()))
os.execv(sys.argv[2], sys.argv[2:])' "$work/t0" "$host" --size "$size" >"$work/host.log" 2>&1 &
  local pid=$!
  sleep "$settle"
  kill -0 $pid 2>/dev/null || { echo "the host ended early"; cat "$work/host.log"; exit 1; }
  kill -USR1 $pid; sleep 0.5
  local c0 t0 c1 t1
  c0=$(cat "$work/count"); t0=$(ticks $pid)
  sleep "$idle"
  kill -USR1 $pid; sleep 0.5
  c1=$(cat "$work/count"); t1=$(ticks $pid)
  HWM=$(awk '/VmHWM/ { print $2 }' "/proc/$pid/status")
  kill -TERM $pid
  wait $pid || true
  FIRST_MS=$(( ($(cat "$work/first") - $(cat "$work/t0")) / 1000000 ))
  LAUNCH_CPU_MS=$(awk '{ printf "%.1f", $1 / 1000 }' "$work/launch")
  WORST_FRAME_MS=$(awk '{ printf "%.1f", $1 / 1000 }' "$work/worst")
  CORES=$(awk -v dt=$((t1 - t0)) -v hz="$hz" -v s="$idle" 'BEGIN { printf "%.3f", dt / hz / s }')
  SWAPS=$(awk -v n=$((c1 - c0)) -v s="$idle" 'BEGIN { printf "%.1f", n / s }')
}

printf '%-7s %14s %14s %16s %12s %12s %14s\n' launch first-swap-ms launch-cpu-ms worst-frame-ms VmHWM-MiB idle-cores idle-swaps/s
for i in $(seq "$launches"); do
  rm -rf "$work/writable" && mkdir -p "$work/writable"
  launch "$work/writable"
  first=$FIRST_MS
  first_launch_cpu=$LAUNCH_CPU_MS
  first_worst=$WORST_FRAME_MS
  first_hwm=$HWM
  rm -rf "$work/returning" && mkdir -p "$work/returning"
  printf '<?xml version="1.0" encoding="UTF-8"?>\n<plist version="1.0"><dict><key>firstAd</key><string>x</string></dict></plist>\n' \
    >"$work/returning/settings.plist"
  launch "$work/returning"
  printf '%-7s %14d %14s %16s %12.1f %12s %14s\n' "$i" "$first" "$first_launch_cpu" "$first_worst" \
    "$(awk -v m="$first_hwm" 'BEGIN { print m / 1024 }')" "$CORES" "$SWAPS"
done
