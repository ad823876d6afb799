#!/usr/bin/env bash
# A virtual display, and a window manager on it, each used once it is ready. Sourced by
# scripts/screenshot; sets $display, $xvfb and $wm.

lx_display_fail() {
    echo "screenshot: $1" >&2
    exit 1
}

# Starts Xvfb of the given size (e.g. 1366x768) on a free display number, which the
# server tells once it takes connections: a display number picked by chance may be
# another's, and a server that is slow to start under load is waited for.
lx_start_display() {
    local ready
    ready=$(mktemp)
    Xvfb -displayfd 3 -screen 0 "$1x24" -nolisten tcp 3>"$ready" >/dev/null 2>&1 &
    xvfb=$!
    wm=
    until grep -q . "$ready"; do
        kill -0 "$xvfb" 2>/dev/null || lx_display_fail "the virtual display could not start"
        sleep 0.1
    done
    display=:$(head -n 1 "$ready")
    rm -f "$ready"
}

# Starts openbox on $display and returns once it manages the screen: without it the
# windows would go unframed.
lx_start_window_manager() {
    DISPLAY=$display openbox --sm-disable >/dev/null 2>&1 &
    wm=$!
    until DISPLAY=$display xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id'; do
        kill -0 "$wm" 2>/dev/null || lx_display_fail "the window manager could not start on $display"
        sleep 0.1
    done
}

lx_stop_display() {
    if [ -n "$wm" ]; then
        kill "$wm" 2>/dev/null || true
        wait "$wm" 2>/dev/null || true
    fi
    kill "$xvfb" 2>/dev/null || true
    wait "$xvfb" 2>/dev/null || true
    wm=
}
