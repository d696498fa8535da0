#!/usr/bin/env bash
# Measures tools/repaint_floor in each of its modes the way measure_program.sh
# measures the program: under Xvfb (1920x1080) and openbox, the process's CPU
# time and the X server's over ROUNDS windows of SECONDS_MEASURED seconds, the
# median and every window, in percent of one core.
# Usage: tools/measure_floor.sh REPAINT_FLOOR [HARNESS_DIR] [MODE...]
# An empty HARNESS_DIR takes the default, ../shared/gui beside the repository.
# INTERVAL_MS (default 20) sets the bare window's timer.
# Exit code 77 when the harness or Xvfb is missing.
set -u
floor=$(realpath "$1")
harness=${2:-$(cd "$(dirname "$0")/.." && pwd)/../shared/gui}
shift $(( $# < 2 ? $# : 2 ))
modes=("$@")
[ ${#modes[@]} -gt 0 ] || modes=(timer box field boxes field+boxes)
if [ ! -f "$harness/gui.sh" ] || ! command -v Xvfb >/dev/null; then
    echo "GUI harness or Xvfb not available: skipped"
    exit 77
fi
# shellcheck source=/dev/null
. "$harness/gui.sh"
# shellcheck source=tools/cpu_windows.sh
. "$(cd "$(dirname "$0")" && pwd)/cpu_windows.sh"

SECONDS_MEASURED=${SECONDS_MEASURED:-10}
ROUNDS=${ROUNDS:-3}
INTERVAL_MS=${INTERVAL_MS:-20}

gui_start_x 1920x1080x24 || exit 1
gui_start_wm || exit 1
for mode in "${modes[@]}"; do
    gui_launch --timeout 300 "$floor" "$mode" "$INTERVAL_MS"
    gui_wait_window '^Repaint floor$' 20 || { echo "no window"; exit 1; }
    sleep 1.5                 # past start-up; the window never settles
    read -r median xmedian list xlist <<<"$(cpu_windows | cpu_percents)"
    gui_kill_app
    gui_wait_exit 10 >/dev/null
    printf '%-12s program %s %% (each: %s), X server %s %% (each: %s)\n' \
        "$mode" "$median" "$list" "$xmedian" "$xlist"
done
echo "timer interval: $INTERVAL_MS ms; load average: $(cut -d' ' -f1-3 /proc/loadavg)"
gui_cleanup
