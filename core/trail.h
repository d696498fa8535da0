#pragma once
// Trails: the path each drawn body took over the days before the shown day,
// drawn in the frame the chart is looked at, and the sight lines from a
// followed body.
//
// A trail runs through the places the body's marker stood on those days
// (ShownMarkerPlace, in the scene's positions model and distance scale), one
// each whole day back from the shown day, and more between two of them where
// the path bends so much at the chart's scale that a straight segment would show
// a corner. Sun-centred, those places are the trail. While a body is followed,
// each place is taken relative to where the followed body stood on that day and
// put where the followed body stands now, so the trail is the path as seen from
// it (Mars' loops from a followed Earth); the Sun then has a trail too.
//
// Older parts are fainter: the span is cut into kTrailShades equal parts, the
// newest drawn in the body's colour and each older one a step nearer the black
// background (TrailShade), so the few colours stay exact in a GIF's table.
#include <cstddef>
#include <cstdint>
#include <deque>
#include <optional>
#include <vector>

#include "core/color.h"
#include "core/pixels.h"
#include "core/projection.h"
#include "core/scene.h"

// Shades of a trail, the newest first.
inline constexpr int kTrailShades = 4;

// The colour of a trail's shade: each channel times (kTrailShades − shade) /
// kTrailShades, rounded down; shade 0 is the colour itself.
constexpr ColorValue TrailShade(ColorValue color, int shade)
{
    const unsigned keep = static_cast<unsigned>(kTrailShades - shade);
    const auto part = [keep](unsigned channel) { return channel * keep / kTrailShades; };
    return RgbColor(part(color & 0xFFu), part((color >> 8) & 0xFFu), part((color >> 16) & 0xFFu));
}

// The colour of the Sun's trail (the Sun's disc colour).
inline constexpr ColorValue kSunTrailColor = kYellow;

// True when the scene draws trails or sight lines: trail days above 0, or sight
// lines while a body is followed.
bool HasTrails(const Scene& scene);

// A stretch of a trail in one shade: a polyline of device pixels, oldest first.
struct TrailRun {
    int Shade = 0;
    std::vector<PixelPoint> Points;
};

// One body's trail (or the Sun's), its runs oldest first; a run begins where
// the one before ended.
struct TrailLine {
    ColorValue Color = kBlack;   // shade 0
    std::vector<TrailRun> Runs;
};

// A sight line, from the followed body's marker to another drawn body's.
struct SightLine {
    PixelPoint From;
    PixelPoint To;
    ColorValue Color = kBlack;   // drawn in its faintest shade
};

// What the trails of a scene draw, device pixels of the chart (before any move
// into a larger frame).
struct TrailFigure {
    std::vector<TrailLine> Trails;   // the Sun's first while a body is followed,
                                     // then the drawn bodies' in the scene's order
    std::vector<SightLine> Sights;   // the drawn bodies' but the followed one's
};

// Works out the trails of scenes shown one after another, keeping the places
// already found: a tick that moves the day by whole days finds only the new
// days' places. Everything else the places depend on (size, scale, positions
// model, distance scale, pixel ratio, the bodies) starts it afresh; a pan or a
// followed body's move does not, as places are kept Sun-centred and moved.
class TrailSampler {
public:
    // The trails and sight lines of the scene on its day; empty without trails
    // (HasTrails). Valid until the next call.
    const TrailFigure& Figure(const Scene& scene);

private:
    struct Sample {
        double Day = 0;
        PixelPoint At;   // Sun-centred (no offset), device pixels
    };
    struct Path {
        std::deque<Sample> Samples;   // ascending days
        double GridDay = 0;           // a whole-day sample of the grid they keep
        bool Used = false;
    };

    // Starts afresh when the scene's places differ from those kept.
    void Key(const Scene& scene);
    // Brings a body's places to the days from first to last (whole days apart).
    void Bring(std::size_t index, double first, double last);
    // The Sun-centred marker place of a body on a day.
    PixelPoint Place(std::size_t index, double day);
    // Appends to out the places between a and b (exclusive) that keep the
    // polyline within a pixel of the path, in ascending days.
    void Refine(std::size_t index, const Sample& a, const Sample& b, int depth,
                std::vector<Sample>& out);
    // Adds the runs of a trail through points of the given days.
    void AddRun(TrailLine& line, PixelPoint at, double day, double shownDay, int days);

    Scene reference_;                // the scene's places: no offset, no day of its own
    std::optional<Projection> projection_;   // reference_'s
    std::vector<Path> paths_;        // by catalogue index
    std::vector<Sample> scratch_;
    TrailFigure figure_;
};
