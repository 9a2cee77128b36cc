#!/usr/bin/env bash
# The host over an asset root without the sprite sheets: it ends by itself with a non-zero
# status and one message naming the missing assets, and leaves the stored files as they were
# (a fresh writable directory stays empty, so the first deal is still unplayed).
set -euo pipefail
host=$1
work=$2
rm -rf "$work"
mkdir -p "$work/writable" "$work/assets/sd" "$work/assets/hd" "$work/assets/lan"
export FREECELL_WRITABLE_DIR=$work/writable FREECELL_ASSET_DIR=$work/assets

source "$(dirname "$0")/xvfb.sh"
start_xvfb 540x960

status=0
timeout 20 "$host" --size 540x960 >"$work/out.log" 2>&1 || status=$?
cat "$work/out.log"
[ "$status" -ne 0 ] || { echo "the host exited with status 0"; exit 1; }
[ "$status" -ne 124 ] || { echo "the host did not stop by itself"; exit 1; }
[ "$(grep -c "assets are missing" "$work/out.log")" -eq 1 ] || { echo "not one message about the missing assets"; exit 1; }
! grep -q "not found" "$work/out.log" || { echo "the host went on looking for assets"; exit 1; }
[ -z "$(ls -A "$work/writable")" ] || { echo "stored files were written:"; ls -A "$work/writable"; exit 1; }

# A returning player's store is left byte for byte.
returning_player "$work/writable"
cp "$work/writable/settings.plist" "$work/settings.before"
status=0
timeout 20 "$host" --size 1080x1920 >"$work/out2.log" 2>&1 || status=$?
[ "$status" -ne 0 ] && [ "$status" -ne 124 ] || { echo "the second start exited with $status"; exit 1; }
cmp "$work/writable/settings.plist" "$work/settings.before" || { echo "the settings store changed"; exit 1; }
[ "$(ls -A "$work/writable")" = "settings.plist" ] || { echo "other stored files were written"; exit 1; }
echo "1 passed, 0 failed"
