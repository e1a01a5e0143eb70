#!/usr/bin/env bash
# Draws the spectrogram of the whole song as the show plays it: the capture
# tool renders the music to a WAV file and ffmpeg draws its spectrum over
# time, frequency on a logarithmic axis, with a level legend.
#
# usage: music/render_spectrogram.sh BUILD_DIR OUT.png
#   e.g. music/render_spectrogram.sh build docs/music-spectrogram.png
set -euo pipefail

if [ $# -ne 2 ]; then
    echo "usage: $0 BUILD_DIR OUT.png" >&2
    exit 2
fi
build=$1 out=$2
wav=$(mktemp --suffix=.wav)
trap 'rm -f "$wav"' EXIT

"$build/bin/tarn-capture" --module "$build/bin/tarn.xm" --wav "$wav"
ffmpeg -hide_banner -loglevel error -y -i "$wav" \
    -lavfi "showspectrumpic=s=1280x448:legend=1:scale=log:fscale=log:color=intensity" "$out"
