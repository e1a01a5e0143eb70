#!/usr/bin/env bash
# Both programs started with standard input, output or error closed (`<&-`,
# `>&-`, `2>&-`): descriptors 0 to 2 are /dev/null from the start, so no file
# the program opens takes one of them and no text meant for the terminal
# lands inside an output. One table; each row is
#   name | redirections | exit code wanted | check | program and arguments
# and each check compares with the same run made with every stream open.
# Usage: closed_standard_streams.sh TARN_CAPTURE TARN TEST_MODULE_WRITER
set -u
capture=$(realpath "$1")
tarn=$(realpath "$2")
writer=$(realpath "$3")

source "$(dirname "$0")/scratch.bash"

"$writer" "$work/song.xm" 20 64 1 255 || exit 1
song="$work/song.xm"

# The reference outputs, every stream open.
ref="$work/ref"
mkdir -p "$ref"
(cd "$ref" && "$capture" --module "$song" --fps 2 --wav a.wav --hash > hashes 2> stderr) || {
    echo "the reference run failed: $(cat "$ref/stderr")"
    exit 1
}
(cd "$ref" && "$capture" --module "$song" --fps 2 --video v.mp4 > /dev/null 2> stderr) || {
    echo "the reference video failed: $(cat "$ref/stderr")"
    exit 1
}

# Checks, run in the case's folder; each prints what is wrong, or nothing.
same_wav() { cmp -s a.wav "$ref/a.wav" || echo "a.wav differs from the reference ($(head -c 60 a.wav 2> /dev/null | tr -c '[:print:]' .))"; }
same_video() { cmp -s v.mp4 "$ref/v.mp4" || echo "v.mp4 differs from the reference"; }
same_hashes() { cmp -s stdout "$ref/hashes" || echo "the hash lines differ from the reference"; }
wav_and_hashes() { same_wav; same_hashes; }
# Refused before anything was made, saying why.
refused_stdout() {
    [ -z "$(ls -A | grep -v '^stdout$\|^stderr$')" ] || echo "files were made: $(ls -A)"
    grep -q "^tarn-capture: standard output is closed" stderr || echo "the message does not say standard output is closed: $(cat stderr)"
}
nothing_made() { [ -z "$(ls -A | grep -v '^stdout$\|^stderr$')" ] || echo "files were made: $(ls -A)"; }
# tarn's own messages stay out of its log.
clean_log() {
    [ -f ptc.log ] || { echo "no ptc.log"; return; }
    ! grep -q '^tarn:' ptc.log || echo "ptc.log holds the error stream's text: $(grep '^tarn:' ptc.log)"
}
version_line() { grep -q '^tarn-capture ' stdout || echo "no version line: $(cat stdout)"; }

# tarn has no display here (DISPLAY is unset): it fails at once, after
# opening its log, and says so on standard error.
no_display=(env -u DISPLAY -u WAYLAND_DISPLAY SDL_AUDIODRIVER=dummy "$tarn" --windowed --no-sound --log --module "$song")

table() {
    cat << 'ROWS'
wav, stdout closed            | 1>&-          | 0 | same_wav       | capture --wav a.wav
wav and hashes, stdin closed  | 0<&-          | 0 | wav_and_hashes | capture --wav a.wav --hash
wav and hashes, stderr closed | 2>&-          | 0 | wav_and_hashes | capture --wav a.wav --hash
wav, all three closed         | 0<&- 1>&- 2>&-| 0 | same_wav       | capture --wav a.wav
hashes into a closed stdout   | 1>&-          | 1 | refused_stdout | capture --wav a.wav --hash
video and hashes, closed stdout | 1>&-        | 1 | refused_stdout | capture --video v.mp4 --hash
video, stdin and stderr closed | 0<&- 2>&-    | 0 | same_video     | capture --video v.mp4
bench table, closed stdout    | 1>&-          | 1 | refused_stdout | capture --bench --json j.json
version, closed stdout        | 1>&-          | 1 | refused_stdout | capture --version
failure, stderr closed        | 2>&-          | 1 | nothing_made   | capture --wav a.txt
version, stdin and stderr closed | 0<&- 2>&-  | 0 | version_line   | capture --version
tarn, stderr closed           | 2>&-          | 1 | clean_log      | tarn
tarn, all three closed        | 0<&- 1>&- 2>&-| 1 | clean_log      | tarn
ROWS
}

n=0
while IFS='|' read -r name redirections want check program; do
    name=$(echo $name) check=$(echo $check) want=$(echo $want)
    n=$((n + 1))
    dir="$work/case$n"
    mkdir -p "$dir"
    read -r -a words <<< "$program"
    if [ "${words[0]}" = tarn ]; then
        command=("${no_display[@]}")
    else
        command=("$capture" --module "$song" --fps 2 "${words[@]:1}")
    fi
    # The streams not closed go to files; the closed ones are closed last.
    (cd "$dir" && eval "exec > stdout 2> stderr $redirections" && exec timeout -k 5 120 "${command[@]}")
    code=$?
    problems=$(cd "$dir" && $check)
    leftovers=$(find "$dir" -name '.*.part' -o -name 'ptc.log.*' -o -name '.ptc.log*' | head -3)
    if [ "$code" != "$want" ]; then
        fail "$name: exit code $code, wanted $want; stderr: $(head -c 300 "$dir/stderr" 2> /dev/null)"
    elif [ -n "$problems" ]; then
        fail "$name: $problems"
    elif [ -n "$leftovers" ]; then
        fail "$name: temporary files left: $leftovers"
    else
        echo "ok: $name"
    fi
done < <(table)

finish "all $n cases held with closed standard streams"
