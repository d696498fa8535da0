#!/usr/bin/env bash
# Runs the tests that read the local clock once for each day of a run of dates,
# with the clock set to 10:00 of that day by libfaketime (package faketime), and
# lists the days on which any of them failed. The tests that read the clock are
# the ones whose names say "Today", and the GUI test of the real program.
#
# Usage: tools/date_run.sh [-b BUILD_DIR] [-f FIRST_DAY] [-n DAYS] [-g EVERY]
#   -b  a configured and built build folder (default: build)
#   -f  the first day, YYYY-MM-DD (default: today)
#   -n  how many days from the first (default: 366, a whole year at least)
#   -g  run the GUI test on every EVERY-th day only (default: 1, every day;
#       0 leaves it out); it takes some seconds a day, the others well under one
# Writes one line per day to stdout and ends with the failed days; exits 1 if any.
set -u
build=build
first=$(date +%Y-%m-%d)
days=366
gui_every=1
while getopts "b:f:n:g:" option; do
    case $option in
        b) build=$OPTARG ;;
        f) first=$OPTARG ;;
        n) days=$OPTARG ;;
        g) gui_every=$OPTARG ;;
        *) sed -n '2,/^set -u/p' "$0" | grep '^#'; exit 2 ;;
    esac
done
command -v faketime >/dev/null || { echo "faketime is not installed"; exit 2; }
[ -f "$build/CTestTestfile.cmake" ] || { echo "no build folder at $build"; exit 2; }

offscreen='Today'
failed=()
for ((k = 0; k < days; k++)); do
    day=$(date -u -d "$first +$k days" +%Y-%m-%d)
    filter=$offscreen
    if [ "$gui_every" -gt 0 ] && (( k % gui_every == 0 )); then
        filter="$offscreen|^gui_main_window\$"
    fi
    log=$(NO_FAKE_STAT=1 faketime "$day 10:00:00" \
        ctest --test-dir "$build" -R "$filter" --output-on-failure -j1 2>&1)
    if [ $? -eq 0 ]; then
        echo "$day ok ($(grep -c 'Passed' <<<"$log") passed)"
    else
        echo "$day FAILED"
        grep -E 'Failed|\*\*\*|FAIL ' <<<"$log" | sed 's/^/    /'
        failed+=("$day")
    fi
done
echo "${#failed[@]} of $days days failed${failed[*]:+: ${failed[*]}}"
[ ${#failed[@]} -eq 0 ]
