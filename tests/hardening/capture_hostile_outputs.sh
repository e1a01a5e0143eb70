#!/usr/bin/env bash
# tarn-capture against outputs that must not be destroyed or half-written,
# everything inside one scratch folder:
#   1. hostile targets for every output kind (a user's file of another kind,
#      the module itself, a directory, a character device, a dangling and a
#      live link, a read-only folder, a full file system): exit code 1, a
#      message naming the cause, the target untouched, no temporary file left;
#   2. SIGINT (and SIGTERM, SIGHUP) during each kind: exit 128 + the signal,
#      "interrupted after frame N", nothing under the final name, no
#      temporary file; the frames that --png had finished are whole PNGs;
#   3. fake encoders first on PATH as ffmpeg (never reads, closes its inputs
#      and hangs, exits 0 without writing): exit 1 within the shortened
#      watchdog time, the fake's processes gone; a name beginning with "-"
#      reaches ffmpeg as a file, never as an option;
#   4. the module link switched between a module, /dev/zero and a named pipe
#      while captures start: never a hang, never out of memory.
# Usage: capture_hostile_outputs.sh TARN_CAPTURE TEST_MODULE_WRITER
set -u
capture=$(realpath "$1")
writer=$(realpath "$2")

work=$(mktemp -d)
mounts=()
swapper=
cleanup() {
    local m
    [ -n "$swapper" ] && kill "$swapper" 2> /dev/null
    for m in "${mounts[@]}"; do umount "$m" 2> /dev/null; done
    chmod -R u+rwX "$work" 2> /dev/null
    rm -rf "$work"
}
trap cleanup EXIT
trap 'exit 1' INT TERM HUP

failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }
pass() { echo "ok: $*"; }
note() { echo "note: $*"; }

# A show of 12.5 s (20 orders of 64 rows, 9.8 ms a row) for the quick runs,
# and one of 153 s for the runs that are interrupted.
"$writer" "$work/song.xm" 20 64 1 255 || exit 1
"$writer" "$work/long.xm" 20 64 6 125 || exit 1
fps=2

# What a path is now: its kind, size, inode and contents (or link text).
fingerprint() {
    if [ -L "$1" ]; then
        echo "link $(readlink "$1")"
    elif [ -f "$1" ]; then
        echo "file $(stat -c '%i %s' "$1") $(md5sum < "$1")"
    elif [ -e "$1" ]; then
        stat -c '%F %i %t:%T' "$1"
    else
        echo "absent"
    fi
}

# Temporary files the capture left behind anywhere in the scratch folder.
leftovers() { find "$work" -name '.*.part' 2> /dev/null; }

# The arguments that make one output of KIND at TARGET.
args_for() {
    case $1 in
        frame) echo "--frame 0:0 --out" ;;
        png) echo "--png" ;;
        wav) echo "--wav" ;;
        video) echo "--video" ;;
        json) echo "--bench --json" ;;
    esac
}
extension_of() {
    case $1 in
        frame) echo .png ;;
        png) echo "" ;;
        wav) echo .wav ;;
        video) echo .mp4 ;;
        json) echo .json ;;
    esac
}

# ---- 1. hostile targets ------------------------------------------------------
# A folder of its own per case; the target is "target" plus the kind's
# extension, made hostile by the case; the module is song.xm beside it.
make_case() {
    local case=$1 dir=$2 target=$3 ext=$4
    mkdir -p "$dir"
    cp "$work/song.xm" "$dir/song.xm"
    case $case in
        wrong-extension) echo "a user's notes" > "$dir/keep.txt" ;;
        input) cp "$work/song.xm" "$target" ;;  # the module, named as the output would be
        directory) mkdir "$target" && echo "kept" > "$target/inside" ;;
        device) mknod "$target" c 1 3 2> /dev/null || return 1 ;;
        dangling-link) ln -s "$dir/nowhere$ext" "$target" ;;
        live-link) echo "linked file" > "$dir/real$ext" && ln -s "$dir/real$ext" "$target" ;;
        read-only)
            # An old file of that name must stay; --png must fail to make its folder.
            mkdir "$dir/ro"
            if [ "$(id -u)" -eq 0 ]; then
                # Permissions do not stop root; a read-only mount does.
                mount -t tmpfs -o size=1m tmpfs "$dir/ro" 2> /dev/null || return 1
                mounts+=("$dir/ro")
            fi
            [ -n "$ext" ] && echo "old" > "$dir/ro/target$ext"
            if [ "$(id -u)" -eq 0 ]; then
                mount -o remount,ro "$dir/ro" 2> /dev/null || return 1
            else
                chmod a-w "$dir/ro"
            fi
            ;;
        full)
            mkdir "$dir/full"
            mount -t tmpfs -o size=256k tmpfs "$dir/full" 2> /dev/null || return 1
            mounts+=("$dir/full")
            echo "old" > "$dir/full/target$ext"
            [ -z "$ext" ] && { rm "$dir/full/target"; mkdir "$dir/full/target"; }
            dd if=/dev/zero of="$dir/full/filler" bs=4k 2> /dev/null || true  # until it is full
            ;;
    esac
}

# The target of a case, the module it plays and what its message must say.
target_of() {
    local case=$1 dir=$2 ext=$3
    case $case in
        wrong-extension) echo "$dir/keep.txt" ;;
        read-only) echo "$dir/ro/target$ext" ;;
        full) echo "$dir/full/target$ext" ;;
        *) echo "$dir/target$ext" ;;
    esac
}
cause_of() {
    local case=$1 kind=$2
    case $case in
        wrong-extension) [ "$kind" = png ] && echo "not a directory" || echo "does not end in" ;;
        input) [ "$kind" = png ] && echo "not a directory" || echo "it is the module being played" ;;
        directory) [ "$kind" = png ] && echo "" || echo "it is a directory" ;;
        device) echo "it is a device" ;;
        dangling-link | live-link) echo "it is a symbolic link" ;;
        read-only) echo "Read-only file system\|Permission denied" ;;
        full) [ "$kind" = video ] && echo "ffmpeg" || echo "No space left on device" ;;
    esac
}

cases=(wrong-extension input directory device dangling-link live-link read-only full)
for kind in frame png wav video json; do
    ext=$(extension_of "$kind")
    for case in "${cases[@]}"; do
        # An existing directory is what --png wants; its contents must stay.
        dir="$work/targets/$kind-$case"
        if ! make_case "$case" "$dir" "$dir/target$ext" "$ext"; then
            note "$kind into $case: skipped (this machine does not allow it: mknod or mount)"
            continue
        fi
        target=$(target_of "$case" "$dir" "$ext")
        module="$dir/song.xm"
        [ "$case" = input ] && module=$target
        before=$(fingerprint "$target")
        inside=$( [ -d "$target" ] && ls -A "$target" | sort | tr '\n' ' ')
        read -r -a mode <<< "$(args_for "$kind")"
        (cd "$dir" && exec timeout -k 5 120 "$capture" --module "$module" --fps $fps "${mode[@]}" "$target" \
            > stdout 2> stderr)
        code=$?
        cause=$(cause_of "$case" "$kind")
        after=$(fingerprint "$target")
        if [ "$kind" = png ] && [ "$case" = directory ]; then
            # The one hostile-looking target that is a proper one: the frames
            # are added, what was there stays.
            if [ "$code" = 0 ] && [ -s "$target/inside" ] && [ -s "$target/000000.png" ]; then
                pass "$kind into an existing directory: frames added, its file kept"
            else
                fail "$kind into an existing directory: exit $code; $(cat "$dir/stderr")"
            fi
            continue
        fi
        if [ "$code" != 1 ]; then
            fail "$kind into $case: exit code $code, wanted 1; stderr: $(head -c 300 "$dir/stderr")"
        elif ! grep -q "^tarn-capture: .*$cause" "$dir/stderr"; then
            fail "$kind into $case: the message does not say \"$cause\": $(cat "$dir/stderr")"
        elif [ "$before" != "$after" ]; then
            fail "$kind into $case: the target changed: $before -> $after"
        elif [ -d "$target" ] && [ "$(ls -A "$target" | sort | tr '\n' ' ')" != "$inside" ]; then
            fail "$kind into $case: the directory's contents changed"
        elif [ "$case" = live-link ] && [ "$(cat "$dir/real$ext")" != "linked file" ]; then
            fail "$kind into $case: the linked file changed"
        elif [ "$case" = dangling-link ] && [ -e "$dir/nowhere$ext" ]; then
            fail "$kind into $case: a file appeared where the link points"
        elif [ -n "$(leftovers)" ]; then
            fail "$kind into $case: temporary files left: $(leftovers)"
        else
            pass "$kind into $case: $(head -n 1 "$dir/stderr" | cut -c 1-150)"
        fi
    done
done
for m in "${mounts[@]}"; do umount "$m" 2> /dev/null; done
mounts=()

# ---- 2. signals during each output kind -----------------------------------
# interrupt KIND SIGNAL CODE: starts a capture of the long show, signals it
# once it is under way, and checks what it leaves. Under way is: its
# temporary file exists, its first frame for --png; for --frame, whose file
# exists only at the end, its handler of the signal is in place (at 1000 fps
# the frame at 18:0 is a minute of work away, so the signal comes first).
# A background job starts with SIGINT ignored, which the capture respects:
# env gives it back.
catches() {   # catches PID SIGNAL: the capture runs as PID and handles SIGNAL
    local mask number
    [ "$(readlink "/proc/$1/exe" 2> /dev/null)" = "$capture" ] || return 1
    mask=$(awk '/^SigCgt:/ {print $2}' "/proc/$1/status" 2> /dev/null)
    number=$(kill -l "$2")
    [ -n "$mask" ] && (( (16#$mask >> (number - 1)) & 1 ))
}
interrupt() {
    local kind=$1 signal=$2 want=$3 dir="$work/signals/$1-$2" ext pid code target under_way=0
    ext=$(extension_of "$kind")
    target="$dir/out$ext"
    mkdir -p "$dir"
    read -r -a mode <<< "$(args_for "$kind")"
    local fps=30
    [ "$kind" = frame ] && mode=(--frame 18:0 --out) && fps=1000
    (cd "$dir" && exec env --default-signal=INT,TERM,HUP "$capture" --module "$work/long.xm" --fps $fps \
        "${mode[@]}" "$target" > stdout 2> stderr) &
    pid=$!
    # At most a minute: the capture is well under way long before that.
    for _ in $(seq 1200); do
        kill -0 "$pid" 2> /dev/null || break
        if [ "$kind" = frame ]; then
            catches "$pid" "$signal" && { under_way=1; break; }
        elif [ "$kind" = png ]; then
            [ -n "$(ls "$target" 2> /dev/null)" ] && { under_way=1; break; }
        elif [ -n "$(leftovers)" ]; then
            under_way=1
            break
        fi
        sleep 0.05
    done
    [ "$under_way" = 1 ] || note "$signal during $kind: the capture was not seen under way within a minute"
    kill -s "$signal" "$pid"
    wait "$pid"
    code=$?
    local broken=""
    if [ "$kind" = png ]; then
        for f in "$target"/*.png; do
            [ "$(tail -c 8 "$f" | od -An -tx1 | tr -d ' \n')" = 49454e44ae426082 ] || broken="$broken $f"
        done
    fi
    if [ "$code" != "$want" ]; then
        fail "$signal during $kind: exit code $code, wanted $want; $(cat "$dir/stderr")"
    elif ! grep -q "^tarn-capture: interrupted \(after frame [0-9]*\|before the first frame\)" "$dir/stderr"; then
        fail "$signal during $kind: no \"interrupted after frame N\": $(cat "$dir/stderr")"
    elif [ "$kind" != png ] && [ -e "$target" ]; then
        fail "$signal during $kind: a file was left under the final name"
    elif [ -n "$broken" ]; then
        fail "$signal during $kind: frames left half-written:$broken"
    elif [ -n "$(leftovers)" ]; then
        fail "$signal during $kind: temporary files left: $(leftovers)"
    else
        pass "$signal during $kind: $(cat "$dir/stderr")"
    fi
}
for kind in frame png wav video json; do interrupt "$kind" INT 130; done
interrupt wav TERM 143
interrupt video HUP 129

# ---- 3. fake encoders ---------------------------------------------------------
# Each fake notes its process id, so that the test can tell it was stopped.
fakes="$work/fakes"
mkdir -p "$fakes"
make_fake() {
    mkdir -p "$fakes/$1"
    {
        echo '#!/usr/bin/env bash'
        echo "echo \$\$ > '$fakes/$1.pid'"
        echo "$2"
    } > "$fakes/$1/ffmpeg"
    chmod +x "$fakes/$1/ffmpeg"
}
make_fake never-reads "trap '' TERM; while :; do sleep 0.2; done"
make_fake closes-and-hangs "exec 3<&- 4<&-; trap '' TERM; while :; do sleep 0.2; done"
make_fake exits-at-once "exit 0"
make_fake reads-all-writes-nothing 'cat <&3 > /dev/null & cat <&4 > /dev/null; wait; exit 0'
# Records its last argument and writes there what a file would hold.
make_fake records-output "echo \"\${@: -1}\" > '$fakes/output-argument'
cat <&3 > /dev/null & cat <&4 > /dev/null; wait
out=\${@: -1}; echo encoded > \"\${out#file:}\""

timeout_seconds=2
fake_run() {
    local fake=$1 cause=$2 dir="$work/encoders/$1" start elapsed code pid
    mkdir -p "$dir"
    start=$(date +%s)
    (cd "$dir" && PATH="$fakes/$fake:$PATH" TARN_CAPTURE_ENCODER_TIMEOUT=$timeout_seconds \
        exec timeout -k 5 60 "$capture" --module "$work/song.xm" --fps $fps --video out.mp4 > stdout 2> stderr)
    code=$?
    elapsed=$(($(date +%s) - start))
    pid=$(cat "$fakes/$fake.pid" 2> /dev/null)
    # The capture kills its encoder before it exits; give the kernel up to
    # ten seconds to take the process away.
    for _ in $(seq 100); do
        [ -n "$pid" ] && kill -0 "$pid" 2> /dev/null || break
        sleep 0.1
    done
    if [ "$code" != 1 ]; then
        fail "$fake ffmpeg: exit code $code, wanted 1 (124: it hung); $(cat "$dir/stderr")"
    elif ! grep -q "^tarn-capture: .*$cause" "$dir/stderr"; then
        fail "$fake ffmpeg: the message does not say \"$cause\": $(cat "$dir/stderr")"
    elif [ "$elapsed" -gt $((timeout_seconds + 10)) ]; then
        fail "$fake ffmpeg: took $elapsed s, with a watchdog of $timeout_seconds s"
    elif [ -n "$pid" ] && kill -0 "$pid" 2> /dev/null; then
        fail "$fake ffmpeg: still running after the capture ended"
    elif [ -e "$dir/out.mp4" ] || [ -n "$(leftovers)" ]; then
        fail "$fake ffmpeg: a file was left: $(ls -A "$dir")"
    else
        pass "$fake ffmpeg: ${elapsed} s: $(cat "$dir/stderr")"
    fi
}
fake_run never-reads "took nothing for $timeout_seconds s"
fake_run closes-and-hangs "had not ended $timeout_seconds s after its inputs were closed"
fake_run exits-at-once "ended before the show did"
fake_run reads-all-writes-nothing "wrote nothing"

# A name that looks like an option is still a file to ffmpeg.
dir="$work/encoders/dash"
mkdir -p "$dir"
(cd "$dir" && PATH="$fakes/records-output:$PATH" exec timeout -k 5 60 "$capture" --module "$work/song.xm" --fps $fps \
    --video -version.mp4 > stdout 2> stderr)
code=$?
if [ "$code" = 0 ] && [ "$(cat "$dir/-version.mp4" 2> /dev/null)" = encoded ] &&
   grep -q '^file:' "$fakes/output-argument"; then
    pass "--video -version.mp4 reaches ffmpeg as $(cat "$fakes/output-argument")"
else
    fail "--video -version.mp4: exit $code, ffmpeg was handed $(cat "$fakes/output-argument" 2> /dev/null); $(cat "$dir/stderr")"
fi

# ---- 4. the module swapped while it is loaded --------------------------------
dir="$work/swap"
mkdir -p "$dir"
mkfifo "$dir/pipe"
ln -s "$work/song.xm" "$dir/module"
(
    # Ends with the test ($$ is the test's own shell here too).
    while kill -0 $$ 2> /dev/null; do
        for to in "$work/song.xm" /dev/zero "$dir/pipe"; do ln -sfn "$to" "$dir/module.new" && mv -T "$dir/module.new" "$dir/module"; done
    done
) &
swapper=$!
bad=0
loaded=0
refused=0
# 1 GB of address space is far more than a module needs, far less than
# /dev/zero gives; AddressSanitizer reserves more than that for itself, and
# its allocator reports an oversized allocation on its own.
limit=1000000
ldd "$capture" 2> /dev/null | grep -q libasan && limit=unlimited
for try in $(seq 40); do
    (cd "$dir" && ulimit -v $limit && exec timeout -k 5 30 "$capture" --module module --frame 0:0 --out f.png \
        > stdout 2> stderr)
    code=$?
    if [ "$code" = 0 ]; then
        loaded=$((loaded + 1))
    elif [ "$code" = 1 ] && grep -q 'not a regular file\|No such file' "$dir/stderr"; then
        refused=$((refused + 1))
    else
        bad=$((bad + 1))
        fail "swapped module, try $try: exit code $code; $(head -c 300 "$dir/stderr")"
    fi
done
kill "$swapper"
wait "$swapper" 2> /dev/null
swapper=
[ "$bad" = 0 ] && pass "swapped module: $loaded loaded, $refused refused, none hung or ran out of memory"

if [ "$failures" -ne 0 ]; then
    echo "$failures case(s) failed"
    exit 1
fi
echo "every hostile output was refused or left intact"
