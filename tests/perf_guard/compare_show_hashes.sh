#!/usr/bin/env bash
# Renders the whole show at 60 fps with tarn-capture --hash and compares every
# frame's hash with the stored list; on a difference it names the first frame
# that differs (index, song position, scene) and how many differ in all. A
# module other than the one the list was recorded with fails at once.
#
# usage: compare_show_hashes.sh TARN_CAPTURE MODULE STORED_LIST
set -uo pipefail

capture=$1 module=$2 stored=$3
fresh=$(mktemp)
trap 'rm -f "$fresh"' EXIT

recorded_module=$(sed -n 's/^# module sha256 //p' "$stored")
current_module=$(sha256sum "$module" | cut -d' ' -f1)
if [ "$recorded_module" != "$current_module" ]; then
    echo "$module (sha256 $current_module) is not the module the hashes were recorded with" \
         "(sha256 ${recorded_module:-missing}). If the song changed on purpose, run" \
         "tools/update_show_hashes.sh and commit the new list." >&2
    exit 1
fi

if ! "$capture" --module "$module" --hash --fps 60 >"$fresh"; then
    echo "tarn-capture --hash failed" >&2
    exit 1
fi

# Columns: frame, position, row, scene, scene time, picture hash.
if awk '
    NR == FNR { if ($1 !~ /^#/) want[$1] = $0; next }
    {
        got[$1] = $0; frames++
        if (!($1 in want)) { extra++; if (first == "") first = $1; next }
        if (want[$1] != $0) { differ++; if (first == "") first = $1 }
    }
    END {
        for (f in want) if (!(f in got)) missing++
        if (differ + extra + missing == 0) { printf "all %d frames match\n", frames; exit 0 }
        printf "%d of %d frames differ, %d new, %d missing\n", differ, frames, extra, missing
        if (first != "") {
            split(got[first], g, " ")
            printf "first difference at frame %s (position %s, row %s, scene %s, t %s)\n", first, g[2], g[3], g[4], g[5]
            printf "  stored: %s\n  now:    %s\n", (first in want) ? want[first] : "(none)", got[first]
        }
        exit 1
    }' "$stored" "$fresh"; then
    exit 0
fi
echo "If the picture or the song changed on purpose, run tools/update_show_hashes.sh and commit the new list." >&2
exit 1
