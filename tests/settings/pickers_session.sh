#!/usr/bin/env bash
# The settings screen's picker pages played in the desktop host under a virtual X server: the
# player opens the settings from the bar with the mouse, opens each GRAFIK opener, picks a
# background, a card back and a card face (each checked in the settings store, so a missed
# click fails), opens the about page from INFO, closes the settings (the table shows the
# chosen background) and moves a card. Then the image picker's answer is played (SIGUSR1 with
# --picked-image): the settings store points at the kept file, and after a restart the table
# shows the picked image. Screenshots of the three picker pages and the about page stay in
# OUTDIR.
#   pickers_session.sh HOST OUTDIR
set -euo pipefail
host=$1
out=$2
here=$(dirname "$0")
source "$here/../host/xvfb.sh"
shot_ext=png
source "$here/../host/probes.sh"
fresh_writable_dir "$out"
start_xvfb 1280x1024

first_launch "$host" "$out/first-launch.log" 540x960 || exit 1
store_update firstAd=test

# The picked image: four quadrants, magenta and blue above, red and a dark blue below.
python3 - "$out/picked.png" <<'PY'
import struct, sys, zlib
w, h = 320, 200
rows = b"".join(
    b"\0" + b"".join(bytes((200 if x < w // 2 else 30, 30, 200 if y < h // 2 else 60, 255)) for x in range(w))
    for y in range(h))
def chunk(kind, data):
    return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data))
png = b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", w, h, 8, 6, 0, 0, 0))
png += chunk(b"IDAT", zlib.compress(rows)) + chunk(b"IEND", b"")
open(sys.argv[1], "wb").write(png)
PY

start_host "$host" "$out/host.log" --size 540x960 --picked-image "$out/picked.png" || exit 1
app=$HOST_PID
win=$HOST_WINDOW
source "$here/../host/session_checks.sh"
brown_at() { probe '[ "$r" -gt $((g + 20)) ] && [ "$g" -gt "$b" ]' "$@"; }
whitish_at() { probe '[ "$r" -gt 190 ] && [ "$g" -gt 190 ] && [ "$b" -gt 190 ]' "$@"; }
# The yellow frame that marks the current choice.
yellow_at() { probe '[ "$r" -gt 200 ] && [ "$g" -gt 170 ] && [ "$b" -lt 110 ]' "$@"; }
dark_at() { probe '[ "$r" -lt 90 ] && [ "$g" -lt 90 ] && [ "$b" -lt 90 ]' "$@"; }
is_setting() { [ "$(setting "$1")" = "$2" ] || { echo "$1 is $(setting "$1"), not $2"; return 1; }; }
drag_up() {
  for _ in 1 2 3 4 5 6; do
    xdotool mousemove --window "$win" "$1" "$2" mousedown 1
    for step in $(seq 1 10); do xdotool mousemove --window "$win" "$1" $(($2 - step * 50)); sleep 0.03; done
    xdotool mouseup 1
    sleep 0.6
  done
}
back=(194 906)

open_settings_from_bar
must "a deal is stored" stored dealt

# Backgrounds: the opener beside the table preview; the brown tile, third in the first row.
click 262 681
waitfor 03-backgrounds brown_at 03-backgrounds 298 194
sleep 0.7
shot 03-backgrounds
click 298 194
must "background 7 is stored" is_setting SettingBackground 7
click "${back[@]}"
sleep 0.6

# Card backs: the first back is framed; the second (the first column's second row) is
# picked; backs 4-9 are locked.
click 262 748
waitfor 04-card-backs yellow_at 04-card-backs 39 190
sleep 0.7
shot 04-card-backs
click 77 304
must "card back 2 is stored" is_setting SettingCardBack 2
click "${back[@]}"
sleep 0.6

# Card faces: the fourth face, the second column's first row.
click 262 815
waitfor 05-card-faces whitish_at 05-card-faces 150 215
sleep 0.7
shot 05-card-faces
click 262 194
must "card face 4 is stored" is_setting SettingCardFace 4
click "${back[@]}"
sleep 0.6

# The about page from INFO's first row at the page's end: its red button gives way to the page.
drag_up 150 820
sleep 1
shot 06-info
red_at 06-info 287 477 || { echo "INFO's about button is not where the player sees it"; exit 1; }
click 287 477
waitfor 06-about dark_at 06-about 287 477
sleep 0.7
shot 06-about
click "${back[@]}"
sleep 0.6

click "${back[@]}"  # close
waitfor 07-closed brown_at 07-closed 450 700
drag $((540 * 6 / 100)) $((960 * 36 / 100)) $((540 * 56 / 100)) $((960 * 8 / 100))
must "the move is stored" stored moved
shot 08-moved

# The image picker answers: the settings store points at the kept file once it is written.
kill -USR1 "$app"
must "the picked image is kept" is_setting BackgroundImage "$FREECELL_WRITABLE_DIR/CustomBackground.png"
must "the background is the picked image" is_setting SettingBackground 20
[ -s "$FREECELL_WRITABLE_DIR/CustomBackground.png" ] || { echo "no kept image file"; exit 1; }
must "the picked image shows" seen 09-picked red_at 09-picked 100 700
stop_host "$app" || exit 1

start_host "$host" "$out/host-restarted.log" --size 540x960 || exit 1
app=$HOST_PID
win=$HOST_WINDOW
waitfor 10-restarted red_at 10-restarted 100 700
blue_at 10-restarted 450 440 || { echo "the picked image's upper right is not shown"; exit 1; }
end_host_session "$app" "$out/host-restarted.log" || exit 1
echo "1 passed, 0 failed"
