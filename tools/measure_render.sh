#!/usr/bin/env bash
# Measures kestrova-render's throughput: RUNS runs (default 5) of FRAMES frames
# (default 1000) of the default chart at 872x778, each into an empty folder,
# reporting the wall-clock time of each run, the median and the spread, the
# CPU time (user + system), the peak resident size and the frames' total size. Other load on the
# machine shows in the wall-clock figures: compare the CPU time, and run it
# on a quiet machine for the figure that counts.
# Usage: tools/measure_render.sh KESTROVA_RENDER [EXTRA OPTIONS...]
#   e.g. tools/measure_render.sh build/render/kestrova-render --jobs 1
#        FRAMES=365 OUTPUT=year.gif tools/measure_render.sh build/render/kestrova-render
#        RUNS=1 FRAMES=100000 OUTPUT=big.csv tools/measure_render.sh build/render/kestrova-render --bodies all
set -eu
render=$(realpath "$1")
shift
RUNS=${RUNS:-5}
FRAMES=${FRAMES:-1000}
OUTPUT=${OUTPUT:-frame.png}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

walls=()
for run in $(seq "$RUNS"); do
    rm -rf "$work/out" && mkdir "$work/out"
    /usr/bin/time -f "%e %U %S %M" -o "$work/time" \
        "$render" --date 2027-1-1 --frames "$FRAMES" -q -o "$work/out/$OUTPUT" "$@"
    read -r wall user sys peak <"$work/time"
    bytes=$(du -cb "$work"/out/* | tail -1 | cut -f1)
    printf 'run %d: %6.2f s wall, %6.2f s CPU, %d KiB peak, %d bytes, load %s\n' "$run" "$wall" \
        "$(echo "$user + $sys" | bc)" "$peak" "$bytes" "$(cut -d' ' -f1 /proc/loadavg)"
    walls+=("$wall")
done
sorted=$(printf '%s\n' "${walls[@]}" | sort -n)
median=$(echo "$sorted" | awk '{a[NR]=$1} END {print (NR % 2) ? a[(NR+1)/2] : (a[NR/2]+a[NR/2+1])/2}')
printf '%d frames: median %.2f s wall, from %.2f to %.2f s\n' "$FRAMES" "$median" \
    "$(echo "$sorted" | head -1)" "$(echo "$sorted" | tail -1)"
