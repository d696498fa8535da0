#!/usr/bin/env bash
# The time a user waits for the chooser of a large orbit file in the real
# program, under Xvfb and openbox: from Enter in the file dialog of "Add bodies
# from an orbit file…" (Ctrl+O) to the chooser's window on the screen. Each run
# starts the program afresh with an empty data folder; the chooser is then
# cancelled and the program closed. Prints each run's time, the program's peak
# resident size WAIT seconds after the chooser came (by then the whole file is
# read), and the median time.
# Usage: [RUNS=N] [WAIT=S] tools/time_chooser.sh KESTROVA ORBIT_FILE
#   e.g. build/tools/make_mpcorb mpcorb.dat && tools/time_chooser.sh build/kestrova mpcorb.dat
# Exit code 77 when Xvfb, openbox or xdotool is missing.
set -eu
kestrova=$(realpath "$1")
orbits=$(realpath "$2")
RUNS=${RUNS:-5}
WAIT=${WAIT:-8}
for tool in Xvfb openbox xdotool; do
    if ! command -v "$tool" >/dev/null; then
        echo "$tool not available: skipped"
        exit 77
    fi
done

app_pid=
. "$(dirname "$0")/x_session.sh"
x_session_start

# Waits until a visible window's title matches; prints its id.
wait_window() {
    local pattern=$1 tries=$2 id
    for _ in $(seq "$tries"); do
        id=$(xdotool search --onlyvisible --name "$pattern" 2>/dev/null | head -n1) || true
        [ -n "$id" ] && { echo "$id"; return 0; }
        sleep 0.01
    done
    return 1
}

now() { date +%s.%N; }

times=()
for run in $(seq "$RUNS"); do
    home="$work/home$run"
    mkdir -p "$home/runtime" && chmod 700 "$home/runtime"
    HOME="$home" XDG_DATA_HOME="$home/data" XDG_CONFIG_HOME="$home/config" \
        XDG_RUNTIME_DIR="$home/runtime" QT_QPA_PLATFORM=xcb "$kestrova" >"$work/app$run.log" 2>&1 &
    app_pid=$!
    window=$(wait_window '^Kestrova$' 3000) || { echo "run $run: no window"; exit 1; }
    sleep 0.5
    xdotool windowactivate --sync "$window" key --clearmodifiers ctrl+o
    dialog=$(wait_window '^Add bodies from an orbit file$' 3000) || {
        echo "run $run: no file dialog"; exit 1; }
    sleep 0.5
    # The file name field has the focus.
    xdotool windowactivate --sync "$dialog" type --delay 2 "$orbits"
    sleep 0.5
    start=$(now)
    xdotool key Return  # to the focus: the file name field or its completer
    wait_window "^Add bodies from $(basename "$orbits")\$" 6000 >/dev/null || {
        echo "run $run: no chooser"; exit 1; }
    end=$(now)
    seconds=$(echo "$end - $start" | bc)
    times+=("$seconds")
    load=$(cut -d' ' -f1 /proc/loadavg)
    sleep "$WAIT"
    peak=$(awk '/^VmHWM/ { printf "%.0f", $2 / 1024 }' "/proc/$app_pid/status")
    printf 'run %d: %.2f s (load %s), peak resident %s MB\n' "$run" "$seconds" "$load" "$peak"
    kill "$app_pid" 2>/dev/null || true
    wait "$app_pid" 2>/dev/null || true
    app_pid=
done
printf '%s\n' "${times[@]}" | sort -n | awk '{ t[NR] = $1 } END { printf "median %.2f s of %d runs\n", t[int((NR + 1) / 2)], NR }'
