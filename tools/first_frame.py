"""The moment a program's first frame reaches an X screen, read from the root window.

Shared by tools/measure_startup.sh and tools/measure_program.sh. Run on the
display to measure (DISPLAY), with python3-numpy. The first frame is taken to be
on the screen when a pixel of the Sun's yellow (FFFF00) shows in a small box
round where the Sun stood at an earlier start: a box, not a pixel, because the
window manager does not always place a window at the same pixel.

As a command:
  first_frame.py sun CMD...        starts CMD, waits 3 s, prints "x y": the middle
                                   of the largest yellow spot on the screen
  first_frame.py time X Y CMD...   starts CMD, prints the milliseconds until yellow
                                   shows round X,Y ("timeout" after 20 s)
"""
import ctypes
import subprocess
import sys
import time

import numpy as np

YELLOW = 0xFFFF00
TIMEOUT_S = 20
BOX_X, BOX_Y = 8, 40    # half-sides of the box polled round the Sun, pixels

_xlib = ctypes.CDLL("libX11.so.6")
_xlib.XOpenDisplay.restype = ctypes.c_void_p
_xlib.XOpenDisplay.argtypes = [ctypes.c_char_p]
_xlib.XDefaultRootWindow.restype = ctypes.c_ulong
_xlib.XDefaultRootWindow.argtypes = [ctypes.c_void_p]
_xlib.XDisplayWidth.argtypes = [ctypes.c_void_p, ctypes.c_int]
_xlib.XDisplayHeight.argtypes = [ctypes.c_void_p, ctypes.c_int]
_xlib.XGetImage.restype = ctypes.c_void_p
_xlib.XGetImage.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.c_int, ctypes.c_int,
                            ctypes.c_uint, ctypes.c_uint, ctypes.c_ulong, ctypes.c_int]
_xlib.XDestroyImage.argtypes = [ctypes.c_void_p]
_ALL_PLANES, _Z_PIXMAP = 0xFFFFFFFF, 2


class _XImage(ctypes.Structure):
    _fields_ = [("width", ctypes.c_int), ("height", ctypes.c_int), ("xoffset", ctypes.c_int),
                ("format", ctypes.c_int), ("data", ctypes.c_void_p), ("byte_order", ctypes.c_int),
                ("bitmap_unit", ctypes.c_int), ("bitmap_bit_order", ctypes.c_int),
                ("bitmap_pad", ctypes.c_int), ("depth", ctypes.c_int),
                ("bytes_per_line", ctypes.c_int), ("bits_per_pixel", ctypes.c_int)]


_dpy = _xlib.XOpenDisplay(None)
if not _dpy:
    sys.exit("cannot open the X display")
_root = _xlib.XDefaultRootWindow(_dpy)
WIDTH, HEIGHT = _xlib.XDisplayWidth(_dpy, 0), _xlib.XDisplayHeight(_dpy, 0)


def grab(x, y, w, h):
    """The root window's pixels in a rectangle (clipped to the screen), as RRGGBB integers."""
    x0, y0 = max(0, x), max(0, y)
    w, h = min(WIDTH, x + w) - x0, min(HEIGHT, y + h) - y0
    img = _xlib.XGetImage(_dpy, _root, x0, y0, w, h, _ALL_PLANES, _Z_PIXMAP)
    info = ctypes.cast(img, ctypes.POINTER(_XImage)).contents
    raw = ctypes.string_at(info.data, info.bytes_per_line * h)
    _xlib.XDestroyImage(img)
    return np.frombuffer(raw, dtype=np.uint32).reshape(h, -1)[:, :w] & 0xFFFFFF


def screen():
    return grab(0, 0, WIDTH, HEIGHT)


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
    """Milliseconds from starting cmd until yellow shows in the box round at; None on timeout."""
    x, y = at
    start = time.monotonic()
    proc = subprocess.Popen(cmd, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    elapsed = None
    while time.monotonic() - start < TIMEOUT_S:
        if (grab(x - BOX_X, y - BOX_Y, 2 * BOX_X + 1, 2 * BOX_Y + 1) == YELLOW).any():
            elapsed = (time.monotonic() - start) * 1000
            break
        time.sleep(0.001)
    stop(proc)
    return elapsed


def main(argv):
    if len(argv) >= 2 and argv[0] == "sun":
        print("%d %d" % sun_of(argv[1:]))
    elif len(argv) >= 4 and argv[0] == "time":
        elapsed = first_frame_ms(argv[3:], (int(argv[1]), int(argv[2])))
        print("%.0f" % elapsed if elapsed is not None else "timeout")
    else:
        sys.exit(__doc__)


if __name__ == "__main__":
    main(sys.argv[1:])
