#!/bin/bash
# The dialogs' real windows under a virtual X server, driven as a person would
# with the keyboard and the mouse:
#   xvfb_flows.sh DIALOG_DRIVER [TARN]
# Exits 77 (skipped) when Xvfb or xdotool is missing. The flows through the
# show itself run only when TARN is given, exists and finds its music.
set -u
driver=$(realpath "$1")
tarn=${2:+$(realpath "$2")}

for tool in Xvfb xdotool; do
    if ! command -v "$tool" > /dev/null; then
        echo "skipped: $tool is not installed"
        exit 77
    fi
done

work=$(mktemp -d)
# The server picks a free display number itself and writes it to fd 3. It must
# not reset when its last client leaves (the dialog closing before the show
# opens): connections made during a reset are refused.
Xvfb -displayfd 3 -noreset -screen 0 1280x1024x24 -nolisten tcp 3> "$work/display" > /dev/null 2>&1 &
xvfb=$!
cleanup() {
    kill "$xvfb" 2> /dev/null
    wait "$xvfb" 2> /dev/null
    rm -rf "$work"
}
trap cleanup EXIT
for _ in $(seq 100); do [ -s "$work/display" ] && break; sleep 0.1; done
[ -s "$work/display" ] || { echo "Xvfb did not start"; exit 1; }
display=:$(head -1 "$work/display")
export DISPLAY=$display
unset SDL_VIDEODRIVER
# Machines without a sound card still run the show, in silence.
export SDL_AUDIODRIVER=${SDL_AUDIODRIVER:-dummy}
# The choices the dialog keeps go to the script's folder, not the user's.
export XDG_CONFIG_HOME="$work/config" XDG_STATE_HOME="$work/state"
for _ in $(seq 50); do xdotool getdisplaygeometry > /dev/null 2>&1 && break; sleep 0.1; done

failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }

# Waits for a window with exactly this name; prints its id.
find_window() {
    timeout "${2:-15}" xdotool search --sync --onlyvisible --name "^$1\$" 2> /dev/null | head -1
}

# Keys go to the window with the focus; there is no window manager to give
# it, so the focus is given and then seen to be there (at most 10 s).
keys() {
    local window=$1 i
    shift
    for ((i = 0; i < 100; i++)); do
        timeout 5 xdotool windowfocus --sync "$window" 2> /dev/null
        [ "$(xdotool getwindowfocus 2> /dev/null)" = "$window" ] && break
        sleep 0.1
    done
    xdotool key --delay 60 "$@"
}

# gone NAME: true once no visible window has this name (at most 10 s).
gone() {
    local i
    for ((i = 0; i < 100; i++)); do
        [ -z "$(xdotool search --onlyvisible --name "^$1\$" 2> /dev/null)" ] && return 0
        sleep 0.1
    done
    return 1
}

# Clicks the point (x, y) of a window's client area.
click_at() {
    xdotool mousemove --sync --window "$1" "$2" "$3" click 1
}

# Waits for a child process to end and sets `code` to its exit code (124 when
# it had to be stopped). Not in a subshell: only this shell can wait for it.
wait_exit() {
    local pid=$1 limit=${2:-10} i
    for ((i = 0; i < limit * 10; i++)); do
        if ! kill -0 "$pid" 2> /dev/null; then
            wait "$pid"
            code=$?
            return
        fi
        sleep 0.1
    done
    kill -9 "$pid" 2> /dev/null
    wait "$pid" 2> /dev/null
    code=124
}

# run_driver NAME EXPECTED_EXIT EXPECTED_OUTPUT ACTION...: runs the dialog,
# lets the action function drive it, checks the exit code and the output.
run_driver() {
    local name=$1 expect_exit=$2 expect_out=$3
    shift 3
    "$driver" config > "$work/out" 2>&1 &
    local pid=$!
    local win
    win=$(find_window "Tarn Win32 configuration")
    if [ -z "$win" ]; then
        fail "$name: the configuration window did not appear"
        kill "$pid" 2> /dev/null
        return
    fi
    "$@" "$win"
    wait_exit "$pid"
    [ "$code" = "$expect_exit" ] || fail "$name: exit code $code, expected $expect_exit ($(cat "$work/out"))"
    grep -q -- "$expect_out" "$work/out" || fail "$name: printed '$(cat "$work/out")', expected '$expect_out'"
}

escape() { keys "$1" Escape; }
enter() { keys "$1" Return; }
# The radio group is one Tab stop: Tab lands on its checked button, arrows
# move and check within it.
space_windowed() { keys "$1" Tab Tab Down space Return; }
arrow_windowed() { keys "$1" Tab Tab Down Return; }
boxes() { keys "$1" Tab Tab Tab space Tab Tab space Return; }
# Windowed, then Tab out of the group and Shift+Tab back into it: focus lands
# on "run windowed" again, and Up from there checks "run fullscreen".
group_round_trip() { keys "$1" Tab Tab Down Tab shift+Tab Up Return; }
# A click before the window takes input is lost: Cancel is clicked again
# until the driver has ended (a second click on the closed dialog is none).
mouse_cancel() {
    local i j win=$1
    for ((i = 0; i < 10; i++)); do
        click_at "$win" 497 93
        for ((j = 0; j < 20; j++)); do
            kill -0 "$pid" 2> /dev/null || return 0
            sleep 0.1
        done
        win=$(xdotool search --onlyvisible --name '^Tarn Win32 configuration$' 2> /dev/null | head -1)
        [ -n "$win" ] || return 0
    done
}
# Down on Cancel, away, released elsewhere: nothing; then OK by mouse.
mouse_away_then_ok() {
    xdotool mousemove --sync --window "$1" 497 93 mousedown 1 mousemove --sync --window "$1" 300 230 mouseup 1
    sleep 0.3
    kill -0 "$pid" 2> /dev/null || fail "a press released outside Cancel ended the dialog"
    click_at "$1" 497 46
}
# About twice (Space on its button, then Enter and Escape close it), then Cancel.
about_twice() {
    local about
    keys "$1" Tab Tab Tab Tab space
    about=$(find_window About 5)
    [ -n "$about" ] || fail "About box did not open"
    keys "$about" Return
    gone About || fail "About box did not close on Enter"
    keys "$1" space
    about=$(find_window About 5)
    [ -n "$about" ] || fail "About box did not open again"
    keys "$about" Escape
    gone About || fail "About box did not close on Escape"
    keys "$1" shift+Tab shift+Tab shift+Tab Return
}
# About open, the configuration window clicked (it gets the focus): the keys
# still belong to About, which is modal. Escape closes About, the next
# Escape the configuration dialog.
about_keeps_keys() {
    local about
    keys "$1" Tab Tab Tab Tab space
    about=$(find_window About 5)
    [ -n "$about" ] || { fail "About box did not open"; return; }
    click_at "$1" 60 120
    xdotool windowfocus --sync "$1" 2> /dev/null
    xdotool key Escape
    for _ in $(seq 50); do
        [ -z "$(xdotool search --onlyvisible --name '^About$')" ] && break
        sleep 0.1
    done
    [ -z "$(xdotool search --onlyvisible --name '^About$')" ] ||
        fail "with the configuration window focused, Escape did not reach the modal About box"
    keys "$1" Escape
}
# The player's set-up from the configuration dialog: opened and left by
# Escape, opened again and confirmed; then OK.
player_setup() {
    local setup
    keys "$1" shift+Tab space
    setup=$(find_window "Sound set-up" 5)
    if [ -z "$setup" ]; then fail "player's set-up did not open"; return; fi
    keys "$setup" Escape
    gone "Sound set-up" || fail "player's set-up did not close on Escape"
    keys "$1" space
    setup=$(find_window "Sound set-up" 5)
    [ -n "$setup" ] && keys "$setup" Return
    gone "Sound set-up" || fail "player's set-up did not close on Enter"
    keys "$1" Tab Return
}

run_driver escape 1 "result 0 noSound 0 runWindowed 0 saveDebugFile 0" escape
run_driver enter 0 "result 106 noSound 0 runWindowed 0 saveDebugFile 0" enter
run_driver space-windowed 0 "result 106 noSound 0 runWindowed 1 saveDebugFile 0" space_windowed
run_driver arrow-windowed 0 "result 106 noSound 0 runWindowed 1 saveDebugFile 0" arrow_windowed
run_driver group-round-trip 0 "result 106 noSound 0 runWindowed 0 saveDebugFile 0" group_round_trip
run_driver boxes 0 "result 106 noSound 1 runWindowed 0 saveDebugFile 1" boxes
run_driver mouse-cancel 1 "result 107" mouse_cancel
run_driver mouse-away-then-ok 0 "result 106" mouse_away_then_ok
run_driver about-twice 1 "result 107" about_twice
run_driver player-setup 0 "result 106 noSound 0" player_setup
run_driver about-keeps-keys 1 "result 0" about_keeps_keys

# The player's set-up on its own: 44100 Hz and linear interpolation chosen
# from the end of the tab order, one stop a group (the device list is as long
# as the machine's), kept by Enter.
"$driver" setup > "$work/out" 2>&1 &
pid=$!
setup=$(find_window "Sound set-up")
if [ -z "$setup" ]; then
    fail "setup: the player's set-up window did not appear"
else
    keys "$setup" shift+Tab shift+Tab shift+Tab Up Tab Up Up Return
    wait_exit "$pid"
    grep -q 'mixRate 44100 taps 2 separation 100' "$work/out" ||
        fail "setup: printed '$(cat "$work/out")' (exit $code)"
fi

# An error box: centred on the screen, closed by Enter (OK is its default
# button) and, a second time, by Escape.
for closing in Return Escape; do
    "$driver" error > "$work/out" 2>&1 &
    pid=$!
    box=$(find_window "MIDAS error")
    if [ -z "$box" ]; then
        fail "error box ($closing): it did not appear ($(cat "$work/out"))"
        kill "$pid" 2> /dev/null
        continue
    fi
    eval "$(xdotool getwindowgeometry --shell "$box")"
    read -r screen_width screen_height < <(xdotool getdisplaygeometry)
    if [ $((2 * X + WIDTH - screen_width)) -gt 2 ] || [ $((screen_width - 2 * X - WIDTH)) -gt 2 ] ||
        [ $((2 * Y + HEIGHT - screen_height)) -gt 2 ] || [ $((screen_height - 2 * Y - HEIGHT)) -gt 2 ]; then
        fail "error box: ${WIDTH}x${HEIGHT} at $X,$Y is not centred on ${screen_width}x${screen_height}"
    fi
    keys "$box" "$closing"
    wait_exit "$pid"
    [ "$code" = 0 ] && grep -q shown "$work/out" || fail "error box: $closing did not close it (exit $code)"
done

# The show itself: Escape leaves before anything starts, Enter opens it full
# screen, Tab to "run windowed", Space, Enter in a window.
if [ -n "$tarn" ] && [ -x "$tarn" ]; then
    bindir=$(dirname "$tarn")
    if [ ! -e "$bindir/tarn.xm" ]; then
        echo "note: no tarn.xm beside $tarn; the flows through the show are left out"
    else
        # run_show NAME MODE LOGGED KEYS...: confirms the dialog with the keys;
        # MODE is none (the program must end with 1 before anything starts),
        # or the word the console's log gives its display mode ("full
        # screen", "windowed"), checked when LOGGED is 1 (the keys tick "save
        # debug file").
        run_show() {
            local name=$1 mode=$2 logged=$3
            shift 3
            cp "$bindir/tarn.xm" "$work/tarn.xm"
            # Each flow starts from the defaults, unless it is to see the last one's.
            [ "${keep_choices:-0}" = 1 ] || rm -rf "$XDG_CONFIG_HOME"
            # A log of an earlier run (only such a log is ever deleted).
            echo "# tarn debug log, stale" > "$work/ptc.log"
            (cd "$work" && exec "$tarn") > "$work/show.out" 2>&1 &
            local pid=$! win show i
            win=$(find_window "Tarn Win32 configuration")
            if [ -z "$win" ]; then fail "$name: no configuration window"; kill "$pid"; return; fi
            keys "$win" "$@"
            if [ "$mode" = none ]; then
                wait_exit "$pid"
                [ "$code" = 1 ] || fail "$name: exit code $code, expected 1"
                [ "$(cat "$work/ptc.log" 2> /dev/null)" = "# tarn debug log, stale" ] ||
                    fail "$name: ptc.log was touched, so the program went on"
                [ -z "$(xdotool search --name '^Tarn Win32$' 2> /dev/null)" ] || fail "$name: a show window is open"
                return
            fi
            # The show's window, unless the program ends first.
            show=
            for ((i = 0; i < 600; i++)); do
                show=$(xdotool search --onlyvisible --name '^Tarn Win32$' 2> /dev/null | head -1)
                [ -n "$show" ] || ! kill -0 "$pid" 2> /dev/null && break
                sleep 0.1
            done
            if [ -z "$show" ]; then
                fail "$name: the show's window did not appear ($(grep -v '^ALSA' "$work/show.out"))"
                kill "$pid" 2> /dev/null
                return
            fi
            if [ "$logged" = 0 ]; then
                [ ! -e "$work/ptc.log" ] || fail "$name: ptc.log was kept without 'save debug file'"
            fi
            sleep 3
            kill -0 "$pid" 2> /dev/null || fail "$name: the show ended by itself (did the confirming key reach it?)"
            # Its renderer may have replaced the first window: look it up again.
            show=$(xdotool search --onlyvisible --name '^Tarn Win32$' 2> /dev/null | head -1)
            [ -n "$show" ] && keys "$show" x
            wait_exit "$pid" 60
            [ "$code" = 0 ] || fail "$name: the show ended with exit code $code, expected 0"
            if [ "$logged" = 1 ]; then
                grep -q "$mode" "$work/ptc.log" 2> /dev/null ||
                    fail "$name: the console's log does not say '$mode'"
            fi
        }
        run_show show-escape none 0 Escape
        run_show show-enter "full screen" 0 Return
        run_show show-arrow-windowed windowed 0 Tab Tab Down Return
        run_show show-enter-logged "full screen" 1 Tab Tab Tab space Return
        run_show show-windowed-logged windowed 1 Tab Tab Down Tab space Return
        # The next start offers those choices again: Enter alone gives a
        # window and a log.
        keep_choices=1 run_show second-start-remembers windowed 1 Return
        grep -q '^settings: the last choices, from ' "$work/ptc.log" ||
            fail "second start: the log does not say the last choices were used"
        # A damaged file: the defaults (full screen; the log ticked by hand),
        # and the reason on stderr and in the log.
        printf 'windowed=1\nvolume=11\n' > "$XDG_CONFIG_HOME/tarn/settings"
        keep_choices=1 run_show damaged-settings "full screen" 1 Tab Tab Tab space Return
        for said in "$work/show.out" "$work/ptc.log"; do
            grep -q 'settings: .* not used (line 2 "volume=11": unknown key or value); the defaults instead' \
                "$said" || fail "damaged settings: $said says $(cat "$said")"
        done
    fi
fi

if [ "$failures" -ne 0 ]; then
    echo "$failures flow(s) failed"
    exit 1
fi
echo "all dialog flows passed"
