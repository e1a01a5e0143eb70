#!/usr/bin/env bash
# tarn-capture against damaged and odd modules found as ./tarn.xm: each run
# must end within its time limit with exit code 1 and one message on stderr
# that names the file and the cause; never a crash, a hang or a capture.
# Usage: capture_damaged_modules.sh TARN_CAPTURE GOOD_MODULE
set -u
capture=$(realpath "$1")
good=$(realpath "$2")
here=$(dirname "$(realpath "$0")")
source "$here/damaged_modules.bash"

work=$(mktemp -d)
trap 'chmod -R u+rwX "$work" 2> /dev/null; rm -rf "$work"' EXIT
chmod a+rx "$work"
make_damaged_modules "$work" "$good"

failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }

# What the message must say for each case, beyond naming the module.
cause_of() {
    case $1 in
        directory) echo "Is a directory" ;;
        fifo | endless) echo "not a regular file" ;;
        read-error) echo "Input/output error" ;;
        dangling-link) echo "No such file or directory" ;;
        unreadable) echo "Permission denied" ;;
        oversized) echo "larger than" ;;
        *) echo "" ;;
    esac
}

check_run() {
    local name=$1 dir=$2 cause code lines
    shift 2
    runner_for "$name"
    (cd "$dir" && exec timeout -k 5 60 "${prefix[@]}" "$capture" "$@" --hash --fps 1 > stdout 2> stderr)
    code=$?
    cause=$(cause_of "$name")
    lines=$(wc -l < "$dir/stderr")
    if [ "$code" != 1 ]; then
        fail "$name: exit code $code, wanted 1 (124: it hung; above 128: it crashed); stderr: $(head -c 300 "$dir/stderr")"
    elif [ "$lines" != 1 ] || ! grep -q "^tarn-capture: .*tarn\.xm" "$dir/stderr"; then
        fail "$name: the message does not name the module: $(cat "$dir/stderr")"
    elif [ -n "$cause" ] && ! grep -q "$cause" "$dir/stderr"; then
        fail "$name: the message does not say \"$cause\": $(cat "$dir/stderr")"
    elif [ -s "$dir/stdout" ]; then
        fail "$name: frames were captured from a damaged module"
    else
        echo "ok: $name: $(cat "$dir/stderr")"
    fi
}

for name in "${damaged_cases[@]}"; do
    check_run "$name" "$work/$name"
done
# A module named on the command line that is not there.
mkdir "$work/missing"
check_run missing "$work/missing" --module absent/tarn.xm

echo "${#damaged_cases[@]} damaged modules and a missing one tried"
if [ "$failures" -ne 0 ]; then
    echo "$failures case(s) failed"
    exit 1
fi
echo "every damaged module was refused"
