#!/usr/bin/env bash
# The real tarn under a virtual X server, as a person would meet it:
#   1. no tarn.xm: the "MIDAS error" box, no show window, exit code 1 and the
#      message on stderr; without any display: "cannot open a display" and
#      exit code 1;
#   2. with a module: the window "Tarn Win32" opens full screen, shows its
#      frames letterboxed (black outside the band), and a key press ends it
#      with exit code 0;
#   3. a song that runs past the end of the show ends it by itself, exit 0.
# Usage: show_under_xvfb.sh TARN TEST_MODULE_WRITER SCREENSHOT_DIR
set -u

tarn=$(realpath "$1")
writer=$(realpath "$2")
screens=$3

work=$(mktemp -d)
tarn_pid=
source "$(dirname "$(realpath "$0")")/xvfb_session.bash"
need_tools Xvfb xdotool xwininfo import convert

screen_width=1280
screen_height=1024
start_xvfb $screen_width $screen_height
export SDL_AUDIODRIVER=dummy   # a virtual machine has no sound card
mkdir -p "$screens"

# start_tarn DIR: runs tarn in DIR, output in DIR/stdout and DIR/stderr.
start_tarn() {
    (cd "$1" && exec "$tarn" >stdout 2>stderr) &
    tarn_pid=$!
}

# finish_tarn SECONDS: waits for tarn to end and sets `code` to its exit
# code, or to "running" when it is still going after SECONDS.
finish_tarn() {
    local tenths=$(($1 * 10))
    code=running
    for _ in $(seq 0 "$tenths"); do
        if ! kill -0 "$tarn_pid" 2>/dev/null; then
            wait "$tarn_pid"
            code=$?
            tarn_pid=
            return
        fi
        [ "$tenths" -gt 0 ] && sleep 0.1
    done
}

# await_window TITLE SECONDS: the window's id once it shows; confirms the
# configuration dialog with Enter if that comes first.
await_window() {
    local tenths=$(($2 * 10)) id
    for _ in $(seq "$tenths"); do
        id=$(window_named "$1")
        if [ -n "$id" ]; then
            echo "$id"
            return
        fi
        id=$(window_named "Tarn Win32 configuration")
        if [ -n "$id" ]; then press "Tarn Win32 configuration" Return; fi
        if ! kill -0 "$tarn_pid" 2>/dev/null; then return; fi
        sleep 0.1
    done
}

# press WINDOW KEY: once the window shows with the focus, types the key, as
# a keyboard would.
press() { type_keys "$1" "$2"; }

# brightest FILE GEOMETRY: the largest channel value (0 to 1) in that region.
brightest() {
    convert "$1" -crop "$2" +repage -format '%[fx:maxima]' info:
}

# --- 1. no module --------------------------------------------------------
mkdir "$work/empty"
start_tarn "$work/empty"
box=$(await_window "MIDAS error" 20)
if [ -n "$box" ]; then
    pass "the \"MIDAS error\" box appears when tarn.xm is missing"
    import -window root "$screens/missing-module.png" 2>/dev/null
    [ -z "$(window_named "Tarn Win32")" ] || fail "the show window opened although the module is missing"
    dismiss_box "MIDAS error" 20 || fail "the \"MIDAS error\" box did not go with Enter"
else
    fail "no \"MIDAS error\" box for a missing tarn.xm"
fi
finish_tarn 20
[ "$code" = 1 ] && pass "missing module: exit code 1" || fail "missing module: exit code $code, wanted 1"
if grep -q 'cannot open "tarn.xm": No such file or directory' "$work/empty/stderr"; then
    pass "missing module: the message is on stderr"
else
    fail "missing module: stderr was: $(cat "$work/empty/stderr")"
fi

mkdir "$work/nodisplay"
"$writer" "$work/nodisplay/tarn.xm" 1 64 6 125 || fail "cannot write the test module"
(cd "$work/nodisplay" && env -u DISPLAY -u WAYLAND_DISPLAY timeout 30 "$tarn" >stdout 2>stderr)
code=$?
[ "$code" = 1 ] && pass "no display: exit code 1" || fail "no display: exit code $code, wanted 1"
grep -q 'cannot open a display: ' "$work/nodisplay/stderr" && pass "no display: the message is on stderr" ||
    fail "no display: stderr was: $(cat "$work/nodisplay/stderr")"

# --- 2. the show, ended by a key ------------------------------------------
mkdir "$work/show"
composed="$(dirname "$tarn")/tarn.xm"
if [ -f "$composed" ]; then
    cp "$composed" "$work/show/tarn.xm"
    echo "using the composed module $composed"
else
    "$writer" "$work/show/tarn.xm" 1 64 6 125 || fail "cannot write the test module"
    echo "using a small test module (the composed one is not built)"
fi
start_tarn "$work/show"
window=$(await_window "Tarn Win32" 30)
if [ -z "$window" ]; then
    fail "the window \"Tarn Win32\" did not appear; stderr: $(cat "$work/show/stderr")"
else
    pass "the window \"Tarn Win32\" appears"
    sleep 2
    finish_tarn 0
    [ "$code" = running ] || fail "the show ended before any key (exit code $code)"
    [ "$(window_named "Tarn Win32")" = "$window" ] || fail "the window was replaced after it appeared"
    info=$(xwininfo -id "$window")
    x=$(awk '/Absolute upper-left X/ {print $4}' <<<"$info")
    y=$(awk '/Absolute upper-left Y/ {print $4}' <<<"$info")
    w=$(awk '/Width:/ {print $2}' <<<"$info")
    h=$(awk '/Height:/ {print $2}' <<<"$info")
    if [ "$w" = "$screen_width" ] && [ "$h" = "$screen_height" ]; then
        pass "full screen: ${w}x${h}"
    else
        fail "window is ${w}x${h} at $x,$y; full screen is ${screen_width}x${screen_height}"
    fi
    # Where the 320x240 picture lands (4:3, centred) and its shown rows 31-208.
    if [ $((w * 240)) -gt $((h * 320)) ]; then bw=$((h * 320 / 240)); bh=$h; else bw=$w; bh=$((w * 240 / 320)); fi
    left=$((x + (w - bw) / 2))
    top=$((y + (h - bh) / 2))
    band_top=$((top + 31 * bh / 240))
    band_bottom=$((top + 209 * bh / 240))
    lit=0
    pictures=()
    for shot in 1 2 3 4 5; do
        file="$screens/show-$shot.png"
        import -window root "$file" 2>/dev/null || { fail "cannot take a screenshot"; break; }
        above=$(brightest "$file" "${w}x$((band_top - 1 - y))+${x}+${y}")
        below=$(brightest "$file" "${w}x$((y + h - band_bottom - 1))+${x}+$((band_bottom + 1))")
        [ "$above" = 0 ] && [ "$below" = 0 ] ||
            fail "screenshot $shot: not black outside the shown rows (above $above, below $below)"
        band="${bw}x$((band_bottom - band_top))+${left}+${band_top}"
        [ "$(brightest "$file" "$band")" != 0 ] && lit=$((lit + 1))
        pictures+=("$(convert "$file" -crop "$band" +repage rgb:- | md5sum)")
        sleep 0.5
    done
    distinct=$(printf '%s\n' "${pictures[@]}" | sort -u | wc -l)
    [ "$lit" -gt 0 ] && pass "the band shows a picture in $lit of 5 screenshots (saved in $screens)" ||
        fail "the band stayed black in all 5 screenshots"
    [ "$distinct" -gt 1 ] && pass "the picture moves: $distinct different pictures in 5 screenshots" ||
        fail "the same picture in all 5 screenshots: no new frames"
    press "Tarn Win32" space
    finish_tarn 20
    [ "$code" = 0 ] && pass "a key press ends the show with exit code 0" ||
        fail "after a key press: exit code $code, wanted 0; stderr: $(cat "$work/show/stderr")"
fi

# --- 3. the show ends by itself at the end of the song ---------------------
mkdir "$work/end"
# 21 one-row orders of 10 ms: position 20 comes after 0.2 s.
"$writer" "$work/end/tarn.xm" 21 1 1 250 || fail "cannot write the short module"
start_tarn "$work/end"
await_window "Tarn Win32" 30 >/dev/null
finish_tarn 60
[ "$code" = 0 ] && pass "the show ends by itself after the song's last position, exit code 0" ||
    fail "short song: exit code $code, wanted 0; stderr: $(cat "$work/end/stderr")"

if [ "$failures" -ne 0 ]; then
    echo "$failures check(s) failed"
    exit 1
fi
echo "all checks passed"
