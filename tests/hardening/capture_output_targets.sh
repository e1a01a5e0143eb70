#!/usr/bin/env bash
# tarn-capture's output folders and files against what is already there or
# changes under it: one table. Each row is
#   name | set-up | exit code wanted | check | arguments
# run in a folder of its own ("out" is the --png folder); the set-up prepares
# it, the check judges it afterwards and prints what is wrong. Every row also
# wants no temporary file left and, for exit code 1, a message.
# Usage: capture_output_targets.sh TARN_CAPTURE TEST_MODULE_WRITER
set -u
capture=$(realpath "$1")
writer=$(realpath "$2")

source "$(dirname "$0")/scratch.bash"

# 12.5 s of show (26 frames at 2 fps), and 153 s for the runs that must still
# be going when the test changes their folder.
"$writer" "$work/song.xm" 20 64 1 255 || exit 1
"$writer" "$work/long.xm" 20 64 6 125 || exit 1
"$capture" --module "$work/song.xm" --fps 2 --png "$work/fresh2" > /dev/null || exit 1

# What a folder holds: names, kinds and contents.
fingerprint() { (cd "$1" && find . -printf '%p %y %s\n' | sort && find . -type f -exec md5sum {} + | sort); }

# ---- set-ups -------------------------------------------------------------
module_as_frame() { mkdir out && cp song.xm out/000100.png; }
link_as_frame() { mkdir out && echo "a user's file" > real.png && ln -s ../real.png out/000050.png; }
folder_as_frame() { mkdir -p out/000003.png; }
pipe_as_frame() { mkdir out && mkfifo out/000002.png; }
# Frames of an earlier run at a higher rate: more of them than this run makes.
old_frames() { "$capture" --module song.xm --fps 4 --png out > /dev/null; }
old_frames_and_module() { old_frames && cp song.xm out/000007.png; }
notes_only() { mkdir out && echo "notes" > out/notes.txt; }
nothing() { :; }

# ---- checks --------------------------------------------------------------
unchanged() { [ "$(fingerprint out 2> /dev/null)" = "$(cat before)" ] || echo "the folder changed"; }
# This run's frames and nothing else: the same files as a fresh run.
fresh_frames() {
    local extra
    extra=$(cd out && ls | grep -v '^notes.txt$' | sort | diff - <(ls "$work/fresh2" | sort))
    [ -z "$extra" ] || echo "the frames are not this run's alone: $extra"
    for f in "$work/fresh2"/*.png; do cmp -s "$f" "out/$(basename "$f")" || { echo "$(basename "$f") differs"; break; }; done
}
fresh_and_notes() { fresh_frames; [ "$(cat out/notes.txt)" = notes ] || echo "notes.txt changed"; }
no_folder() { [ ! -e newdir ] || echo "the folder newdir was made: $(ls -A newdir)"; }

table() {
    cat << 'ROWS'
the module under a frame's name       | module_as_frame       | 1 | unchanged       | --module out/000100.png --png out
a link under a frame's name           | link_as_frame         | 1 | unchanged       | --module song.xm --png out
a folder under a frame's name         | folder_as_frame       | 1 | unchanged       | --module song.xm --png out
a named pipe under a frame's name     | pipe_as_frame         | 1 | unchanged       | --module song.xm --png out
frames of an earlier run              | old_frames            | 1 | unchanged       | --module song.xm --png out
frames of an earlier run, --overwrite | old_frames            | 0 | fresh_frames    | --module song.xm --png out --overwrite
--overwrite and the module as a frame | old_frames_and_module | 1 | unchanged       | --module out/000007.png --png out --overwrite
a folder with other files             | notes_only            | 0 | fresh_and_notes | --module song.xm --png out
a bad WAV name makes no frame folder  | nothing               | 1 | no_folder       | --module song.xm --png newdir --wav a.txt
ROWS
}

n=0
while IFS='|' read -r name setup want check args; do
    name=$(echo $name) setup=$(echo $setup) want=$(echo $want) check=$(echo $check)
    n=$((n + 1))
    dir="$work/case$n"
    mkdir -p "$dir"
    cp "$work/song.xm" "$dir/"
    (cd "$dir" && $setup) || { fail "$name: the set-up failed"; continue; }
    fingerprint "$dir/out" > "$dir/before" 2> /dev/null
    read -r -a words <<< "$args"
    (cd "$dir" && exec timeout -k 5 120 "$capture" --fps 2 "${words[@]}" > stdout 2> stderr)
    code=$?
    problems=$(cd "$dir" && $check)
    left=$(find "$dir" -name '.*.part')
    if [ "$code" != "$want" ]; then
        fail "$name: exit code $code, wanted $want; stderr: $(head -c 300 "$dir/stderr")"
    elif [ "$want" = 1 ] && ! grep -q '^tarn-capture: ' "$dir/stderr"; then
        fail "$name: no message"
    elif [ -n "$problems" ]; then
        fail "$name: $problems; stderr: $(head -c 300 "$dir/stderr")"
    elif [ -n "$left" ]; then
        fail "$name: temporary files left: $left"
    else
        echo "ok: $name: $(head -n 1 "$dir/stderr" | cut -c 1-160)"
    fi
done < <(table)

# ---- a folder made read-only while the capture writes into it ----------------
# The capture is held up by its own hash lines, which the test reads only
# after the folder has become read-only; it then cannot rename its WAV into
# place nor remove the unfinished copy: the old file must stay, the copy be
# emptied and named in the message, and the next run into the folder, once it
# may be written again, remove it. Root may write anywhere, so as root the
# capture runs as nobody, from a copy in the scratch folder (the build may lie
# where nobody may not look, such as /root).
readonly_case() {
    local kind=$1 dir="$work/readonly-$1" as=() code ext capture=$capture
    ext=$([ "$kind" = video ] && echo mp4 || echo wav)
    mkdir -p "$dir/ro"
    cp "$work/long.xm" "$dir/"
    echo "old" > "$dir/ro/x.$ext"
    mkfifo "$dir/lines"
    if [ "$(id -u)" -eq 0 ]; then
        cp "$capture" "$dir/tarn-capture"
        capture="$dir/tarn-capture"
        chown -R 65534:65534 "$dir"
        as=(setpriv --reuid=65534 --regid=65534 --clear-groups)
    fi
    (cd "$dir" && exec "${as[@]}" timeout -k 5 300 "$capture" --module long.xm --fps 30 --$kind "ro/x.$ext" $([ "$kind" = video ] && echo --scale 1) --hash \
        > lines 2> stderr) &
    local pid=$!
    exec 3< "$dir/lines"
    read -r -u 3 _  # the first hash line: the run is under way, its file made
    chmod a-w "$dir/ro"
    cat <&3 > /dev/null
    exec 3<&-
    wait $pid
    code=$?
    local part
    part=$(find "$dir/ro" -name '.*.part')
    if [ "$code" != 1 ]; then
        fail "--$kind into a folder made read-only: exit code $code, wanted 1; $(cat "$dir/stderr")"
    elif [ "$(cat "$dir/ro/x.$ext")" != old ]; then
        fail "--$kind into a folder made read-only: the old file changed"
    elif [ -n "$part" ] && { [ -s "$part" ] || ! grep -q "unfinished copy .*could not be removed" "$dir/stderr"; }; then
        fail "--$kind into a folder made read-only: left $part ($(stat -c %s "$part") bytes) and said: $(cat "$dir/stderr")"
    else
        chmod u+w "$dir/ro"
        (cd "$dir" && exec "${as[@]}" "$capture" --module "$work/song.xm" --fps 2 --wav ro/y.wav 2> again.err)
        if [ -n "$(find "$dir/ro" -name '.*.part')" ]; then
            fail "--$kind into a folder made read-only: the next run left $(find "$dir/ro" -name '.*.part')"
        else
            echo "ok: --$kind into a folder made read-only: $(cut -c 1-250 "$dir/stderr")"
        fi
    fi
}
readonly_case wav
readonly_case video

# ---- what the encoder leaves behind ------------------------------------------
# Stand-ins for ffmpeg that encode (read both inputs, write the output) and
# leave a child: one that sleeps, holding whatever ffmpeg was given as its
# standard output, and one that waits for the finished file and then writes
# to the name ffmpeg was told. Neither may hold up `... --hash | cat`, and
# neither may outlive the capture or make a file after it.
fakes="$work/fakes"
for fake in lingers writes-late; do
    mkdir -p "$fakes/$fake"
    case $fake in
        lingers) child='sleep 1000' ;;
        writes-late) child='while [ ! -e "$FINAL" ]; do sleep 0.05; done; echo late > "$out"' ;;
    esac
    cat > "$fakes/$fake/ffmpeg" << EOF2
#!/usr/bin/env bash
out=\${@: -1}; out=\${out#file:}
( echo \$BASHPID > "\$MARKS/child.pid"; $child ) &
cat <&3 > /dev/null & reader=\$!
cat <&4 > /dev/null
wait \$reader
echo encoded > "\$out"
EOF2
    chmod +x "$fakes/$fake/ffmpeg"
    dir="$work/encoder-$fake"
    mkdir -p "$dir/marks"
    (cd "$dir" && PATH="$fakes/$fake:$PATH" MARKS="$dir/marks" FINAL="$dir/v.mp4" \
        exec "$capture" --module "$work/song.xm" --fps 2 --video v.mp4 --hash 2> stderr) | timeout 120 cat > "$dir/lines"
    codes=("${PIPESTATUS[@]}")
    child=$(cat "$dir/marks/child.pid" 2> /dev/null)
    # The child ends (killed, or done writing) before what it did is judged.
    for _ in $(seq 1200); do [ -n "$child" ] && kill -0 "$child" 2> /dev/null || break; sleep 0.1; done
    if [ "${codes[0]}" != 0 ] || [ "${codes[1]}" != 0 ]; then
        fail "an encoder's child that $fake: exit codes ${codes[*]} (124: the pipeline was held open); $(cat "$dir/stderr")"
    elif [ -n "$child" ] && kill -0 "$child" 2> /dev/null; then
        fail "an encoder's child that $fake: still running after the capture"
        kill "$child"
    elif [ -n "$(find "$dir" -name '.*.part')" ] || [ "$(cat "$dir/v.mp4")" != encoded ]; then
        fail "an encoder's child that $fake: wrote after the capture: $(ls -A "$dir")"
    else
        echo "ok: an encoder's child that $fake: gone with the encoder, the pipeline ended"
    fi
done

finish "all $n output-target cases held"
