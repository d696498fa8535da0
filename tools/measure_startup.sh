#!/usr/bin/env bash
# Start-up of the real program against a bare Qt Widgets window of the same size
# showing a black chart (tools/bare_window.cpp), under Xvfb (1920x1080) and
# openbox: the time from the start of the process to its first frame on the
# screen, i.e. to the moment the Sun's pixel turns yellow on the root window.
# The two are started alternately, STARTS times each (the first of a pair
# alternating too), so that a busy machine weighs on both alike; the medians
# and their ratio are printed, then every start.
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

work=$(mktemp -d)
xvfb_pid= wm_pid=
cleanup() {
    [ -n "$wm_pid" ] && kill "$wm_pid" 2>/dev/null
    [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null
    rm -rf "$work"
}
trap cleanup EXIT

Xvfb -displayfd 3 -screen 0 1920x1080x24 -dpi 96 -nolisten tcp -noreset 3>"$work/display" \
    >"$work/xvfb.log" 2>&1 &
xvfb_pid=$!
for _ in $(seq 500); do [ -s "$work/display" ] && break; sleep 0.02; done
export DISPLAY=":$(head -n1 "$work/display")"
openbox >"$work/openbox.log" 2>&1 &
wm_pid=$!
sleep 1
mkdir -m 700 "$work/runtime"

env -u QT_SCALE_FACTOR QT_QPA_PLATFORM=xcb XDG_RUNTIME_DIR="$work/runtime" \
    "$PY" - "$STARTS" "$kestrova" "$bare" <<'PY'
import ctypes, statistics, subprocess, sys, time
import numpy as np

starts, programs = int(sys.argv[1]), {"kestrova": sys.argv[2], "bare window": sys.argv[3]}
YELLOW = 0xFFFF00
TIMEOUT_S = 20

xlib = ctypes.CDLL("libX11.so.6")
xlib.XOpenDisplay.restype = ctypes.c_void_p
xlib.XOpenDisplay.argtypes = [ctypes.c_char_p]
xlib.XDefaultRootWindow.restype = ctypes.c_ulong
xlib.XDefaultRootWindow.argtypes = [ctypes.c_void_p]
xlib.XGetImage.restype = ctypes.c_void_p
xlib.XGetImage.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.c_int, ctypes.c_int,
                           ctypes.c_uint, ctypes.c_uint, ctypes.c_ulong, ctypes.c_int]
xlib.XGetPixel.restype = ctypes.c_ulong
xlib.XGetPixel.argtypes = [ctypes.c_void_p, ctypes.c_int, ctypes.c_int]
xlib.XDestroyImage.argtypes = [ctypes.c_void_p]
dpy = xlib.XOpenDisplay(None)
root = xlib.XDefaultRootWindow(dpy)
ALL_PLANES, Z_PIXMAP = 0xFFFFFFFF, 2
WIDTH, HEIGHT = 1920, 1080

def pixel(x, y):
    img = xlib.XGetImage(dpy, root, x, y, 1, 1, ALL_PLANES, Z_PIXMAP)
    value = xlib.XGetPixel(img, 0, 0) & 0xFFFFFF
    xlib.XDestroyImage(img)
    return value

class XImage(ctypes.Structure):
    _fields_ = [("width", ctypes.c_int), ("height", ctypes.c_int), ("xoffset", ctypes.c_int),
                ("format", ctypes.c_int), ("data", ctypes.c_void_p), ("byte_order", ctypes.c_int),
                ("bitmap_unit", ctypes.c_int), ("bitmap_bit_order", ctypes.c_int),
                ("bitmap_pad", ctypes.c_int), ("depth", ctypes.c_int),
                ("bytes_per_line", ctypes.c_int), ("bits_per_pixel", ctypes.c_int)]

def screen():
    img = xlib.XGetImage(dpy, root, 0, 0, WIDTH, HEIGHT, ALL_PLANES, Z_PIXMAP)
    info = ctypes.cast(img, ctypes.POINTER(XImage)).contents
    raw = ctypes.string_at(info.data, info.bytes_per_line * HEIGHT)
    xlib.XDestroyImage(img)
    rows = np.frombuffer(raw, dtype=np.uint32).reshape(HEIGHT, -1)[:, :WIDTH]
    return rows & 0xFFFFFF

def stop(proc):
    proc.terminate()
    proc.wait(10)
    time.sleep(0.3)   # the window gone before the next start

def sun_of(cmd):
    """Where the program's Sun lands on the screen: one start, the yellow pixels' middle."""
    proc = subprocess.Popen(cmd, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    time.sleep(3)
    yellow = (screen() == YELLOW).astype(np.int32)
    stop(proc)
    if not yellow.any():
        sys.exit("no yellow Sun on the screen from " + cmd[0])
    # The Sun's disc is the largest yellow spot (a comet's marker may be yellow
    # too): the yellow pixel with the most yellow pixels in its 5 x 5 square.
    padded = np.pad(yellow, 2)
    around = sum(padded[2 + dy:2 + dy + HEIGHT, 2 + dx:2 + dx + WIDTH]
                 for dy in range(-2, 3) for dx in range(-2, 3)) * yellow
    y, x = np.unravel_index(np.argmax(around), around.shape)
    return int(x), int(y)

def first_frame_ms(cmd, at):
    start = time.monotonic()
    proc = subprocess.Popen(cmd, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    elapsed = None
    while time.monotonic() - start < TIMEOUT_S:
        if pixel(*at) == YELLOW:
            elapsed = (time.monotonic() - start) * 1000
            break
        time.sleep(0.001)
    stop(proc)
    if elapsed is None:
        sys.exit("no first frame within %d s from %s" % (TIMEOUT_S, cmd[0]))
    return elapsed

suns = {name: sun_of([path]) for name, path in programs.items()}
times = {name: [] for name in programs}
names = list(programs)
for i in range(starts):
    for name in (names if i % 2 == 0 else names[::-1]):
        times[name].append(first_frame_ms([programs[name]], suns[name]))
medians = {name: statistics.median(t) for name, t in times.items()}
print("first frame on screen, median of %d starts:" % starts)
for name in names:
    print("  %-12s %6.0f ms   (%s)" % (name, medians[name],
                                      " ".join("%.0f" % t for t in times[name])))
print("  ratio        %6.2f" % (medians["kestrova"] / medians["bare window"]))
PY
