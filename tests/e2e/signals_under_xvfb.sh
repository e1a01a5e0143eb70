#!/usr/bin/env bash
# Signals to the real tarn under a virtual X server. Each case: where the
# signal arrives (the configuration dialog, or the show with its log), the
# signal, and what must follow: exit code 128 + the signal within seconds, a
# finished ptc.log that names the signal, no temporary ptc.log.* left, no box
# waiting when the log could not be written. A temporary left by a killed
# earlier run is removed at the start of a show.
# Usage: signals_under_xvfb.sh TARN TEST_MODULE_WRITER
set -u

tarn=$(realpath "$1")
writer=$(realpath "$2")
work=$(mktemp -d)
tarn_pid=
source "$(dirname "$(realpath "$0")")/xvfb_session.bash"
need_tools Xvfb xwininfo
start_xvfb 1024 768
export SDL_AUDIODRIVER=dummy
export XDG_CONFIG_HOME="$work/config" XDG_STATE_HOME="$work/state"

# A process number that is free: that of a process that has ended.
sleep 0 & gone=$!
wait "$gone"

# case WHERE SIGNAL NUMBER [unwritable]
run_case() {
    local where=$1 signal=$2 number=$3 how=${4:-} dir="$work/$1-$2${4:+-$4}" reader=
    mkdir -p "$dir"
    "$writer" "$dir/tarn.xm" 1 64 6 125 || fail "cannot write the test module"
    # The dialog's cases end before the log is looked at.
    [ "$where" = show ] && printf '# tarn debug log, a killed run\n' > "$dir/ptc.log.$gone.AbCdEf"
    local args=()
    [ "$where" = show ] && args=(--windowed --log --no-sound)
    # A log under a file-size limit of 0 cannot be written; stderr then goes
    # through a pipe, which the limit does not touch.
    if [ "$how" = unwritable ]; then
        mkfifo "$dir/errors"
        cat "$dir/errors" > "$dir/stderr" &
        reader=$!
    fi
    (
        cd "$dir" || exit 1
        if [ "$how" = unwritable ]; then
            ulimit -f 0
            exec "$tarn" "${args[@]}" > /dev/null 2> errors
        fi
        exec "$tarn" "${args[@]}" > stdout 2> stderr
    ) &
    tarn_pid=$!
    local title="Tarn Win32"
    [ "$where" = dialog ] && title="Tarn Win32 configuration"
    if [ -z "$(await_window "$title" 30)" ]; then
        fail "$where $signal: no window \"$title\"; stderr: $(cat "$dir/stderr")"
        return
    fi
    kill -s "$signal" "$tarn_pid"
    finish_tarn 15
    local want=$((128 + number)) label="$where $signal${how:+ ($how log)}"
    [ "$code" = "$want" ] && pass "$label: exit code $want" ||
        fail "$label: exit code $code, wanted $want; stderr: $(cat "$dir/stderr")"
    [ -z "$(window_named Tarn)" ] || fail "$label: a box is left waiting"
    local left
    [ "$how" = unwritable ] && wait "$reader"
    left=$(cd "$dir" && ls ptc.log.* 2> /dev/null)
    [ -z "$left" ] && pass "$label: no temporary log left" || fail "$label: left $left"
    if [ "$where" = show ] && [ -z "$how" ]; then
        grep -qx "ended: the signal SIG$signal" "$dir/ptc.log" && pass "$label: the log names the signal" ||
            fail "$label: the log ends: $(tail -n 3 "$dir/ptc.log" 2> /dev/null)"
        # The facts a bug report needs are there, whenever the show ends.
        local fact
        for fact in '^system: Linux ' '^session: X11, window manager ' '^cpu: .*logical cores' \
            '^graphics: ' '^audio choices: interpolation windowed sinc (8 taps), stereo separation 100 %'; do
            grep -q "$fact" "$dir/ptc.log" || fail "$label: no line '$fact' in the log"
        done
    fi
    if [ "$how" = unwritable ]; then
        grep -q 'cannot write the log' "$dir/stderr" && pass "$label: the lost log is told on stderr" ||
            fail "$label: stderr was: $(cat "$dir/stderr")"
    fi
}

run_case dialog TERM 15
run_case dialog INT 2
run_case show HUP 1
run_case show QUIT 3
run_case show TERM 15
run_case show INT 2
run_case show TERM 15 unwritable

if [ "$failures" -ne 0 ]; then
    echo "$failures check(s) failed"
    exit 1
fi
echo "all checks passed"
