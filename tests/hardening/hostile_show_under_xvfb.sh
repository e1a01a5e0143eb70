#!/usr/bin/env bash
# The real tarn in a hostile world, under a virtual X server (with a window
# manager when openbox is installed), every run bounded by a time limit:
#   1. damaged and odd modules as ./tarn.xm: the "MIDAS error" box, then exit
#      code 1 with a message on stderr naming the file and the cause; the
#      show's window never opens;
#   2. devices: no usable display ends with "cannot open a display" and 1; an
#      audio driver that cannot open ends with the box, "no audio output" and
#      1; "no sound" runs the show with that same driver and ends with 0;
#   3. window events during a windowed show (resize, minimise and restore,
#      hide and show, focus lost and back): the show goes on and ends by
#      itself when the song does, as late as an undisturbed run (in step
#      with the music), with exit code 0;
#   4. "ptc.log" as a symbolic link (to a file, dangling, to a directory):
#      with "save debug file" nothing is written through it; without, the
#      link stays too (only a log tarn wrote is ever deleted).
# Usage: hostile_show_under_xvfb.sh TARN TEST_MODULE_WRITER GOOD_MODULE
set -u
tarn=$(realpath "$1")
writer=$(realpath "$2")
good=$(realpath "$3")
here=$(dirname "$(realpath "$0")")
source "$here/damaged_modules.bash"

work=$(mktemp -d)
chmod a+rx "$work"
tarn_pid=
source "$here/../e2e/xvfb_session.bash"
need_tools Xvfb xdotool xwininfo

if command -v openbox > /dev/null; then
    start_xvfb 1280 1024 wm
    echo "window manager: openbox"
else
    start_xvfb 1280 1024
    echo "note: no openbox; without a window manager minimising does nothing, hiding stands in for it"
fi
export SDL_AUDIODRIVER=dummy   # a virtual machine has no sound card
for _ in $(seq 50); do xdotool getdisplaygeometry > /dev/null 2>&1 && break; sleep 0.1; done

# press WINDOW KEY...: once the window shows with the focus, types the keys.
press() { type_keys "$@"; }

# start_tarn DIR [PREFIX...]: runs tarn in DIR (output in DIR/stdout, DIR/stderr).
start_tarn() {
    local dir=$1
    shift
    # Each run's dialog starts from the defaults, not the last run's choices.
    rm -rf "${XDG_CONFIG_HOME:?}"
    (cd "$dir" && exec "$@" "$tarn" > stdout 2> stderr) &
    tarn_pid=$!
}

# confirm_dialog SECONDS KEY...: answers the configuration dialog with the
# keys once it shows; false when it did not come.
confirm_dialog() {
    local seconds=$1 i win
    shift
    for ((i = 0; i < seconds * 10; i++)); do
        win=$(window_named "Tarn Win32 configuration")
        if [ -n "$win" ]; then
            press "Tarn Win32 configuration" "$@"
            return 0
        fi
        kill -0 "$tarn_pid" 2> /dev/null || return 1
        sleep 0.1
    done
    return 1
}

# expect_player_failure NAME DIR CAUSE [PREFIX...]: tarn in DIR is confirmed
# with Enter and must end through the "MIDAS error" box, exit code 1, stderr
# naming tarn.xm (or CAUSE when given) and no show window.
expect_player_failure() {
    local name=$1 dir=$2 cause=$3 box
    shift 3
    start_tarn "$dir" "$@"
    if ! confirm_dialog 20 Return; then
        finish_tarn 5
        fail "$name: no configuration dialog (exit code $code; $(head -c 300 "$dir/stderr"))"
        return
    fi
    box=$(await_window "MIDAS error" 20)
    [ -n "$(window_named "Tarn Win32")" ] && fail "$name: the show's window opened"
    if [ -z "$box" ]; then
        fail "$name: no \"MIDAS error\" box"
    elif ! dismiss_box "MIDAS error" 20; then
        fail "$name: the \"MIDAS error\" box did not go with Enter"
    fi
    finish_tarn 20
    if [ "$code" != 1 ]; then
        fail "$name: exit code $code, wanted 1 (124: it hung; above 128: it crashed); stderr: $(head -c 300 "$dir/stderr")"
    elif ! grep -q "^tarn: .*${cause:-tarn\.xm}" "$dir/stderr"; then
        fail "$name: stderr does not name ${cause:-the module}: $(cat "$dir/stderr")"
    else
        pass "$name: $(grep '^tarn: ' "$dir/stderr")"
    fi
}

# --- 1. damaged and odd modules -------------------------------------------
make_damaged_modules "$work/damaged" "$good"
for name in "${damaged_cases[@]}"; do
    runner_for "$name"
    expect_player_failure "module $name" "$work/damaged/$name" "" "${prefix[@]}"
done

# --- 2. devices -----------------------------------------------------------
mkdir "$work/devices"
cp "$good" "$work/devices/tarn.xm"
free_display=":$(( ${DISPLAY#:} + 50 ))"
while [ -e "/tmp/.X11-unix/X${free_display#:}" ]; do free_display=":$(( ${free_display#:} + 1 ))"; done
no_display() {
    local name=$1
    shift
    (cd "$work/devices" && exec env "$@" timeout -k 5 30 "$tarn" > stdout 2> stderr)
    code=$?
    if [ "$code" = 1 ] && grep -q "cannot open a display: ." "$work/devices/stderr"; then
        pass "$name: $(cat "$work/devices/stderr")"
    else
        fail "$name: exit code $code, wanted 1 with \"cannot open a display\"; stderr: $(head -c 300 "$work/devices/stderr")"
    fi
}
no_display "no X server at $free_display" DISPLAY="$free_display"
no_display "unknown video driver" SDL_VIDEODRIVER=no-such-driver
no_display "the dummy video driver" SDL_VIDEODRIVER=dummy
no_display "the offscreen video driver" SDL_VIDEODRIVER=offscreen

SDL_AUDIODRIVER=no-such-driver expect_player_failure "sound on without an audio device" "$work/devices" \
    "no audio output"

# A short song: 21 orders of 5 rows, 0.12 s a row; the show ends when it
# reaches order 20, 12 s after the music starts.
"$writer" "$work/short.xm" 21 5 6 125 || fail "cannot write the short test module"
song_seconds=12
# And a song that is over after 0.2 s, for the runs that need only a start.
"$writer" "$work/tiny.xm" 21 1 1 250 || fail "cannot write the tiny test module"

# run_show NAME DIR DURING KEY...: confirms the dialog with the keys, waits
# for the show's window, calls DURING with its id, lets the show end by
# itself; sets `code` and `seconds` (window shown to exit).
run_show() {
    local name=$1 dir=$2 during=$3 window start
    shift 3
    start_tarn "$dir"
    code=none
    seconds=0
    if ! confirm_dialog 20 "$@"; then
        finish_tarn 5
        fail "$name: no configuration dialog (exit code $code)"
        return
    fi
    # A refused log is told in a box before the show (box_first=Tarn).
    if [ -n "${box_first:-}" ]; then
        local box
        box=$(await_window "$box_first" 20)
        if [ -n "$box" ]; then press "$box" Return; else fail "$name: no \"$box_first\" box"; fi
    fi
    window=$(await_window "Tarn Win32" 30)
    if [ -z "$window" ]; then
        finish_tarn 5
        fail "$name: the show's window did not open (exit code $code; $(head -c 300 "$dir/stderr"))"
        return
    fi
    start=$(date +%s.%N)
    "$during" "$window"
    finish_tarn $((song_seconds + 30))
    seconds=$(awk -v a="$start" -v b="$(date +%s.%N)" 'BEGIN {printf "%.1f", b - a}')
}
nothing() { :; }

mkdir "$work/silent"
cp "$work/tiny.xm" "$work/silent/tarn.xm"
no_sound_keys=(Tab Tab Tab Tab Tab space Return)
SDL_AUDIODRIVER=no-such-driver run_show "no sound" "$work/silent" nothing "${no_sound_keys[@]}"
if [ "$code" = 0 ]; then
    pass "\"no sound\" runs the show without an audio device, exit code 0 after ${seconds}s"
else
    fail "\"no sound\" without an audio device: exit code $code, wanted 0; stderr: $(head -c 300 "$work/silent/stderr")"
fi

# --- 3. window events during the show -------------------------------------
windowed_keys=(Tab Tab Down Return)
mkdir "$work/calm" "$work/events"
cp "$work/short.xm" "$work/calm/tarn.xm"
cp "$work/short.xm" "$work/events/tarn.xm"
run_show "undisturbed show" "$work/calm" nothing "${windowed_keys[@]}"
calm_code=$code
calm_seconds=$seconds

root_window=$(xwininfo -root | awk '/Window id:/ {print $4}')
events_survived=0
# Each event, then a moment for the show to meet it; the show must still run.
window_events() {
    local win=$1 step
    local steps=(
        "windowsize $win 900 700" "windowsize $win 330 900" "windowsize $win 100 100"
        "windowminimize $win" "windowmap $win" "windowactivate $win"
        "windowunmap $win" "windowmap $win"
        "windowfocus $root_window" "windowfocus $win"
        "windowsize $win 1280 1024" "windowmove $win 40 40" "windowsize $win 640 480"
    )
    for step in "${steps[@]}"; do
        # shellcheck disable=SC2086
        xdotool $step 2> /dev/null
        sleep 0.5
        if ! kill -0 "$tarn_pid" 2> /dev/null; then
            fail "the show ended during \"xdotool ${step%% *}\""
            return
        fi
        events_survived=$((events_survived + 1))
    done
    # After them the window still shows a moving picture.
    if command -v import > /dev/null && command -v compare > /dev/null; then
        import -window "$win" "$work/after-1.png" 2> /dev/null
        # A new picture within ten seconds, however busy the machine.
        local differing=0 shot
        for shot in $(seq 20); do
            sleep 0.5
            import -window "$win" "$work/after-2.png" 2> /dev/null
            differing=$(compare -metric AE "$work/after-1.png" "$work/after-2.png" null: 2>&1)
            [ "${differing%% *}" != 0 ] && break
        done
        if [ "${differing%% *}" = 0 ]; then
            fail "after the window events the picture stands still"
        else
            pass "after the window events the picture moves on ($differing pixels changed)"
        fi
    fi
}
run_show "show with window events" "$work/events" window_events "${windowed_keys[@]}"
if [ "$code" = 0 ] && [ "$calm_code" = 0 ]; then
    pass "window events: the show went on through $events_survived events and ended by itself, exit code 0"
    # In step: it ends when the song does, not later because of the events
    # (the allowance covers start-up times on a busy machine).
    if awk -v s="$seconds" -v c="$calm_seconds" -v song="$song_seconds" \
        'BEGIN {exit !(s < c + 3 && s > c - 3 && s >= song - 1)}'; then
        pass "in step with the music: ${seconds}s with the events, ${calm_seconds}s without, song ${song_seconds}s"
    else
        fail "out of step: ${seconds}s with the events, ${calm_seconds}s without, song ${song_seconds}s"
    fi
else
    fail "window events: exit codes $code (with events) and $calm_code (without), wanted 0; stderr: $(head -c 300 "$work/events/stderr")"
fi

# --- 4. ptc.log as a symbolic link ------------------------------------------
logged_keys=(Tab Tab Tab space Return)
log_case() {
    local name=$1 target=$2 keys_name=$3
    local dir="$work/log-$name"
    mkdir -p "$dir/elsewhere"
    echo "keep me" > "$dir/elsewhere/precious"
    ln -s "$target" "$dir/ptc.log"
    sleep 0.01
    cp "$work/tiny.xm" "$dir/tarn.xm"
    local -n keys=$keys_name
    local box_first=
    [ "$keys_name" = logged_keys ] && box_first=Tarn
    run_show "ptc.log $name" "$dir" nothing "${keys[@]}"
    [ "$code" = 0 ] || fail "ptc.log $name: exit code $code, wanted 0; stderr: $(head -c 300 "$dir/stderr")"
    [ "$(cat "$dir/elsewhere/precious")" = "keep me" ] || fail "ptc.log $name: the file behind the link changed"
    [ ! -e "$dir/elsewhere/created" ] || fail "ptc.log $name: a file was created through the dangling link"
    [ -z "$(ls -A "$dir/elsewhere/dir" 2> /dev/null)" ] || fail "ptc.log $name: a file was written into the linked folder"
    local others
    others=$(cd "$dir" && find . -newer tarn.xm -type f ! -name stdout ! -name stderr)
    [ -z "$others" ] || fail "ptc.log $name: files written: $others"
}
log_case "to a file, logging on" elsewhere/precious logged_keys
grep -q 'not writing the log "ptc.log": it is a symbolic link' "$work/log-to a file, logging on/stderr" &&
    pass "ptc.log to a file, logging on: refused, the file behind it unchanged" ||
    fail "ptc.log to a file, logging on: no word on stderr: $(head -c 300 "$work/log-to a file, logging on/stderr")"
log_case "dangling, logging on" elsewhere/created logged_keys
mkdir -p "$work/log-to a folder, logging on/elsewhere/dir"
log_case "to a folder, logging on" elsewhere/dir logged_keys
empty_keys=(Return)
log_case "to a file, logging off" elsewhere/precious empty_keys
if [ -L "$work/log-to a file, logging off/ptc.log" ]; then
    pass "ptc.log to a file, logging off: the link (not a log of tarn's) stays, the file behind it unchanged"
else
    fail "ptc.log to a file, logging off: the link, which tarn did not make, was deleted"
fi

echo "${#damaged_cases[@]} damaged modules tried"
if [ "$failures" -ne 0 ]; then
    echo "$failures check(s) failed"
    exit 1
fi
echo "all checks passed"
