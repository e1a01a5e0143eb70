#!/usr/bin/env bash
# Per-scene medians of two builds of tarn-capture, run in turn on one pinned
# core: prints each scene's median of the runs' medians and their ratio, and
# the same of the fastest run's median, which a busy machine disturbs least.
# Usage: bench/compare_scenes.sh BEFORE/tarn-capture AFTER/tarn-capture [CORE] [RUNS]
set -euo pipefail
before=$1 after=$2 core=${3:-14} runs=${4:-7}
out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT
for ((i = 0; i < runs; ++i)); do
    # Each goes first every other time, so that neither gains by its turn.
    order="before after"
    ((i % 2)) && order="after before"
    for side in $order; do
        binary=${!side}
        # Each binary runs from its own folder, where its module lies.
        (cd "$(dirname "$binary")" && taskset -c "$core" "./$(basename "$binary")" --bench) |
            awk -v side="$side" '$1 ~ /^[0-9]+$/ && NF >= 3 { print side, $1, $3 }' >>"$out/medians"
    done
done
awk '
    { values[$1, $2] = values[$1, $2] " " $3; scenes[$2] = 1 }
    function sorted(list, a,    n, i, j, t) {
        n = split(list, a, " ")
        for (i = 1; i <= n; ++i) for (j = i + 1; j <= n; ++j) if (a[j] < a[i]) { t = a[i]; a[i] = a[j]; a[j] = t }
        return n
    }
    function median(list,    a, n) {
        n = sorted(list, a)
        return n % 2 ? a[(n + 1) / 2] : (a[n / 2] + a[n / 2 + 1]) / 2
    }
    function fastest(list,    a) { sorted(list, a); return a[1] }
    END {
        printf "scene  before ms  after ms  after/before   fastest: before  after  after/before\n"
        for (s = 1; s in scenes; ++s) {
            b = median(values["before", s]); a = median(values["after", s])
            fb = fastest(values["before", s]); fa = fastest(values["after", s])
            printf "%5d  %9.3f  %8.3f  %12.3f   %15.3f  %5.3f  %12.3f\n", s, b, a, a / b, fb, fa, fa / fb
        }
    }' "$out/medians"
