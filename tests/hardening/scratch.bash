# What the capture's hardening tables share, sourced after `set -u`: a scratch
# folder $work (removed when the script ends, made writable first), fail()
# counting the failures, and finish() for the last line and the exit status.
work=$(mktemp -d)
chmod 755 "$work"  # other users (the read-only cases run as nobody) may enter
trap 'chmod -R u+rwX "$work" 2> /dev/null; rm -rf "$work"' EXIT
trap 'exit 1' INT TERM HUP

failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }

# finish TEXT: says TEXT and exits 0 when every case held, else exits 1.
finish() {
    if [ "$failures" -ne 0 ]; then
        echo "$failures case(s) failed"
        exit 1
    fi
    echo "$1"
}
