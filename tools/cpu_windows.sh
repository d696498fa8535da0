# Measuring windows shared by measure_program.sh and measure_floor.sh; sourced,
# with the GUI harness already sourced and its X server and program running.

# CPU time of a process so far, in clock ticks (utime + stime of /proc/PID/stat).
cpu_ticks() { awk '{ print $14 + $15 }' "/proc/$1/stat"; }

# Reads the program's and the X server's CPU time around ROUNDS windows of
# SECONDS_MEASURED seconds; prints one line per window: "program_ticks
# xserver_ticks nanoseconds".
cpu_windows() {
    local r p0 p1 x0 x1 t0 t1
    for (( r = 0; r < ROUNDS; r++ )); do
        p0=$(cpu_ticks "$GUI_APP_CHILD") x0=$(cpu_ticks "$GUI_XVFB_PID") t0=$(date +%s%N)
        sleep "$SECONDS_MEASURED"
        p1=$(cpu_ticks "$GUI_APP_CHILD") x1=$(cpu_ticks "$GUI_XVFB_PID") t1=$(date +%s%N)
        echo "$(( p1 - p0 )) $(( x1 - x0 )) $(( t1 - t0 ))"
    done
}

# Reads cpu_windows' lines; prints "median_program_percent median_xserver_percent
# program_percents xserver_percents" (percent of one core; the last two fields
# list every window, comma-separated).
cpu_percents() {
    awk -v hz="$(getconf CLK_TCK)" '
        { p[NR] = 100 * $1 / hz / ($3 / 1e9); x[NR] = 100 * $2 / hz / ($3 / 1e9) }
        function median(a, n,   i, j, t) {
            for (i = 2; i <= n; i++) for (j = i; j > 1 && a[j - 1] > a[j]; j--) { t = a[j]; a[j] = a[j - 1]; a[j - 1] = t }
            return n % 2 ? a[(n + 1) / 2] : (a[n / 2] + a[n / 2 + 1]) / 2
        }
        END {
            for (i = 1; i <= NR; i++) { list = list (i > 1 ? "," : "") sprintf("%.1f", p[i]); xlist = xlist (i > 1 ? "," : "") sprintf("%.1f", x[i]) }
            printf "%.1f %.1f %s %s\n", median(p, NR), median(x, NR), list, xlist
        }'
}
