// One simulation tick.
#include "core/tick.h"

#include "core/calendar.h"

TickChange MoveToDay(Scene& scene, double dayNumber)
{
    TickChange change;
    // Whether the orbits move is read against the day the layer was drawn for,
    // before the scene takes the new day.
    change.OrbitsMoved = SkyOrbitsMove(scene, dayNumber);
    scene.DayNumber = dayNumber;
    change.ViewMoved = FollowBody(scene);
    return change;
}

TickChange Tick(Scene& scene, FieldDate& date, int step)
{
    if (!WalkDate(date.Day, date.Month, date.Year, step)) {
        TickChange none;
        none.Walked = false;
        return none;
    }
    return MoveToDay(scene, JulianDay(date.Year, date.Month, date.Day));
}
