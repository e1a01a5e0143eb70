#!/usr/bin/env bash
# The real tarn on a desktop: a virtual X server with a window manager
# (openbox), driven as a person would:
#   0. the command line: --help and --version, an unknown argument (usage,
#      exit code 2), standard output on a full device (exit code 1);
#   1. --windowed --no-sound starts the show without the dialog;
#   2. without vsync (software renderer, SDL_RENDER_VSYNC=0) it shows 55 to
#      65 frames a second on less than a quarter of a core;
#   3. a lone Shift, Alt+Tab and a volume key leave the show running;
#      Alt+Enter switches to full screen and back; full screen at 1920x1080
#      (4.5 times) the pixel columns are all equally wide, where plain
#      nearest scaling makes them alternately 4 and 5 wide;
#   4. minimised it presents nothing and uses less than a tenth of a core;
#   5. a ptc.log that tarn did not write survives a run, with or without the
#      log; one of its own is replaced by --log and deleted without it;
#   6. with no sound device the message says what to do and the ALSA
#      library's own messages stay off the terminal;
#   7. out of memory (a small ulimit -v): a message and exit code 1.
# Usage: desktop_under_xvfb.sh TARN TEST_MODULE_WRITER
set -u
tarn=$(realpath "$1")
writer=$(realpath "$2")

work=$(mktemp -d)
tarn_pid=
source "$(dirname "$(realpath "$0")")/xvfb_session.bash"
need_tools Xvfb openbox xdotool xwininfo import convert

screen_width=1920
screen_height=1080
start_xvfb $screen_width $screen_height wm
export SDL_AUDIODRIVER=dummy

# start_tarn DIR ARGS...: tarn in DIR, its output in DIR/stdout and DIR/stderr.
start_tarn() {
    local dir=$1
    shift
    (cd "$dir" && exec "$tarn" "$@" > stdout 2> stderr) &
    tarn_pid=$!
}

# key WINDOW KEY...: once the window shows with the focus, types the keys.
key() { type_keys "$@"; }

# size_is WIDTHxHEIGHT: the show's window has that size.
size_is() { [ "$(size "$(window_named "Tarn Win32")")" = "$1" ]; }

# shot_with_picture FILE: a screenshot of a frame presented after the last
# change of the window's size: once two screenshots differ (the show moves
# on), the second holds a frame drawn after the first. The middle rows that
# column_runs reads must show a picture (more than a few colours). At most
# 30 s.
shot_with_picture() {
    local i before="$1.before.png"
    import -window root "$before" 2> /dev/null
    for ((i = 0; i < 60; i++)); do
        sleep 0.5
        import -window root "$1" 2> /dev/null || continue
        if [ "$(compare -metric AE "$before" "$1" null: 2>&1)" != 0 ] &&
            [ "$(convert "$1" -crop 1440x40+240+500 +repage -format '%k' info: 2> /dev/null || echo 0)" -gt 16 ]; then
            rm -f "$before"
            return 0
        fi
        cp "$1" "$before"
    done
    return 1
}

# placed LOG WIDTH: the log says that the picture was placed for a window
# that wide (tarn logs where the picture goes after every change of size).
placed() { grep -q "window $2 x " "$1" 2> /dev/null; }

# size WINDOW: "WIDTHxHEIGHT" of the window.
size() {
    xwininfo -id "$1" 2> /dev/null | awk '/Width:/ {w = $2} /Height:/ {h = $2} END {print w "x" h}'
}

# cpu_share SECONDS: the share of one core tarn used over that time, in percent.
cpu_share() {
    local ticks=$(getconf CLK_TCK) before after
    before=$(awk '{print $14 + $15}' "/proc/$tarn_pid/stat")
    sleep "$1"
    after=$(awk '{print $14 + $15}' "/proc/$tarn_pid/stat")
    awk -v a="$before" -v b="$after" -v t="$ticks" -v s="$1" 'BEGIN {printf "%.1f", 100 * (b - a) / t / s}'
}

# column_runs FILE: how many runs of identical pixel columns, 1 to 9 columns
# long, 40 rows of the middle of the full-screen picture (x 240 to 1679) hold,
# as "1:N 2:N ... 9:N". Only runs whose colour stands clearly apart from both
# neighbours' count (a summed channel difference above 24): where two nearly
# equal colours meet, a blend rounds to one of them and two runs merge, which
# depends on what the scene shows at the moment of the screenshot, not on
# the scaling.
column_runs() {
    convert "$1" -crop 1440x40+240+500 +repage -depth 8 rgb:- | od -An -v -tu1 -w3 |
        awk -v width=1440 -v apart=24 '
        function gap(x, y) { return x > y ? x - y : y - x }
        function far(i, j) { return gap(r[i], r[j]) + gap(g[i], g[j]) + gap(b[i], b[j]) > apart }
        function row_done(   i) {
            for (i = 2; i < n; i++) if (far(i, i - 1) && far(i, i + 1)) h[len[i]]++
            n = 0
        }
        {
            c = $1 " " $2 " " $3
            if ((NR - 1) % width == 0) row_done()
            if (n > 0 && c == prev) { len[n]++ }
            else { n++; len[n] = 1; r[n] = $1 + 0; g[n] = $2 + 0; b[n] = $3 + 0 }
            prev = c
        } END { row_done(); for (k = 1; k <= 9; k++) printf "%d:%d ", k, h[k] + 0 }'
}
# run_count RUNS LENGTH: the count of that length in column_runs' answer.
run_count() { tr ' ' '\n' <<< "$1" | awk -F: -v k="$2" '$1 == k {print $2}'; }

# The log being written: a temporary file beside ptc.log until the end.
live_log() { ls "$1"/ptc.log.* 2> /dev/null | head -1; }

# A song of 21 orders of 64 rows at speed 6, 125 BPM: about 2.5 minutes, far
# longer than any check here; and one that is over after 0.2 s.
"$writer" "$work/long.xm" 21 64 6 125 || fail "cannot write the long test module"
"$writer" "$work/tiny.xm" 21 1 1 250 || fail "cannot write the tiny test module"

# --- 0. the command line ------------------------------------------------------
"$tarn" --help > "$work/help" 2>&1 && grep -q '^Usage: tarn \[OPTION\]' "$work/help" &&
    grep -q -- '--scale MODE' "$work/help" && pass "--help prints the usage" || fail "--help: $(cat "$work/help")"
version=$("$tarn" --version 2>&1)
grep -q '^tarn [0-9]' <<< "$version" && grep -q '^SDL ' <<< "$version" && grep -q '^libopenmpt ' <<< "$version" &&
    pass "--version: $(tr '\n' ' ' <<< "$version")" || fail "--version: $version"
"$tarn" --windowed --bogus > "$work/out" 2> "$work/err"
code=$?
[ "$code" = 2 ] && grep -q '^tarn: unknown argument "--bogus"' "$work/err" && grep -q 'tarn --help' "$work/err" &&
    [ "$(wc -l < "$work/err")" = 2 ] && [ ! -s "$work/out" ] &&
    pass "an unknown argument: the error and \"try --help\" on stderr, exit code 2" ||
    fail "an unknown argument: exit code $code, stderr $(head -c 200 "$work/err")"
if [ -w /dev/full ]; then
    "$tarn" --help > /dev/full 2> "$work/err"
    code=$?
    [ "$code" = 1 ] && grep -q 'No space left on device' "$work/err" &&
        pass "--help to a full device: exit code 1, $(cat "$work/err")" ||
        fail "--help to a full device: exit code $code, stderr $(cat "$work/err")"
fi

# --- 1 to 4: one windowed show without vsync --------------------------------
mkdir "$work/show"
cp "$work/long.xm" "$work/show/tarn.xm"
SDL_RENDER_DRIVER=software SDL_RENDER_VSYNC=0 start_tarn "$work/show" --windowed --no-sound --log
window=$(await_window "Tarn Win32" 30)
if [ -z "$window" ]; then
    finish_tarn 5
    fail "the show's window did not open (exit code $code; $(head -c 300 "$work/show/stderr"))"
else
    [ "$dialog_seen" = 0 ] && pass "--windowed --no-sound: the show opens without the dialog" ||
        fail "--windowed --no-sound: the configuration dialog came up"
    windowed_size=$(size "$window")
    sleep 2
    share=$(cpu_share 3)
    awk -v s="$share" 'BEGIN {exit !(s < 25)}' && pass "without vsync: ${share}% of a core" ||
        fail "without vsync: ${share}% of a core, wanted under 25%"
    grep -q "vsync in effect: no" "$(live_log "$work/show")" && pass "the log says vsync is not in effect" ||
        fail "the log does not say vsync is not in effect: $(cat "$(live_log "$work/show")")"

    for keys in shift "alt+Tab" XF86AudioLowerVolume XF86AudioRaiseVolume ctrl super; do
        key "Tarn Win32" $keys
        sleep 0.3
        kill -0 "$tarn_pid" 2> /dev/null || { fail "$keys ended the show"; break; }
        # Alt+Tab may have given the focus to another window; the show keeps it.
        window=$(window_named "Tarn Win32")
    done
    kill -0 "$tarn_pid" 2> /dev/null && pass "Shift, Alt+Tab, the volume keys, Ctrl and Super leave the show running"

    key "Tarn Win32" alt+Return
    wait_until 20 size_is "${screen_width}x${screen_height}"
    wait_until 20 placed "$(live_log "$work/show")" "$screen_width"
    full=$(size "$(window_named "Tarn Win32")")
    [ "$full" = "${screen_width}x${screen_height}" ] && pass "Alt+Enter: full screen" ||
        fail "Alt+Enter: the window is $full, wanted ${screen_width}x${screen_height}"
    shot_with_picture "$work/sharp.png" || fail "Alt+Enter: no picture on the full screen"
    key "Tarn Win32" alt+Return
    wait_until 20 size_is "$windowed_size"
    back=$(size "$(window_named "Tarn Win32")")
    [ "$back" = "$windowed_size" ] && pass "Alt+Enter again: back to the $back window" ||
        fail "Alt+Enter again: the window is $back, wanted $windowed_size"
    kill -0 "$tarn_pid" 2> /dev/null || fail "Alt+Enter ended the show"

    window=$(window_named "Tarn Win32")
    xdotool windowminimize "$window"
    wait_until 20 grep -q "window minimised" "$(live_log "$work/show")"
    share=$(cpu_share 3)
    awk -v s="$share" 'BEGIN {exit !(s < 10)}' && pass "minimised: ${share}% of a core" ||
        fail "minimised: ${share}% of a core, wanted under 10%"
    grep -q "window minimised" "$(live_log "$work/show")" || fail "the log does not say the window was minimised"
    xdotool windowactivate "$window" 2> /dev/null || xdotool windowmap "$window"
    key "Tarn Win32" space
    finish_tarn 20
    [ "$code" = 0 ] && pass "a key ends the show, exit code 0" || fail "after a key: exit code $code"
    log="$work/show/ptc.log"
    summary=$(grep '^frames: ' "$log")
    rate=$(sed -n 's/.*s: \([0-9.]*\) frames a second/\1/p' <<< "$summary")
    hidden=$(sed -n 's/.*presented, \([0-9]*\) composed while the window was hidden.*/\1/p' <<< "$summary")
    # The pace is at most 60 frames a second however idle the machine; it
    # reaches 60 only when tarn gets its share of a core, which a machine with
    # more runnable work than cores (a load average above its core count) does
    # not promise: there a lower figure is noted, not failed.
    overloaded=0
    awk -v n="$(nproc)" '{exit !($1 > n)}' /proc/loadavg && overloaded=1
    slow_or_fail() {   # slow_or_fail MESSAGE: a note on an overloaded machine, else a failure
        if [ "$overloaded" = 1 ]; then echo "note: $* (load average $(cut -d' ' -f1 /proc/loadavg) on $(nproc) cores)"; else fail "$*"; fi
    }
    if awk -v r="$rate" 'BEGIN {exit !(r >= 55 && r <= 65)}'; then
        pass "without vsync: $rate frames a second"
    elif awk -v r="$rate" 'BEGIN {exit !(r > 0 && r < 55)}'; then
        slow_or_fail "without vsync: '$rate' frames a second, wanted 55 to 65 ($summary)"
    else
        fail "without vsync: '$rate' frames a second, wanted 55 to 65 ($summary)"
    fi
    # About 4 s minimised at 60 frames a second.
    if [ -n "$hidden" ] && [ "$hidden" -ge 180 ] && [ "$hidden" -le 330 ]; then
        pass "minimised: $hidden frames composed in step with the song and not presented"
    elif [ -n "$hidden" ] && [ "$hidden" -gt 0 ] && [ "$hidden" -lt 180 ]; then
        slow_or_fail "minimised: '$hidden' frames not presented, wanted about 240 ($summary)"
    else
        fail "minimised: '$hidden' frames not presented, wanted about 240 ($summary)"
    fi
    grep -q "ended: the key Space was pressed" "$log" || fail "the log does not say why the show ended"
    [ -z "$(ls "$work/show" | grep 'ptc.log.')" ] || fail "a temporary log was left: $(ls "$work/show")"
fi

# Sharp scaling at 4.5: no 4/5 alternation; instead single blended columns
# where two pixels meet. (A blend of two nearly equal colours can round to
# one of them, so a few runs of 5 remain.) Nearest scaling, for contrast,
# alternates 4 and 5.
mkdir "$work/nearest"
cp "$work/long.xm" "$work/nearest/tarn.xm"
start_tarn "$work/nearest" --fullscreen --no-sound --scale nearest
if [ -n "$(await_window "Tarn Win32" 30)" ]; then
    wait_until 20 size_is "${screen_width}x${screen_height}"
    shot_with_picture "$work/nearest.png" || fail "nearest: no picture on the full screen"
fi
finish_tarn 0
if [ -s "$work/sharp.png" ] && [ -s "$work/nearest.png" ]; then
    sharp=$(column_runs "$work/sharp.png")
    nearest=$(column_runs "$work/nearest.png")
    s4=$(run_count "$sharp" 4) s5=$(run_count "$sharp" 5) s1=$(run_count "$sharp" 1)
    n4=$(run_count "$nearest" 4) n5=$(run_count "$nearest" 5) n1=$(run_count "$nearest" 1)
    if [ "$n1" -eq 0 ] && [ $((4 * n5)) -gt "$n4" ] && [ $((4 * n4)) -gt "$n5" ]; then
        pass "nearest at 1920x1080 alternates 4 and 5 columns ($nearest)"
    else
        fail "nearest at 1920x1080 does not show the 4/5 alternation the check relies on ($nearest)"
    fi
    if [ "$s1" -gt $((s4 / 4)) ] && [ $((3 * s5)) -lt "$s4" ]; then
        pass "sharp at 1920x1080: even columns with single blended ones, no 4/5 alternation ($sharp)"
    else
        fail "sharp at 1920x1080: column runs $sharp"
    fi
else
    fail "no full-screen screenshots to measure"
fi

# --- 5. a ptc.log not tarn's survives; tarn's own is replaced -----------------
mkdir "$work/logs"
cp "$work/tiny.xm" "$work/logs/tarn.xm"
echo "my own notes" > "$work/logs/ptc.log"
for args in "--windowed --no-sound" "--windowed --no-sound --log"; do
    start_tarn "$work/logs" $args
    finish_tarn 30
    [ "$code" = 0 ] || fail "$args: exit code $code; $(head -c 300 "$work/logs/stderr")"
    [ "$(cat "$work/logs/ptc.log")" = "my own notes" ] && pass "$args: a ptc.log tarn did not write survives" ||
        fail "$args: the user's ptc.log changed or went"
done
grep -q 'not writing the log "ptc.log": a file of that name that tarn did not write' "$work/logs/stderr" &&
    pass "--log beside the user's ptc.log says why there is no log" ||
    fail "--log beside the user's ptc.log: stderr was $(cat "$work/logs/stderr")"
printf '# tarn debug log, an earlier run\nold line\n' > "$work/logs/ptc.log"
start_tarn "$work/logs" --windowed --no-sound --log
finish_tarn 30
if grep -q '^# tarn debug log, ' "$work/logs/ptc.log" && ! grep -q 'old line' "$work/logs/ptc.log" &&
    grep -q '^ended: the song reached the show' "$work/logs/ptc.log"; then
    pass "--log replaces tarn's own earlier log"
else
    fail "--log: the log is $(cat "$work/logs/ptc.log")"
fi
start_tarn "$work/logs" --windowed --no-sound
finish_tarn 30
[ ! -e "$work/logs/ptc.log" ] && pass "without --log, tarn's own earlier log is deleted" ||
    fail "without --log, tarn's own log stayed"

# --- 6. no sound device -----------------------------------------------------
mkdir "$work/nosound"
cp "$work/tiny.xm" "$work/nosound/tarn.xm"
SDL_AUDIODRIVER=alsa AUDIODEV=no-such-card start_tarn "$work/nosound" --windowed
box=$(await_window "MIDAS error" 20)
if [ -n "$box" ]; then
    dismiss_box "MIDAS error" 20 || fail "no sound device: the box did not go with Enter"
    finish_tarn 20
    [ "$code" = 1 ] || fail "no sound device: exit code $code, wanted 1"
    grep -q '^tarn: no audio output: .*Tick "no sound" to watch without sound\.$' "$work/nosound/stderr" &&
        pass "no sound device: $(cat "$work/nosound/stderr")" ||
        fail "no sound device: stderr was $(cat "$work/nosound/stderr")"
    ! grep -q 'ALSA lib' "$work/nosound/stderr" && pass "no sound device: no ALSA messages on stderr" ||
        fail "no sound device: ALSA's messages reached stderr"
else
    finish_tarn 30
    echo "note: the ALSA driver found a sound device here (exit code $code); the no-device check is left out"
fi

# --- 7. out of memory -------------------------------------------------------
mkdir "$work/memory"
cp "$work/tiny.xm" "$work/memory/tarn.xm"
(cd "$work/memory" && ulimit -v 30000 && exec "$tarn" > stdout 2> stderr) &
tarn_pid=$!
for ((i = 0; i < 200; i++)); do
    grep -q '^tarn: ' "$work/memory/stderr" 2> /dev/null && break
    kill -0 "$tarn_pid" 2> /dev/null || break
    sleep 0.1
done
# The message box, if it can still come up, follows the line on stderr.
for ((i = 0; i < 200; i++)); do
    kill -0 "$tarn_pid" 2> /dev/null || break
    box=
    for title in Tarn Error "MIDAS error"; do
        [ -n "$(window_named "$title")" ] && { box=$title; break; }
    done
    if [ -n "$box" ]; then dismiss_box "$box" 20; break; fi
    sleep 0.1
done
finish_tarn 20
if [ "$code" = 127 ]; then
    echo "note: under ulimit -v 30000 the program's libraries cannot even load here; left out"
elif [ "$code" = 1 ] && grep -q '^tarn: ' "$work/memory/stderr"; then
    pass "ulimit -v 30000: exit code 1 and $(grep '^tarn: ' "$work/memory/stderr" | head -1)"
else
    fail "ulimit -v 30000: exit code $code (134 is an abort), stderr: $(head -c 400 "$work/memory/stderr")"
fi

if [ "$failures" -ne 0 ]; then
    echo "$failures check(s) failed"
    exit 1
fi
echo "all checks passed"
