# Damaged and odd music modules, for the programs that read tarn.xm.
# Sourced by the tests; make_damaged_modules DIR GOOD_MODULE fills DIR with
# one folder per case, each holding the case's "tarn.xm", and sets
# `damaged_cases` to their names. A case that cannot be made here (an
# unreadable file when nothing can drop root's rights) is left out with a
# note on stdout.

# random_bytes SEED COUNT: the same bytes on every run.
random_bytes() {
    printf '%b' "$(awk -v seed="$1" -v count="$2" 'BEGIN {
        srand(seed)
        for (i = 0; i < count; i++) printf "\\%03o", int(rand() * 256)
    }')"
}

# unreadable_runner: sets `runner` empty when we are not root (permissions stop
# reads), else to the command that runs a program as "nobody" so that a file
# without read permission really cannot be read; to "none" when there is none.
unreadable_runner() {
    if [ "$(id -u)" -ne 0 ]; then
        runner=()
    elif command -v setpriv > /dev/null && setpriv --reuid=65534 --regid=65534 --clear-groups true 2> /dev/null; then
        runner=(setpriv --reuid=65534 --regid=65534 --clear-groups)
    else
        runner=none
    fi
}

make_damaged_modules() {
    local dir=$1 good=$2 size
    size=$(stat -c %s "$good")
    damaged_cases=()
    add() { mkdir -p "$dir/$1"; damaged_cases+=("$1"); }

    add empty;          : > "$dir/empty/tarn.xm"
    add id-only;        head -c 17 "$good" > "$dir/id-only/tarn.xm"
    add header-cut;     head -c 100 "$good" > "$dir/header-cut/tarn.xm"
    add no-patterns;    head -c 336 "$good" > "$dir/no-patterns/tarn.xm"
    add pattern-cut;    head -c 2000 "$good" > "$dir/pattern-cut/tarn.xm"
    add half;           head -c $((size / 2)) "$good" > "$dir/half/tarn.xm"
    add last-byte-cut;  head -c $((size - 1)) "$good" > "$dir/last-byte-cut/tarn.xm"
    add random-small;   random_bytes 1 64 > "$dir/random-small/tarn.xm"
    add random-large;   random_bytes 2 200000 > "$dir/random-large/tarn.xm"
    # The right signature and version, then noise.
    add random-after-id
    { head -c 60 "$good"; random_bytes 3 5000; } > "$dir/random-after-id/tarn.xm"
    add directory;      mkdir "$dir/directory/tarn.xm"
    add fifo;           mkfifo "$dir/fifo/tarn.xm"
    add endless;        ln -s /dev/zero "$dir/endless/tarn.xm"
    # Opens like a file, fails on the first read.
    add read-error;     ln -s /proc/self/mem "$dir/read-error/tarn.xm"
    add dangling-link;  ln -s nowhere.xm "$dir/dangling-link/tarn.xm"
    add oversized;      truncate -s 80M "$dir/oversized/tarn.xm"

    unreadable_runner
    if [ "$runner" = none ]; then
        echo "note: running as root with no way to drop its rights; the unreadable module is left out"
    else
        add unreadable
        cp "$good" "$dir/unreadable/tarn.xm"
        chmod 000 "$dir/unreadable/tarn.xm"
    fi
    # The unreadable case's user may enter every folder (links are not followed).
    find "$dir" -type d -exec chmod a+rx {} +
}

# runner_for CASE: the command prefix that case needs (the other user for
# the unreadable file), as the array `prefix`.
runner_for() {
    prefix=()
    if [ "$1" = unreadable ] && [ "$runner" != none ]; then prefix=("${runner[@]}"); fi
}
