#!/usr/bin/env bash
# Records the frame hashes of the whole show at 60 fps into
# tests/perf_guard/show_hashes.txt, for when the picture or the song changes on
# purpose. Builds tarn-capture and the module in BUILD_DIR (default build/).
#
# usage: tools/update_show_hashes.sh [BUILD_DIR]
set -euo pipefail

repo=$(cd "$(dirname "$0")/.." && pwd)
build=${1:-$repo/build}
list=$repo/tests/perf_guard/show_hashes.txt

cmake -S "$repo" -B "$build" >/dev/null
cmake --build "$build" -j "$(nproc)" --target tarn-capture tarn-music >/dev/null

module=$build/bin/tarn.xm
tmp=$(mktemp)
trap 'rm -f "$tmp"' EXIT
{
    echo "# Frame hashes of the whole show at 60 fps: frame, position, row, scene, scene time, hash."
    echo "# Regenerate with tools/update_show_hashes.sh when the picture or the song changes on purpose."
    echo "# module sha256 $(sha256sum "$module" | cut -d' ' -f1)"
    "$build/bin/tarn-capture" --module "$module" --hash --fps 60
} >"$tmp"
# Which frames of which scenes the new list changes, for the commit message.
if [ -f "$list" ]; then
    awk '
        $1 ~ /^#/ { next }
        NR == FNR { old[$1] = $0; next }
        old[$1] != $0 { changed[$4]++; total++ }
        END {
            if (total == 0) { print "no frame changed"; exit }
            line = total " frames change:"
            for (s = 1; s <= 10; s++) if (changed[s]) line = line " " changed[s] " of scene " s ","
            sub(/,$/, "", line)
            print line
        }' "$list" "$tmp"
fi
chmod 644 "$tmp"
mv "$tmp" "$list"
trap - EXIT
echo "wrote $(grep -vc '^#' "$list") frame hashes to $list"
