#!/usr/bin/env bash
# What presenting costs a whole show: tarn full screen under a virtual X
# server with openbox, pinned to one core, for a stretch of the show; prints
# the share of that core tarn used (from /proc) and the frame rate its log
# reports, for each build given, interleaved so that the machine's load
# falls on all alike.
# Usage: present_cost.sh WIDTHxHEIGHT SECONDS REPEATS CORE -- TARN [ARG...] [-- TARN [ARG...]]...
#   e.g. present_cost.sh 1920x1080 20 2 5 -- old/tarn --scale sharp -- build/bin/tarn --scale sharp
# The module is build/bin/tarn.xm of this checkout unless --module is among the arguments.
set -u
size=$1 seconds=$2 repeats=$3 core=$4
shift 5
here=$(dirname "$(realpath "$0")")
module=$here/../build/bin/tarn.xm
runs=()
current=
for arg in "$@"; do
    if [ "$arg" = -- ]; then runs+=("$current"); current=; else current+="${current:+ }$arg"; fi
done
runs+=("$current")

work=$(mktemp -d)
tarn_pid=
source "$here/../tests/e2e/xvfb_session.bash"
need_tools Xvfb openbox
start_xvfb "${size%x*}" "${size#*x}" wm
export SDL_AUDIODRIVER=dummy
ticks=$(getconf CLK_TCK)

cpu_ticks() { awk '{print $14 + $15}' "/proc/$1/stat"; }

printf '%-60s %8s %8s %8s\n' "run" "cpu %" "fps" "rss MB"
for ((r = 0; r < repeats; r++)); do
    for run in "${runs[@]}"; do
        dir=$work/run-$r-$RANDOM
        mkdir -p "$dir"
        read -r -a words <<< "$run"
        words[0]=$(realpath "${words[0]}")
        (cd "$dir" && exec taskset -c "$core" "${words[@]}" --fullscreen --no-sound --log --module "$module" \
            > stdout 2> stderr) &
        tarn_pid=$!
        sleep 3   # the loading screen and the warm-up
        before=$(cpu_ticks "$tarn_pid") start=$(date +%s.%N)
        sleep "$seconds"
        after=$(cpu_ticks "$tarn_pid") end=$(date +%s.%N)
        rss=$(awk '/VmRSS/ {printf "%.0f", $2 / 1024}' "/proc/$tarn_pid/status")
        kill -TERM "$tarn_pid"
        wait "$tarn_pid" 2> /dev/null
        tarn_pid=
        [ -s "$dir/stderr" ] && sed "s/^/  stderr: /" "$dir/stderr" | head -3
        fps=$(sed -n 's/.*: \([0-9.]*\) frames a second.*/\1/p' "$dir/ptc.log")
        cpu=$(echo "$before $after $start $end $ticks" |
            awk '{printf "%.1f", 100 * ($2 - $1) / $5 / ($4 - $3)}')
        printf '%-60s %8s %8s %8s\n' "${run:0:60}" "$cpu" "${fps:-?}" "$rss"
    done
done
