# A virtual X server for one test script, sourced by the scripts here:
#   need_tools TOOL...: exits with 77 (skipped) when one is not installed;
#   start_xvfb WIDTH HEIGHT [wm]: a screen of its own (-displayfd picks a free
#     display number), with openbox as window manager when "wm" is given;
#     exports DISPLAY; the server goes when the script ends;
#   window_named TITLE: the id of the first window with exactly that title
#     (xdotool's search misses SDL's message boxes, whose WM_NAME is UTF-8);
#   await_window TITLE SECONDS: that window's id once it shows, nothing when
#     it does not or the show ends first; notes in `dialog_seen` whether the
#     configuration dialog came up meanwhile;
#   finish_tarn SECONDS: waits for the show (`tarn_pid`) to end; `code` is its
#     exit code, or 124 when it had to be killed;
#   focus_shown WINDOW [SECONDS]: waits until the window is on the screen and
#     has the keyboard focus (a window is in the tree, with its title, before
#     it is mapped, and keys typed then are lost); false when it never does.
#     WINDOW is an id or a title; a title is looked up anew on every try, as
#     SDL may replace a new window when it gives it a renderer;
#   type_keys WINDOW KEY...: focus_shown, then the keys as a keyboard types them;
#   dismiss_box TITLE SECONDS: Enter on a message box until it has gone;
#   wait_until SECONDS COMMAND...: polls COMMAND until it succeeds, at most
#     that long;
#   pass / fail: a result line; `failures` counts the failures.
# Needs `work` (the script's scratch folder, removed at the end whatever
# modes the script gave its files) and `tarn_pid` (empty or the show's
# process, killed at the end).
xvfb_pid=
wm_pid=
failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }
pass() { echo "ok: $*"; }

need_tools() {
    local tool
    for tool in "$@"; do
        if ! command -v "$tool" > /dev/null; then
            echo "skipped: $tool is not installed (scripts/check installs it)"
            exit 77
        fi
    done
}

stop_xvfb_session() {
    [ -n "${tarn_pid:-}" ] && kill -9 "$tarn_pid" 2> /dev/null
    [ -n "$wm_pid" ] && kill "$wm_pid" 2> /dev/null
    if [ -n "$xvfb_pid" ]; then kill "$xvfb_pid" 2> /dev/null; wait "$xvfb_pid" 2> /dev/null; fi
    chmod -R u+rwX "$work" 2> /dev/null
    rm -rf "$work"
}
trap stop_xvfb_session EXIT

start_xvfb() {
    Xvfb -displayfd 3 -noreset -screen 0 "$1x$2x24" -nolisten tcp \
        3> "$work/display" 2> "$work/xvfb.log" &
    xvfb_pid=$!
    for _ in $(seq 100); do
        [ -s "$work/display" ] && break
        sleep 0.1
    done
    if [ ! -s "$work/display" ]; then
        cat "$work/xvfb.log"
        echo "FAIL: Xvfb did not start"
        exit 1
    fi
    export DISPLAY=":$(head -n1 "$work/display")"
    unset SDL_VIDEODRIVER WAYLAND_DISPLAY
    # The show keeps its last choices and may keep its log in these: the
    # script's own, not the user's.
    export XDG_CONFIG_HOME="$work/config" XDG_STATE_HOME="$work/state"
    if [ "${3:-}" = wm ]; then
        openbox --sm-disable > "$work/openbox.log" 2>&1 &
        wm_pid=$!
        # openbox is ready once it has taken the screen: it names itself
        # on the root window.
        wait_until 30 sh -c 'xprop -root _NET_SUPPORTING_WM_CHECK 2> /dev/null | grep -q "window id"' ||
            echo "note: openbox did not announce itself within 30 s"
    fi
}

window_named() {
    xwininfo -root -tree 2> /dev/null | awk -v title="\"$1\":" 'index($0, title) {print $1; exit}'
}

dialog_seen=0
await_window() {
    local i id
    for ((i = 0; i < $2 * 10; i++)); do
        [ -n "$(window_named "Tarn Win32 configuration")" ] && dialog_seen=1
        id=$(window_named "$1")
        if [ -n "$id" ]; then echo "$id"; return; fi
        kill -0 "$tarn_pid" 2> /dev/null || return
        sleep 0.1
    done
}

finish_tarn() {
    local i
    for ((i = 0; i < $1 * 10; i++)); do
        if ! kill -0 "$tarn_pid" 2> /dev/null; then
            wait "$tarn_pid"
            code=$?
            tarn_pid=
            return
        fi
        sleep 0.1
    done
    kill -9 "$tarn_pid" 2> /dev/null
    wait "$tarn_pid" 2> /dev/null
    tarn_pid=
    code=124
}

wait_until() {
    local i limit=$(($1 * 10))
    shift
    for ((i = 0; i < limit; i++)); do
        "$@" && return 0
        sleep 0.1
    done
    return 1
}

window_id() {
    case $1 in
        0x* | [0-9]*) echo "$1" ;;
        *) window_named "$1" ;;
    esac
}

shown_and_focused() {
    local id
    id=$(window_id "$1")
    [ -n "$id" ] || return 1
    xwininfo -id "$id" 2> /dev/null | grep -q 'Map State: IsViewable' || return 1
    [ "$(xdotool getwindowfocus 2> /dev/null)" = "$((id))" ] && return 0
    timeout 5 xdotool windowfocus --sync "$id" 2> /dev/null
    [ "$(xdotool getwindowfocus 2> /dev/null)" = "$((id))" ]
}

focus_shown() {
    wait_until "${2:-20}" shown_and_focused "$1"
}

type_keys() {
    local window=$1
    shift
    focus_shown "$window" || echo "note: window $window did not show with the focus within 20 s; typing anyway"
    timeout 10 xdotool key --clearmodifiers --delay 60 "$@"
}

no_window_named() { [ -z "$(window_named "$1")" ]; }

dismiss_box() {
    local i
    for ((i = 0; i < $2; i++)); do
        no_window_named "$1" && return 0
        type_keys "$1" Return
        # The box goes when it has read the key; a key lost on the way is typed again.
        wait_until 1 no_window_named "$1" && return 0
    done
    return 1
}
