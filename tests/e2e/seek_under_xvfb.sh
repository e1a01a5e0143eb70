#!/usr/bin/env bash
# tarn --start and --controls under a virtual X server, over the show's own
# module and without sound:
#   1. --start scene:8 --controls: once the show runs, the time line shows in
#      the black band below the picture (it does for two seconds after a seek);
#   2. Space pauses: the window's picture stands still;
#   3. Space again goes on: the picture moves;
#   4. a letter leaves the show running; Escape ends it with exit code 0.
# Usage: seek_under_xvfb.sh TARN MODULE
set -u
work=$(mktemp -d)
tarn_pid=
source "$(dirname "$(realpath "$0")")/xvfb_session.bash"
need_tools Xvfb xdotool xwininfo import convert compare
readonly tarn=$(realpath "$1") module=$(realpath "$2")

start_xvfb 1280 1024
export SDL_AUDIODRIVER=dummy

(cd "$work" && exec "$tarn" --start scene:8 --controls --windowed --no-sound --module "$module" \
    >stdout 2>stderr) &
tarn_pid=$!
window=$(await_window "Tarn Win32" 60)
[ -n "$window" ] || { cat "$work/stderr"; echo "FAIL: no show window"; exit 1; }

shot() { import -window "$window" "$work/$1.png" 2>/dev/null; }
# The brightest channel (0 to 1) in the band below the picture.
line_brightness() { convert "$work/$1.png" -gravity South -crop 100%x6%+0+0 +repage -format '%[fx:maxima]' info:; }
press() {
    timeout 5 xdotool windowfocus --sync "$window" 2>/dev/null || xdotool windowfocus "$window" 2>/dev/null
    timeout 5 xdotool key --clearmodifiers "$1"
}
differing() { compare -metric AE "$work/$1.png" "$work/$2.png" null: 2>&1 | cut -d' ' -f1; }

# 1. The time line appears once the show has landed on scene 8.
seen=0
for _ in $(seq 300); do
    shot landed
    if [ "$(line_brightness landed)" != 0 ]; then seen=1; break; fi
    kill -0 "$tarn_pid" 2>/dev/null || break
    sleep 0.1
done
[ "$seen" = 1 ] && pass "the time line shows after --start" || fail "no time line below the picture after --start"

# 2. Paused, the picture stands still and the line stays: once two pictures
# in a row are the same, a third a second later is too.
press space
still=0
shot paused1
for _ in $(seq 100); do
    sleep 0.2
    shot paused2
    if [ "$(differing paused1 paused2)" = 0 ]; then still=1; break; fi
    mv "$work/paused2.png" "$work/paused1.png"
done
sleep 1
shot paused3
[ "$still" = 1 ] && [ "$(differing paused2 paused3)" = 0 ] && pass "Space pauses the picture" ||
    fail "the picture moved while paused"
[ "$(line_brightness paused3)" != 0 ] && pass "the time line shows while paused" || fail "no time line while paused"

# 3. Going on, it moves again.
press space
moved=0
for _ in $(seq 100); do
    sleep 0.2
    shot playing
    if [ "$(differing paused3 playing)" != 0 ]; then moved=1; break; fi
done
[ "$moved" = 1 ] && pass "Space goes on" || fail "the picture stood still after the second Space"

# 4. A letter is no control and leaves it running; Escape ends it.
press a
sleep 1
kill -0 "$tarn_pid" 2>/dev/null && pass "a letter leaves the show running" || fail "a letter ended the show"
press Escape
finish_tarn 10
[ "$code" = 0 ] && pass "Escape ends the show with exit code 0" || fail "Escape: exit code $code, expected 0"

[ "$failures" = 0 ] || { cat "$work/stderr"; exit 1; }
