#!/usr/bin/env bash
# The console's scaling tests under a virtual X server, where the GPU path is
# OpenGL (a software driver there, but OpenGL's sampling) and the window's
# surface is X11 shared memory: both ways of presenting against each other.
# Usage: scaling_under_xvfb.sh TEST_SHELL
set -u
test_shell=$(realpath "$1")
here=$(dirname "$(realpath "$0")")
work=$(mktemp -d)
tarn_pid=
source "$here/../e2e/xvfb_session.bash"
need_tools Xvfb
start_xvfb 3840 2160
TARN_SCALING_DRIVER=x11 SDL_AUDIODRIVER=dummy "$test_shell" --gtest_filter='*Scaling*:-PictureScaler*'
