#!/usr/bin/env bash
# Measures the real program from outside, under Xvfb (1920x1080) and openbox,
# driven by the GUI harness like a person would drive it:
#   - start-up: time from the start of the process to the first frame on screen
#     (the Sun's pixel turning yellow), several starts;
#   - CPU: the program's CPU time and the X server's during 10 s of simulation
#     at step STEP (default 1461) with every body checked, at the designed size
#     and maximised (ROUNDS windows of 10 s each, the median and every window
#     reported: a virtual machine's figures vary by a third from one window to
#     the next), and during 10 s with the simulation stopped;
#   - memory: the program's peak resident size (VmHWM) at the end.
# VIEW chooses the chart's view before the simulation, through the chart's
# context menu: "classic" (the default: nothing chosen), "follow" (right-click
# on Earth's marker, "Follow Earth") or "sky" (Positions > Sky).
# TRAILS=year turns on one-year trails (Trails > 1 year) after the view.
# Usage: [VIEW=classic|follow|sky] [TRAILS=off|year] [STEP=N] [ROUNDS=N] [STARTS=N]
#        tools/measure_program.sh KESTROVA [HARNESS_DIR] [SCREENSHOT_DIR]
# Exit code 77 when the harness or Xvfb is missing.
set -u
app=$(realpath "$1")
harness=${2:-$(cd "$(dirname "$0")/.." && pwd)/../shared/gui}
shots=${3:-}
if [ ! -f "$harness/gui.sh" ] || ! command -v Xvfb >/dev/null; then
    echo "GUI harness or Xvfb not available: skipped"
    exit 77
fi
# shellcheck source=/dev/null
. "$harness/gui.sh"
tools=$(cd "$(dirname "$0")" && pwd)
# shellcheck source=tools/cpu_windows.sh
. "$tools/cpu_windows.sh"

STARTS=${STARTS:-5}            # start-up measurements
SECONDS_MEASURED=${SECONDS_MEASURED:-10}   # one measuring window
ROUNDS=${ROUNDS:-3}                        # windows per size; the median is reported
STEP=${STEP:-1461}             # days per tick
VIEW=${VIEW:-classic}          # classic, follow or sky
TRAILS=${TRAILS:-off}          # off or year
BODIES=36
DEFAULT_CHECKED=" 0 1 2 3 4 5 6 7 23 "   # checked in a fresh window
PANEL=209                      # the panel's width, pixels
SUN_X=436 SUN_Y=389            # the Sun in the designed client area
TICKS_PER_SECOND=$(( 1000 / 20 ))
EARTH_COLOR=0000FF             # Earth's orbit and marker (orbit colour 2)
MENU_AT_X=40 MENU_AT_Y=40      # a right-click here hits no marker: the chart's own menu

shot() { [ -n "$shots" ] && mkdir -p "$shots" && gui_shot "$shots/$1.png" "${2:-$GUI_WID}"; return 0; }

# Prints the milliseconds from the start of CMD to its first frame on the
# screen, yellow round X,Y (tools/first_frame.py). Usage: first_frame_ms X Y CMD...
first_frame_ms() {
    env -u QT_SCALE_FACTOR QT_QPA_PLATFORM=xcb XDG_RUNTIME_DIR="$GUI_TMP/runtime" \
        "$GUI_PY" "$tools/first_frame.py" time "$@"
}

# Checks every body of the check list with the keyboard: the list takes the
# focus from the day field (Shift+Tab: it comes first in the tab order), Home
# makes the first item current, then Space on each unchecked item and Down.
# A resize reloads the catalogue with its default marks, so this runs again
# after maximising. Usage: check_all_bodies DX (how far the panel moved right)
check_all_bodies() {
    gui_click $(( 980 + ${1:-0} )) 515 || return 1
    local i keys=(shift+Tab Home)
    for (( i = 0; i < BODIES; i++ )); do
        case $DEFAULT_CHECKED in *" $i "*) ;; *) keys+=(space) ;; esac
        keys+=(Down)
    done
    GUI_KEY_DELAY=30 gui_key "${keys[@]}" Home
    sleep 0.3
}

# Prints "x y", the middle of the marker of colour RRGGBB on the chart: the
# orbit of that colour is a line one pixel wide, so the pixels whose four
# neighbours share the colour are the marker's filled disc. Only the marker
# of a body whose colour no other checked body shares is found this way.
# Usage: marker_at RRGGBB
marker_at() {
    gui_shot "$GUI_TMP/find.png"
    "$GUI_PY" - "$harness" "$GUI_TMP/find.png" "$1" <<'PY'
import sys
sys.path.insert(0, sys.argv[1])
import numpy as np, gui
m = gui.match(gui.read_png(sys.argv[2]), gui.parse_color(sys.argv[3]), 0)
inner = m[1:-1, 1:-1] & m[:-2, 1:-1] & m[2:, 1:-1] & m[1:-1, :-2] & m[1:-1, 2:]
ys, xs = np.nonzero(inner)
if len(xs) == 0:
    sys.exit("no marker of colour " + sys.argv[3])
print(int(np.rint(xs.mean())) + 1, int(np.rint(ys.mean())) + 1)
PY
}

# Chooses VIEW through the chart's context menu, with the keyboard in the open
# menu: "follow" right-clicks on Earth's marker, whose menu begins "Centre on
# Earth", "Follow Earth"; "sky" right-clicks where no marker is and takes the
# menu's last item, Positions, and its second choice, Sky. Runs with the
# default bodies checked, where Earth is the only blue one; checking more
# bodies or resizing keeps the view.
choose_view() {
    local at x y
    case $VIEW in
    classic) return 0 ;;
    follow)
        at=$(marker_at "$EARTH_COLOR") || return 1
        read -r x y <<<"$at"
        gui_click "$x" "$y" "$GUI_WID" 3
        sleep 0.5
        shot "$VIEW-menu" root
        gui_key Down Down Return
        sleep 0.5
        # A followed body stands in the chart's middle, where the Sun stood.
        at=$(marker_at "$EARTH_COLOR") || return 1
        read -r x y <<<"$at"
        if (( x < SUN_X - 2 || x > SUN_X + 2 || y < SUN_Y - 2 || y > SUN_Y + 2 )); then
            echo "Earth at $x,$y after \"Follow Earth\", not in the middle" >&2
            return 1
        fi ;;
    sky)
        gui_shot "$GUI_TMP/before.png"
        gui_click "$MENU_AT_X" "$MENU_AT_Y" "$GUI_WID" 3
        sleep 0.5
        # The menu ends with Positions, then the orbit-file entry.
        gui_key Up Up Right
        sleep 0.3
        shot "$VIEW-menu" root
        gui_key Down Return
        sleep 0.5
        # The sky model puts the markers elsewhere: the chart must change.
        if [ "$(gui_diff "$GUI_TMP/before.png" live)" = 0 ]; then
            echo "the chart did not change after Positions > Sky" >&2
            return 1
        fi ;;
    *) echo "VIEW is classic, follow or sky, not \"$VIEW\"" >&2; return 1 ;;
    esac
    gui_settle 5 >/dev/null
    shot "$VIEW-chosen"
}

# Turns on TRAILS through the chart's menu: its fifth entry, Trails, and the
# third choice there, 1 year.
choose_trails() {
    case $TRAILS in
    off) return 0 ;;
    year)
        gui_shot "$GUI_TMP/before.png"
        gui_click "$MENU_AT_X" "$MENU_AT_Y" "$GUI_WID" 3
        sleep 0.5
        gui_key Down Down Down Down Down Right
        sleep 0.3
        shot "trails-menu" root
        gui_key Down Down Return
        sleep 0.5 ;;
    *) echo "TRAILS is off or year, not \"$TRAILS\"" >&2; return 1 ;;
    esac
    gui_settle 5 >/dev/null
    shot "trails-chosen"
}

# Runs the simulation for ROUNDS windows of SECONDS_MEASURED seconds each; prints
# "median_program_percent median_xserver_percent ticks_per_second program_percents
# xserver_percents" (percent of one core; the last two fields list every window,
# comma-separated).
# Usage: simulate DX (DX: how far the panel moved right of its designed place)
simulate() {
    local dx=$1 year0 year1 t_start t_end percents rate
    year0=$(gui_field_text $(( 980 + dx )) 567)
    gui_click $(( 1024 + dx )) 634            # "Simulation"
    t_start=$(date +%s%N)
    sleep 0.5                                 # past the first ticks
    percents=$(cpu_windows | cpu_percents)
    gui_click $(( 1024 + dx )) 634            # "Stop"
    t_end=$(date +%s%N)
    sleep 0.3
    year1=$(gui_field_text $(( 980 + dx )) 567)
    # ticks over the whole run, approximately, from the years it went through
    rate=$(awk -v years=$(( year1 - year0 )) -v step="$STEP" -v ns=$(( t_end - t_start )) \
        'BEGIN { printf "%.0f", years * 365.2425 / step / (ns / 1e9) }')
    read -r median xmedian list xlist <<<"$percents"
    echo "$median $xmedian $rate $list $xlist"
}

gui_start_x 1920x1080x24 || exit 1
gui_start_wm || exit 1

# Where the Sun lands on the screen: the window opens centred, so one start tells.
gui_launch --timeout 60 "$app"
gui_wait_window '^Kestrova$' 20 || { echo "no window"; exit 1; }
gui_settle 5 >/dev/null
read -r cx cy _ _ <<<"$(gui_geom)"
gui_kill_app
gui_wait_exit 10 >/dev/null
sun_x=$(( cx + SUN_X )) sun_y=$(( cy + SUN_Y ))

starts=()
for (( n = 0; n < STARTS; n++ )); do
    starts+=("$(first_frame_ms "$sun_x" "$sun_y" "$app")")
done
sorted=$(printf '%s\n' "${starts[@]}" | sort -n)
median=$(sed -n "$(( (STARTS + 1) / 2 ))p" <<<"$sorted")
echo "start to first frame: median ${median} ms (each: ${starts[*]} ms)"

gui_launch --timeout 300 "$app"
gui_wait_window '^Kestrova$' 20 || { echo "no window"; exit 1; }
gui_settle 5 >/dev/null
choose_view || { echo "view $VIEW not chosen"; exit 1; }
choose_trails || { echo "trails $TRAILS not chosen"; exit 1; }
check_all_bodies 0 || exit 1
GUI_TYPE_DELAY=40 gui_type_field 980 595 "$STEP" >/dev/null || { echo "step field not set"; exit 1; }
shot designed-all-bodies

read -r cpu xcpu rate each xeach <<<"$(simulate 0)"
shot designed-after
echo "view $VIEW, trails $TRAILS, step $STEP"
echo "designed size (chart 872x778): program ${cpu} % of one core (each ${SECONDS_MEASURED} s: ${each}), X server ${xcpu} % (each: ${xeach}), ${rate} ticks/s (timer: $TICKS_PER_SECOND)"

# Nothing runs: the program and the X server should be idle.
read -r median xmedian _ _ <<<"$(ROUNDS=1 cpu_windows | cpu_percents)"
echo "stopped, ${SECONDS_MEASURED} s: program $median %, X server $xmedian %"

gui_maximise >/dev/null || { echo "could not maximise"; exit 1; }
gui_settle 5 >/dev/null
read -r _ _ w h <<<"$(gui_geom)"
check_all_bodies $(( w - 1081 )) || exit 1
shot maximised-all-bodies
read -r cpu xcpu rate each xeach <<<"$(simulate $(( w - 1081 )))"
shot maximised-after
echo "maximised ($w x $h, chart $(( w - PANEL ))x$h): program ${cpu} % of one core (each: ${each}), X server ${xcpu} % (each: ${xeach}), ${rate} ticks/s"

peak=$(awk '/VmHWM/ { print $2 }' "/proc/$GUI_APP_CHILD/status")
echo "peak resident memory: $(( peak / 1024 )) MiB ($peak kB)"
gui_key_to "$GUI_WID" Escape
gui_wait_exit 10 >/dev/null
gui_cleanup
