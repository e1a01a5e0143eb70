#!/bin/sh
# Makes docs/scenes.png, the contact sheet of the ten scenes: one frame of
# each, taken with tarn-capture --frame at a song position inside the scene,
# cropped to the rows the show presents and tiled five by two.
#
# Usage: tools/make_contact_sheet.sh [CAPTURE [MODULE [OUTPUT]]]
#   CAPTURE  the tarn-capture program (default build/bin/tarn-capture)
#   MODULE   the music module (default build/bin/tarn.xm)
#   OUTPUT   the sheet to write (default docs/scenes.png)
set -eu

root=$(cd "$(dirname "$0")/.." && pwd)
capture=${1:-$root/build/bin/tarn-capture}
module=${2:-$root/build/bin/tarn.xm}
output=${3:-$root/docs/scenes.png}

for tool in "$capture"; do
    [ -x "$tool" ] || { echo "make_contact_sheet: $tool is not an executable; build tarn-capture first" >&2; exit 1; }
done
[ -f "$module" ] || { echo "make_contact_sheet: no module at $module; build tarn-compose's tarn.xm first" >&2; exit 1; }
command -v montage >/dev/null 2>&1 || { echo "make_contact_sheet: needs ImageMagick's montage" >&2; exit 1; }

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# scene, then a song position well inside it
positions="1 1:20
2 3:40
3 5:45
4 8:30
5 10:40
6 13:60
7 14:40
8 16:40
9 18:25
10 19:45"

# The frames are independent runs of the show; take them side by side.
echo "$positions" | while read -r scene at; do
    printf '%s %s %s\n' "$scene" "$at" "$work/scene$(printf %02d "$scene").png"
done | xargs -P 4 -n 3 sh -c '"$0" --module "$1" --frame "$3" --out "$4"' "$capture" "$module" \
    || { echo "make_contact_sheet: a frame could not be captured" >&2; exit 1; }

# Labels under each tile; the shown band is rows 31 to 208.
set --
while read -r scene at; do
    set -- "$@" -label "scene $scene  ($at)" "$work/scene$(printf %02d "$scene").png[320x178+0+31]"
done <<EOF_POSITIONS
$positions
EOF_POSITIONS

mkdir -p "$(dirname "$output")"
montage "$@" -tile 5x2 -geometry +6+6 -background '#181818' -fill '#d0d0d0' -pointsize 13 \
    -depth 8 +set date:create +set date:modify -define png:exclude-chunks=date,time "$output"
echo "wrote $output"
