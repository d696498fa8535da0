# Sourced by the timing scripts that run the program on a screen of their own:
# x_session_start makes a temporary folder ($work), starts Xvfb (1920x1080,
# 96 dpi) on a free display and openbox on it, and exports DISPLAY. When the
# script exits, the program it started last ($app_pid, if set), openbox and
# Xvfb are stopped and the folder is removed.
x_session_end() {
    [ -n "${app_pid:-}" ] && kill "$app_pid" 2>/dev/null
    [ -n "${wm_pid:-}" ] && kill "$wm_pid" 2>/dev/null
    [ -n "${xvfb_pid:-}" ] && kill "$xvfb_pid" 2>/dev/null
    [ -n "${work:-}" ] && rm -rf "$work"
    return 0
}

x_session_start() {
    work=$(mktemp -d)
    xvfb_pid= wm_pid=
    trap x_session_end EXIT
    Xvfb -displayfd 3 -screen 0 1920x1080x24 -dpi 96 -nolisten tcp -noreset 3>"$work/display" \
        >"$work/xvfb.log" 2>&1 &
    xvfb_pid=$!
    for _ in $(seq 500); do [ -s "$work/display" ] && break; sleep 0.02; done
    export DISPLAY=":$(head -n1 "$work/display")"
    openbox >"$work/openbox.log" 2>&1 &
    wm_pid=$!
    sleep 1
}
