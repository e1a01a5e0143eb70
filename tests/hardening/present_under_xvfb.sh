#!/usr/bin/env bash
# tarn's window against what its presenting needs, under a virtual X server:
#   1. a memory limit (ulimit -v) from 30 MB to 3.75 GB in steps of two: each
#      either plays the show to its end (exit code 0) or ends with 1 and a
#      "tarn:" message, never by a signal (below what the shared libraries
#      themselves take, the system's loader refuses with 127 and its own
#      message before tarn runs); where it plays, no OpenGL library
#      is mapped, and none is without a limit either (a virtual X server's
#      OpenGL is software);
#   2. closed standard streams: the show still plays; the X connection never
#      takes descriptor 0 to 2, and with standard error closed the log holds
#      none of the OpenGL driver's complaints;
#   3. the X server ending mid-show: within seconds exit code 1 and a "tarn:"
#      line that says what happened and what to do, ptc.log complete and no
#      temporary left.
# Usage: present_under_xvfb.sh TARN TEST_MODULE_WRITER
set -u
tarn=$(realpath "$1")
writer=$(realpath "$2")
here=$(dirname "$(realpath "$0")")
work=$(mktemp -d)
tarn_pid=
source "$here/../e2e/xvfb_session.bash"
need_tools Xvfb xwininfo
start_xvfb 1280 1024
export SDL_AUDIODRIVER=dummy
# A song that reaches the show's end at once: the show ends after its warm-up.
"$writer" "$work/end.xm" 21 1 1 250 || { echo "FAIL: cannot write the test module"; exit 1; }
# A long one, for the runs that are ended from outside.
"$writer" "$work/long.xm" 64 64 6 125 || { echo "FAIL: cannot write the test module"; exit 1; }

# gl_mapped PID: the OpenGL libraries the process has mapped, if any.
gl_mapped() { grep -o -E 'lib(GL|GLX|EGL)[^/]*\.so[.0-9]*|[a-z]*_dri\.so|libLLVM[^/]*' "/proc/$1/maps" 2> /dev/null | sort -u | tr '\n' ' '; }

# run_show DIR SECONDS REDIRECTIONS COMMAND...: tarn in DIR, its window
# looked for while it runs; sets `code`, `window_seen` and `gl`.
run_show() {
    local dir=$1 seconds=$2 redirections=$3 i
    shift 3
    mkdir -p "$dir"
    (cd "$dir" && eval "exec \"\$@\" $redirections") &
    tarn_pid=$!
    window_seen=0 gl=
    for ((i = 0; i < seconds * 10; i++)); do
        kill -0 "$tarn_pid" 2> /dev/null || break
        if [ "$window_seen" = 0 ] && [ -n "$(window_named "Tarn Win32")" ]; then
            window_seen=1
            gl=$(gl_mapped "$tarn_pid")
        fi
        sleep 0.1
    done
    finish_tarn 5
}

# --- 1. the memory-limit table -----------------------------------------------
echo "limit      exit  window  OpenGL mapped  message"
for mb in 30 60 120 240 480 960 1920 3840; do
    dir=$work/limit-$mb
    run_show "$dir" 60 '> stdout 2> stderr' \
        bash -c 'ulimit -v "$1" && exec "$2" --windowed --no-sound --module "$3"' limit \
        $((mb * 1024)) "$tarn" "$work/end.xm"
    message=$(grep -m1 '^tarn:' "$dir/stderr")
    printf '%4s MB   %4s  %6s  %-13s  %s\n' "$mb" "$code" "$window_seen" "${gl:-none}" "${message:0:70}"
    case $code in
    0)
        [ "$window_seen" = 1 ] || fail "$mb MB: exit code 0 without a window"
        [ -z "$gl" ] || fail "$mb MB: OpenGL mapped under a memory limit: $gl"
        ;;
    1) [ -n "$message" ] || fail "$mb MB: exit code 1 without a tarn: message; stderr: $(head -c 300 "$dir/stderr")" ;;
    127)
        # Debian 13's libraries do not all fit into 30 MB: the loader stops.
        grep -q 'error while loading shared libraries' "$dir/stderr" ||
            fail "$mb MB: exit code 127 without the loader's message; stderr: $(head -c 300 "$dir/stderr")"
        ;;
    *) fail "$mb MB: exit code $code (a signal or a hang); stderr: $(head -c 300 "$dir/stderr")" ;;
    esac
done
[ "$failures" = 0 ] && pass "every memory limit plays or says why not"

run_show "$work/unlimited" 60 '> stdout 2> stderr' "$tarn" --windowed --no-sound --log --module "$work/end.xm"
if [ "$code" = 0 ] && [ "$window_seen" = 1 ] && [ -z "$gl" ]; then
    pass "no limit: the show plays on the window's surface without OpenGL"
else
    fail "no limit: exit code $code, window $window_seen, OpenGL mapped: ${gl:-none}"
fi
grep -q '^presenting: scaled by tarn into the window' "$work/unlimited/ptc.log" &&
    grep -q '^vsync in effect: no' "$work/unlimited/ptc.log" &&
    pass "the log says how the picture is presented and paced" ||
    fail "the log does not say how it presents: $(grep -E '^(presenting|vsync)' "$work/unlimited/ptc.log")"

# --- 2. closed standard streams ----------------------------------------------
# The descriptor guard opens /dev/null on closed ones before anything else;
# without it the X connection itself would be descriptor 2 (or the log would
# be). LIBGL_DEBUG makes the OpenGL loader talk on standard error.
export LIBGL_DEBUG=verbose
run_show "$work/closed" 60 '0<&- 1>&- 2>&-' "$tarn" --windowed --no-sound --log --present gpu --module "$work/end.xm"
if [ "$code" = 0 ] && [ "$window_seen" = 1 ]; then
    pass "all three standard streams closed, through OpenGL: the show plays and ends with 0"
else
    fail "all three standard streams closed: exit code $code, window $window_seen"
fi
run_show "$work/no-stderr" 60 '> stdout 2>&-' "$tarn" --windowed --no-sound --log --present gpu --module "$work/end.xm"
foreign=$(grep -v -E '^[a-z#]' "$work/no-stderr/ptc.log" 2> /dev/null; grep -E '^(libGL|libEGL|MESA|\[xcb\]|X Error)' "$work/no-stderr/ptc.log" 2> /dev/null)
if [ "$code" = 0 ] && [ -f "$work/no-stderr/ptc.log" ] && [ -z "$foreign" ]; then
    pass "standard error closed, through OpenGL: the log holds only tarn's lines"
else
    fail "standard error closed: exit code $code; foreign lines in ptc.log: ${foreign:0:300}"
fi
unset LIBGL_DEBUG

# --- 3. the X server ends mid-show -------------------------------------------
mkdir -p "$work/xdies"
(cd "$work/xdies" && exec "$tarn" --windowed --no-sound --log --module "$work/long.xm" > stdout 2> stderr) &
tarn_pid=$!
window=$(await_window "Tarn Win32" 60)
if [ -z "$window" ]; then
    fail "the X server ends: the window never appeared; stderr: $(head -c 300 "$work/xdies/stderr")"
else
    sleep 1
    kill "$xvfb_pid"
    wait "$xvfb_pid" 2> /dev/null
    xvfb_pid=
    finish_tarn 20
    [ "$code" = 1 ] && pass "the X server ends: exit code 1" || fail "the X server ends: exit code $code, wanted 1"
    grep -q '^tarn: the connection to the X display was lost.*Start tarn again' "$work/xdies/stderr" &&
        pass "the X server ends: a tarn: line says what happened and what to do" ||
        fail "the X server ends: stderr: $(head -c 300 "$work/xdies/stderr")"
    left=$(find "$work/xdies" -name 'ptc.log.*')
    [ -z "$left" ] && grep -q '^ended: the connection to the display was lost' "$work/xdies/ptc.log" &&
        pass "the X server ends: ptc.log is complete, no temporary left" ||
        fail "the X server ends: temporaries: ${left:-none}; log ends: $(tail -2 "$work/xdies/ptc.log" 2> /dev/null)"
fi

echo "$failures failure(s)"
[ "$failures" = 0 ]
