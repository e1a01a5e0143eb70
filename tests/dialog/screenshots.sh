#!/bin/bash
# Pictures of the dialogs as a user sees them: the configuration dialog, the
# About box, the player's set-up and an error box, under a virtual X server
# with a window manager, on a 1920x1080 screen (zoom 1) and a 3840x2160 one
# (zoom 2):
#   screenshots.sh DIALOG_DRIVER OUT_DIR
# Writes OUT_DIR/<dialog>-<zoom>x.png, each the dialog's window with its frame.
# Needs Xvfb, openbox, xdotool, xwininfo and ImageMagick's import.
set -eu
driver=$(realpath "$1")
out=$(realpath -m "$2")
mkdir -p "$out"
for tool in Xvfb openbox xdotool xwininfo import; do
    command -v "$tool" > /dev/null || { echo "needs $tool"; exit 77; }
done
export SDL_AUDIODRIVER=dummy
unset SDL_VIDEODRIVER

shoot() {
    local geometry=$1 zoom=$2 work
    work=$(mktemp -d)
    Xvfb -displayfd 3 -noreset -screen 0 "${geometry}x24" -nolisten tcp 3> "$work/display" > /dev/null 2>&1 &
    local xvfb=$!
    for _ in $(seq 100); do [ -s "$work/display" ] && break; sleep 0.1; done
    export DISPLAY=:$(head -1 "$work/display")
    export XDG_CONFIG_HOME="$work/config" XDG_STATE_HOME="$work/state"
    openbox > /dev/null 2>&1 &
    local wm=$!
    # openbox has taken the screen once it names itself on the root window.
    for _ in $(seq 300); do
        xprop -root _NET_SUPPORTING_WM_CHECK 2> /dev/null | grep -q 'window id' && break
        sleep 0.1
    done
    local which caption pid win frame
    for which in config about setup error; do
        case $which in
        config) caption="Tarn Win32 configuration" ;;
        about) caption="About" ;;
        setup) caption="Sound set-up" ;;
        error) caption="MIDAS error" ;;
        esac
        "$driver" "$which" > /dev/null 2>&1 &
        pid=$!
        win=$(timeout 30 xdotool search --sync --onlyvisible --name "^$caption\$" | head -1)
        # Framed: openbox has set the frame's extents on the window.
        for _ in $(seq 300); do
            xprop -id "$win" _NET_FRAME_EXTENTS 2> /dev/null | grep -q '=' && break
            sleep 0.1
        done
        # The frame openbox puts round the window is its parent; the picture
        # is taken once two in a row are the same (drawn and settled).
        frame=$(xwininfo -tree -id "$win" | awk '/Parent window id/ {print $4}')
        import -window "$frame" "$work/shot.png"
        for _ in $(seq 60); do
            sleep 0.2
            import -window "$frame" "$out/$which-${zoom}x.png"
            [ "$(compare -metric AE "$work/shot.png" "$out/$which-${zoom}x.png" null: 2>&1)" = 0 ] && break
            cp "$out/$which-${zoom}x.png" "$work/shot.png"
        done
        kill "$pid" 2> /dev/null || true
        wait "$pid" 2> /dev/null || true
    done
    kill "$wm" "$xvfb" 2> /dev/null || true
    wait 2> /dev/null || true
    rm -rf "$work"
}

shoot 1920x1080 1
shoot 3840x2160 2
ls "$out"
