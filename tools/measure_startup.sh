#!/usr/bin/env bash
# Start-up of the real program against a bare Qt Widgets window of the same size
# showing a black chart (tools/bare_window.cpp), under Xvfb (1920x1080) and
# openbox: the time from the start of the process to its first frame on the
# screen, i.e. to the moment the Sun's pixel turns yellow on the root window.
# The two are started alternately, STARTS times each (the first of a pair
# alternating too), so that a busy machine weighs on both alike; the medians
# and their ratio are printed, then every start. The screen is read by
# tools/first_frame.py.
# Usage: [STARTS=N] tools/measure_startup.sh KESTROVA BARE_WINDOW
# Exit code 77 when Xvfb, openbox or numpy is missing.
set -eu
kestrova=$(realpath "$1")
bare=$(realpath "$2")
STARTS=${STARTS:-9}
PY=${PY:-/usr/bin/python3}   # the system python, with python3-numpy
if ! command -v Xvfb >/dev/null || ! command -v openbox >/dev/null ||
   ! "$PY" -c "import numpy" 2>/dev/null; then
    echo "Xvfb, openbox or python3-numpy not available: skipped"
    exit 77
fi

. "$(dirname "$0")/x_session.sh"
x_session_start
mkdir -m 700 "$work/runtime"

env -u QT_SCALE_FACTOR QT_QPA_PLATFORM=xcb XDG_RUNTIME_DIR="$work/runtime" \
    "$PY" - "$(cd "$(dirname "$0")" && pwd)" "$STARTS" "$kestrova" "$bare" <<'PY'
import statistics, sys
sys.path.insert(0, sys.argv[1])
from first_frame import first_frame_ms, sun_of

starts, programs = int(sys.argv[2]), {"kestrova": sys.argv[3], "bare window": sys.argv[4]}
suns = {name: sun_of([path]) for name, path in programs.items()}
times = {name: [] for name in programs}
names = list(programs)
for i in range(starts):
    for name in (names if i % 2 == 0 else names[::-1]):
        elapsed = first_frame_ms([programs[name]], suns[name])
        if elapsed is None:
            sys.exit("no first frame within 20 s from " + programs[name])
        times[name].append(elapsed)
medians = {name: statistics.median(t) for name, t in times.items()}
print("first frame on screen, median of %d starts:" % starts)
for name in names:
    print("  %-12s %6.0f ms   (%s)" % (name, medians[name],
                                      " ".join("%.0f" % t for t in times[name])))
print("  ratio        %6.2f" % (medians["kestrova"] / medians["bare window"]))
PY
