#!/usr/bin/env bash
# The real tarn on Wayland: weston runs nested in a virtual X server (its X11
# backend gives it a keyboard, which xdotool types on), and tarn runs on
# weston alone, as a native Wayland client. Each case and its documented exit
# code, at output scale 1 and 2, none of them an abort at exit:
#   the configuration dialog cancelled with Escape: 1;
#   the "MIDAS error" box for a missing module, closed with Enter: 1;
#   the dialog confirmed, the show full screen, ended by a key: 0, and its
#     log says Wayland and carries the graphics driver and the frame times;
#   a short song in a window, which ends the show by itself: 0.
# Screenshots of the dialog at both scales go to SCREENSHOT_DIR.
# Usage: wayland_under_weston.sh TARN TEST_MODULE_WRITER SCREENSHOT_DIR
set -u

tarn=$(realpath "$1")
writer=$(realpath "$2")
screens=$3
work=$(mktemp -d)
tarn_pid=
weston_pid=
source "$(dirname "$(realpath "$0")")/xvfb_session.bash"
need_tools Xvfb weston xdotool import compare convert
mkdir -p "$screens"
# Room for weston's window at scale 2: 2560 x 2048.
start_xvfb 2600 2100
export SDL_AUDIODRIVER=dummy

stop_weston() {
    [ -n "$weston_pid" ] && kill "$weston_pid" 2> /dev/null && wait "$weston_pid" 2> /dev/null
    weston_pid=
}
trap 'stop_weston; stop_xvfb_session' EXIT

# start_weston SCALE: a 1280x1024 output at that scale; WAYLAND_DISPLAY is set
# once its socket is there.
start_weston() {
    output="$((1280 * $1))x$((1024 * $1))"  # weston's window on the X screen
    export XDG_RUNTIME_DIR="$work/runtime-$1"
    mkdir -m 700 -p "$XDG_RUNTIME_DIR"
    weston --backend=x11-backend.so --use-pixman --socket=tarn-test --width=1280 --height=1024 \
        --scale="$1" --idle-time=0 > "$work/weston-$1.log" 2>&1 &
    weston_pid=$!
    local i
    for ((i = 0; i < 100; i++)); do
        [ -S "$XDG_RUNTIME_DIR/tarn-test" ] && break
        sleep 0.1
    done
    export WAYLAND_DISPLAY=tarn-test
    # Without a window manager the X keyboard follows the pointer: over
    # weston's window (its panel), the keys go to weston.
    xdotool mousemove 200 10
    # The desktop as it is with no client, once drawn (its grey background
    # up): what a new window changes.
    for ((i = 0; i < 100; i++)); do
        import -window root -crop "$output+0+0" +repage "$work/empty.png" 2> /dev/null &&
            [ "$(convert "$work/empty.png" -format '%[fx:mean>0.3]' info:)" = 1 ] && break
        sleep 0.2
    done
}

# changed_pixels FILE: how many pixels differ from the empty desktop.
changed_pixels() {
    compare -metric AE -fuzz 5% "$1" "$work/empty.png" null: 2>&1 | awk '{printf "%d\n", $1}'
}

# await_picture NAME TEST SECONDS: screenshots until TEST FILE holds (a
# window has appeared, the show is full screen...); the last one is NAME.png.
await_picture() {
    local i
    for ((i = 0; i < $3 * 5; i++)); do
        import -window root -crop "$output+0+0" +repage "$work/$1.png" 2> /dev/null && "$2" "$work/$1.png" && return 0
        kill -0 "$tarn_pid" 2> /dev/null || return 1
        sleep 0.2
    done
    return 1
}
a_window() { [ "$(changed_pixels "$1")" -gt $((20000 * scale * scale)) ]; }
all_dark() { [ "$(convert "$1" -format '%[fx:mean<0.08]' info:)" = 1 ]; }

# start_case DIR ARGS...: tarn in DIR on Wayland only (no X display for it).
start_case() {
    local dir=$1
    shift
    (cd "$dir" && exec env -u DISPLAY XDG_CONFIG_HOME="$dir/config" "$tarn" "$@" > stdout 2> stderr) &
    tarn_pid=$!
}

# expect_exit LABEL CODE DIR
expect_exit() {
    finish_tarn 30
    if [ "$code" = "$2" ]; then
        pass "$1: exit code $2"
    else
        fail "$1: exit code $code, wanted $2; stderr: $(cat "$3/stderr")"
    fi
}

composed="$(dirname "$tarn")/tarn.xm"

# window_case WHAT NAME KEY CODE SHOT [ARGS...]: tarn in a folder of its own
# (with the module only for the dialog's case); once its first window is up,
# saved as wayland-SHOT-scale-N.png, KEY closes it and tarn must exit with CODE.
window_case() {
    local what=$1 name=$2 key=$3 want=$4 shot=$5
    shift 5
    dir="$work/$name-$scale"
    mkdir -p "$dir"
    [ "$name" = cancel ] && { cp "$composed" "$dir/tarn.xm" 2> /dev/null || "$writer" "$dir/tarn.xm" 1 64 6 125; }
    start_case "$dir" "$@"
    if await_picture "$name-$scale" a_window 30; then
        cp "$work/$name-$scale.png" "$screens/wayland-$shot-scale-$scale.png"
        xdotool key "$key"
    else
        fail "$label: $what: no window appeared; stderr: $(cat "$dir/stderr")"
    fi
    expect_exit "$label, $what" "$want" "$dir"
}
for scale in 1 2; do
    start_weston "$scale"
    label="scale $scale"

    # A window, a screenshot of it, a key that closes it, the exit code.
    window_case "the dialog cancelled" cancel Escape 1 dialog
    # No dialog first: the box for the missing module is the first window.
    window_case "the error box for a missing module" error Return 1 error-box --windowed --no-sound

    dir="$work/show-$scale"
    mkdir -p "$dir"
    cp "$composed" "$dir/tarn.xm" 2> /dev/null || "$writer" "$dir/tarn.xm" 1 64 6 125
    # The dialog with "save debug file" ticked (Tab to it, Space), then Enter.
    start_case "$dir"
    if await_picture "show-dialog-$scale" a_window 30; then
        xdotool key Tab Tab Tab space Return
        if await_picture "show-$scale" all_dark 60; then
            sleep 1
            xdotool key x
        else
            fail "$label: the show did not fill the screen"
        fi
    else
        fail "$label: no configuration dialog before the show"
    fi
    expect_exit "$label, the show ended by a key" 0 "$dir"
    for fact in '^session: Wayland' '^graphics: ' '^frame times: worst ' '^ended: the key X was pressed'; do
        grep -q "$fact" "$dir/ptc.log" 2> /dev/null || fail "$label: no line '$fact' in the show's log"
    done

    dir="$work/end-$scale"
    mkdir -p "$dir"
    # 21 one-row orders of 10 ms: the show's end comes after 0.2 s.
    "$writer" "$dir/tarn.xm" 21 1 1 250
    start_case "$dir" --windowed
    expect_exit "$label, a short song in a window" 0 "$dir"

    stop_weston
done

if [ "$failures" -ne 0 ]; then
    echo "$failures check(s) failed"
    exit 1
fi
echo "all checks passed"
