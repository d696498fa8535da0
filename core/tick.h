#pragma once
// One simulation tick: the date walked by the tick's step, and the scene moved
// to the new day (its day number, the followed body, whether the orbit layer
// moves). The window, kestrova-render, the benchmarks and the tests all advance
// a scene through here.
#include "core/scene.h"

// A date as the date fields hold it: each part taken arithmetically, as
// StepDate and JulianDay take them.
struct FieldDate {
    int Day = 0;
    int Month = 0;
    int Year = 0;   // astronomical year (0 is 1 BC)
    friend bool operator==(const FieldDate&, const FieldDate&) = default;
};

// What a tick changed besides the markers.
struct TickChange {
    // False when the step would walk the date out of the range the calendar can
    // count (WalkDate): the date and the scene are then left as they were.
    bool Walked = true;
    // In the sky positions model a drawn orbit moved with the day
    // (SkyOrbitsMove): the orbit layer is drawn afresh.
    bool OrbitsMoved = false;
    // The followed body moved the chart under it (FollowBody): the Sun offset
    // changed.
    bool ViewMoved = false;
};

// Moves a scene to a day: the day number, then the followed body back to the
// middle pixel.
//
// Given and returned: scene      what is shown
// Given:              dayNumber  the new day (day number, JulianDay)
// Returns what changed; Walked is true.
TickChange MoveToDay(Scene& scene, double dayNumber);

// One simulation tick: the date walked by step days (WalkDate), the scene moved
// to the new date's day number (MoveToDay).
//
// Given and returned: scene  what is shown
//                     date   the shown date
// Given:              step   days of the tick, negative backwards, within
//                            ±kStepLimit (core/simulation_date.h)
// Returns what changed.
//
// Notes:
//  1. At the calendar's edges the walk is taken as far as it goes: a date whose
//     walk would need a day or a carried year beyond the int range is not
//     moved (Walked false), and every other walk is taken whole.
TickChange Tick(Scene& scene, FieldDate& date, int step);
