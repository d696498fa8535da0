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

SECONDS_MEASURED=${SECONDS_MEASURED:-10}
ROUNDS=${ROUNDS:-3}
INTERVAL_MS=${INTERVAL_MS:-20}

cpu_ticks() { awk '{ print $14 + $15 }' "/proc/$1/stat"; }

gui_start_x 1920x1080x24 || exit 1
gui_start_wm || exit 1
hz=$(getconf CLK_TCK)
for mode in "${modes[@]}"; do
    gui_launch --timeout 300 "$floor" "$mode" "$INTERVAL_MS"
    gui_wait_window '^Repaint floor$' 20 || { echo "no window"; exit 1; }
    sleep 1.5                 # past start-up; the window never settles
    rows=""
    for (( r = 0; r < ROUNDS; r++ )); do
        p0=$(cpu_ticks "$GUI_APP_CHILD") x0=$(cpu_ticks "$GUI_XVFB_PID") t0=$(date +%s%N)
        sleep "$SECONDS_MEASURED"
        p1=$(cpu_ticks "$GUI_APP_CHILD") x1=$(cpu_ticks "$GUI_XVFB_PID") t1=$(date +%s%N)
        rows+="$(( p1 - p0 )) $(( x1 - x0 )) $(( t1 - t0 ))"$'\n'
    done
    gui_kill_app
    gui_wait_exit 10 >/dev/null
    printf '%s' "$rows" | awk -v hz="$hz" -v mode="$mode" '
        { p[NR] = 100 * $1 / hz / ($3 / 1e9); x[NR] = 100 * $2 / hz / ($3 / 1e9) }
        function median(a, n,   i, j, t) {
            for (i = 2; i <= n; i++) for (j = i; j > 1 && a[j - 1] > a[j]; j--) { t = a[j]; a[j] = a[j - 1]; a[j - 1] = t }
            return n % 2 ? a[(n + 1) / 2] : (a[n / 2] + a[n / 2 + 1]) / 2
        }
        END {
            for (i = 1; i <= NR; i++) { list = list (i > 1 ? "," : "") sprintf("%.1f", p[i]); xlist = xlist (i > 1 ? "," : "") sprintf("%.1f", x[i]) }
            printf "%-12s program %.1f %% (each: %s), X server %.1f %% (each: %s)\n", mode, median(p, NR), list, median(x, NR), xlist
        }'
done
echo "timer interval: $INTERVAL_MS ms; load average: $(cut -d' ' -f1-3 /proc/loadavg)"
gui_cleanup
