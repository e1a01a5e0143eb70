#!/usr/bin/env bash
# tarn-capture ended by a signal, or killed outright, at a known moment: one
# table. Each row is
#   name | signal | exit code wanted | moment | arguments
# The moment is an event the test sees before it sends the signal: "part"
# (the output's temporary file exists), "frame" (a PNG exists), "encoding" or
# "decoding" (a stand-in ffmpeg first on PATH has begun that and hangs, so the
# capture is certainly there), "pipe" (no signal is sent: the hash lines go to
# `head -1`, which leaves after the first). After it the capture must have
# exited with 128 + the signal, said "interrupted", left no temporary file or
# folder and no encoder. The last rows kill a capture with SIGKILL, which no
# code outlives, and check that the next start removes what it left.
# Usage: capture_signals.sh TARN_CAPTURE TEST_MODULE_WRITER
set -u
capture=$(realpath "$1")
writer=$(realpath "$2")
real_ffmpeg=$(command -v ffmpeg) || { echo "ffmpeg is missing"; exit 1; }

source "$(dirname "$0")/scratch.bash"

# 12.5 s of show for the benchmark, 153 s for the runs that are cut short.
"$writer" "$work/song.xm" 20 64 1 255 || exit 1
"$writer" "$work/long.xm" 20 64 6 125 || exit 1

# Stand-ins for ffmpeg that note their pid in $MARKS and hang in one phase,
# deaf to SIGTERM; the other phase is the real ffmpeg.
fakes="$work/fakes"
mkdir -p "$fakes/hangs-encoding" "$fakes/hangs-decoding"
hang='echo $$ > "$MARKS/$phase.pid"; trap "" TERM; while :; do sleep 0.2; done'
cat > "$fakes/hangs-encoding/ffmpeg" << EOF2
#!/usr/bin/env bash
case " \$* " in *" -f null "*) exec "$real_ffmpeg" "\$@" ;; esac
phase=encoding; $hang
EOF2
cat > "$fakes/hangs-decoding/ffmpeg" << EOF2
#!/usr/bin/env bash
case " \$* " in *" -f null "*) phase=decoding; $hang ;; esac
exec "$real_ffmpeg" "\$@"
EOF2
chmod +x "$fakes"/*/ffmpeg

table() {
    cat << 'ROWS'
SIGPIPE: hash lines into head -1    | PIPE | 141 | pipe     | --module long.xm --fps 30 --wav p.wav --hash
SIGQUIT during --wav                | QUIT | 131 | part     | --module long.xm --fps 30 --wav q.wav
SIGQUIT during --video              | QUIT | 131 | part     | --module long.xm --fps 30 --video q.mp4
SIGPIPE sent during --wav           | PIPE | 141 | part     | --module long.xm --fps 30 --wav s.wav
SIGTERM during --png                | TERM | 143 | frame    | --module long.xm --fps 30 --png frames
SIGTERM while the bench encodes     | TERM | 143 | encoding | --module song.xm --fps 30 --bench --against-video
SIGTERM while the bench decodes     | TERM | 143 | decoding | --module song.xm --fps 30 --bench --against-video
SIGINT while the bench decodes      | INT  | 130 | decoding | --module song.xm --fps 30 --bench --against-video --json b.json
ROWS
}

# Waits (at most two minutes) until the condition holds; false if the
# capture ended first.
wait_for() {
    local pid=$1
    shift
    for _ in $(seq 2400); do
        "$@" && return 0
        kill -0 "$pid" 2> /dev/null || return 1
        sleep 0.05
    done
    return 1
}
has_part() { [ -n "$(find "$1" -name '.*.part' 2> /dev/null)" ]; }
has_frame() { [ -n "$(find "$1/frames" -name '*.png' 2> /dev/null)" ]; }
has_mark() { [ -s "$1/marks/$2.pid" ]; }
# What a case left: temporary files and folders, and a live stand-in.
leftovers() {
    local dir=$1 p
    find "$dir" -name '.*.part' -o -name 'tarn-bench-*'
    for p in "$dir"/marks/*.pid; do
        [ -s "$p" ] && kill -0 "$(cat "$p")" 2> /dev/null && echo "a live ffmpeg ($(basename "$p"))"
    done
}

n=0
while IFS='|' read -r name signal want moment args; do
    name=$(echo $name) signal=$(echo $signal) want=$(echo $want) moment=$(echo $moment)
    n=$((n + 1))
    dir="$work/case$n"
    mkdir -p "$dir/tmp" "$dir/marks"
    cp "$work/song.xm" "$work/long.xm" "$dir/"
    read -r -a words <<< "$args"
    path=$PATH
    [ "$moment" = encoding ] && path="$fakes/hangs-encoding:$PATH"
    [ "$moment" = decoding ] && path="$fakes/hangs-decoding:$PATH"
    start() {
        cd "$dir" && exec env --default-signal=INT,TERM,HUP,QUIT,PIPE PATH="$path" TMPDIR="$dir/tmp" MARKS="$dir/marks" \
            timeout -k 5 300 "$capture" "${words[@]}"
    }
    if [ "$moment" = pipe ]; then
        (start 2> "$dir/stderr") | head -n 1 > /dev/null
        code=${PIPESTATUS[0]}
    else
        (start > "$dir/stdout" 2> "$dir/stderr") &
        pid=$!
        case $moment in
            part) wait_for $pid has_part "$dir" ;;
            frame) wait_for $pid has_frame "$dir" ;;
            encoding | decoding) wait_for $pid has_mark "$dir" "$moment" ;;
        esac || fail "$name: the capture ended before the moment came: $(cat "$dir/stderr")"
        # The capture itself is timeout's child; the signal goes to it.
        kill -s "$signal" "$(pgrep -P $pid -x tarn-capture || pgrep -P "$(pgrep -P $pid)" -x tarn-capture)" 2> /dev/null ||
            kill -s "$signal" $pid
        wait $pid
        code=$?
    fi
    left=$(leftovers "$dir")
    finals=$(cd "$dir" && ls -A | grep -v '^\(song.xm\|long.xm\|stdout\|stderr\|tmp\|marks\|frames\)$')
    if [ "$code" != "$want" ]; then
        fail "$name: exit code $code, wanted $want; stderr: $(head -c 300 "$dir/stderr")"
    elif ! grep -q '^tarn-capture: interrupted' "$dir/stderr"; then
        fail "$name: no \"interrupted\" message: $(head -c 300 "$dir/stderr")"
    elif [ -n "$left" ]; then
        fail "$name: left behind: $left"
    elif [ -n "$finals" ]; then
        fail "$name: files under their final names: $finals"
    else
        echo "ok: $name: $(head -n 1 "$dir/stderr")"
    fi
done < <(table)

# ---- what SIGKILL leaves is removed at the next start --------------------------
# A temporary of a process that is gone is ours to remove; one of a live
# process (here this test's shell) is not, nor a file of another name.
dir="$work/killed"
mkdir -p "$dir/tmp"
gone=$(sh -c 'echo $$')
echo "live" > "$dir/.out.wav.$$-0.part"
echo "user" > "$dir/.notes.part"
mkdir -p "$dir/tmp/tarn-bench-$gone-a1b2c3" "$dir/tmp/tarn-bench-$$-d4e5f6"
echo "frame" > "$dir/tmp/tarn-bench-$gone-a1b2c3/.show.mp4.$gone-0.part"
(cd "$dir" && exec "$capture" --module "$work/long.xm" --fps 30 --wav out.wav > /dev/null 2> stderr) &
pid=$!
wait_for $pid sh -c "ls -A '$dir' | grep -q '^\.out\.wav\.$pid-[0-9]*\.part$'" || fail "SIGKILL: no temporary file appeared"
kill -KILL $pid
wait $pid 2> /dev/null
killed=$(cd "$dir" && ls -A | grep "^\.out\.wav\.$pid-")
[ -n "$killed" ] || fail "SIGKILL: the killed run left nothing to clean (the test needs it to)"
(cd "$dir" && TMPDIR="$dir/tmp" exec "$capture" --module "$work/song.xm" --fps 30 --bench --against-video > /dev/null 2> bench.err) ||
    fail "SIGKILL: the benchmark after it failed: $(cat "$dir/bench.err")"
(cd "$dir" && exec "$capture" --module "$work/song.xm" --fps 2 --wav out.wav > /dev/null 2> again.err) ||
    fail "SIGKILL: the capture after it failed: $(cat "$dir/again.err")"
if [ -e "$dir/$killed" ]; then
    fail "SIGKILL: the next start left the killed run's $killed"
elif [ -e "$dir/tmp/tarn-bench-$gone-a1b2c3" ]; then
    fail "SIGKILL: the next benchmark left a gone process's tarn-bench-$gone-a1b2c3"
elif [ ! -e "$dir/.out.wav.$$-0.part" ] || [ ! -e "$dir/.notes.part" ] || [ ! -d "$dir/tmp/tarn-bench-$$-d4e5f6" ]; then
    fail "SIGKILL: the next start removed what is not a gone process's: $(ls -A "$dir" "$dir/tmp")"
else
    echo "ok: SIGKILL: the next start removed $killed and a gone process's benchmark folder, and kept a live one's"
fi

finish "all $((n + 1)) signal cases held"
