#pragma once
// Trails: the path each drawn body took over the days before the shown day,
// drawn in the frame the chart is looked at, and the sight lines from a
// followed body.
//
// A trail runs through the places the body's marker stood on those days
// (ShownMarkerPlace, in the scene's positions model and distance scale), one
// each whole day back from the shown day, and more between two of them where
// the path bends so much at the chart's scale that a straight segment would show
// a corner; a place within a pixel of the trail's last vertex is passed over. Sun-centred, those places are the trail. While a body is followed,
// each place is taken relative to where the followed body stood on that day and
// put where the followed body stands now, so the trail is the path as seen from
// it (Mars' loops from a followed Earth); the Sun then has a trail too.
//
// Older parts are fainter: the days are cut into kTrailBuckets equal parts of
// the span, counted from day number 0 so that they stay put while the days go
// by, and each two parts back from the shown day's take one shade nearer the
// black background (TrailShade), kTrailShades in all, so the few colours stay
// exact in a GIF's table. A trail reaches back to the start of the part that
// lies a whole span before the shown day's: a span of days and at most an
// eighth more. While the shown day stays in its part and walks forward, a trail
// only grows at its newest end; a frame can then draw just what is new.
//
// The segments of all trails are drawn in the order of the whole day their later
// end falls in, then trail by trail, then oldest first: what a later day adds is
// drawn over what was there, as it is in a frame drawn whole.
#include <cstddef>
#include <cstdint>
#include <deque>
#include <optional>
#include <vector>

#include "core/color.h"
#include "core/pixels.h"
#include "core/projection.h"
#include "core/scene.h"
#include "core/shown_position.h"

// Shades of a trail, the newest first, and the parts of a span that take them.
inline constexpr int kTrailShades = 4;
inline constexpr int kTrailBuckets = 8;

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

// One straight piece of a trail, device pixels of the chart, drawn from From to
// To (To itself left out, as LineTo draws) in its shade's colour.
struct TrailSegment {
    PixelPoint From;
    PixelPoint To;
    ColorValue Color = kBlack;
    friend bool operator==(const TrailSegment&, const TrailSegment&) = default;
};

// A sight line, from the followed body's marker to another drawn body's, drawn
// in its faintest shade.
struct SightLine {
    PixelPoint From;
    PixelPoint To;
    ColorValue Color = kBlack;
    friend bool operator==(const SightLine&, const SightLine&) = default;
};

// What the trails of a scene draw, device pixels of the chart (before any move
// into a larger frame).
struct TrailFigure {
    // Every trail's segments in drawing order (see above): Sun-centred the drawn
    // bodies' trails, while a body is followed the Sun's and the other drawn
    // bodies'. Segments of no length are left out.
    std::vector<TrailSegment> Segments;
    std::vector<SightLine> Sights;   // the drawn bodies' but the followed one's
    // False when the figure is the one given last with segments added at the end
    // (none for the same scene again) and nothing else changed: Segments[Kept…]
    // are the new ones.
    bool Whole = true;
    std::size_t Kept = 0;
};

// Works out the trails of scenes shown one after another, keeping the places
// already found: a tick that moves the day by whole days finds only the new
// days' places. Everything else the places depend on (size, scale, positions
// model, distance scale, pixel ratio, the bodies and their elements) starts it
// afresh; a pan or a followed body's move does not, as places are kept
// Sun-centred and moved.
class TrailSampler {
public:
    // The trails and sight lines of the scene on its day; empty without trails
    // (HasTrails). Valid until the next call.
    const TrailFigure& Figure(const Scene& scene);

    // The marker place (ShownMarkerPlace) of a drawn or followed body of the
    // scene last given to Figure, on its day (dayNumber), when it was found for
    // the trails and the scene's own follows from it exactly: the places are
    // found with the Sun in the middle of the chart, and the scene's (panned, or
    // a followed body's) is the same offset from its Sun's pixel for every
    // placement but an empty-focus body's on the linear scale (MovedMarkerPoint).
    // Nothing otherwise.
    std::optional<MarkerPlace> ShownPlace(std::size_t index, double dayNumber) const;

private:
    struct Sample {
        double Day = 0;
        PixelPoint At;   // Sun-centred (no offset), device pixels
    };
    struct Path {
        std::deque<Sample> Samples;   // ascending days
        double GridDay = 0;           // a whole-day sample of the grid they keep
        double ShownDay = 0;          // the day Shown was found for
        std::optional<MarkerPlace> Shown;
        bool Used = false;
    };
    // Whose trail a list of segments is: a drawn body's (its catalogue index), or
    // the Sun's.
    static constexpr std::size_t kSun = static_cast<std::size_t>(-1);
    // What the last figure was drawn for, to tell whether the next one only grows.
    struct Drawn {
        bool Valid = false;
        double Day = 0;
        double First = 0;
        int Days = 0;
        double Bucket = 0;
        std::vector<std::size_t> Owners;
        std::optional<std::size_t> Followed;
        PixelPoint Anchor;
        PixelPoint Shift;
    };

    // Starts afresh when the scene's places differ from those kept; true then.
    bool Key(const Scene& scene);
    // Brings a body's places to the days from first to last (whole days apart).
    void Bring(std::size_t index, double first, double last);
    // The Sun-centred marker place of a body on a day.
    PixelPoint Place(std::size_t index, double day);
    // Appends to out the places between a and b (exclusive) that keep the
    // polyline within a pixel of the path, in ascending days.
    void Refine(std::size_t index, const Sample& a, const Sample& b, int depth,
                std::vector<Sample>& out);
    // Adds to pending_ the segments of a trail whose later end lies after day
    // `after`, each with the whole day it falls in.
    void AddSegments(std::size_t owner, double after);
    // Appends pending_ to the figure's segments in drawing order.
    void PlacePending();

    struct Pending {
        TrailSegment Segment;
        std::int64_t DayIndex = 0;
    };

    Scene reference_;                        // the scene's places: no offset, no day of its own
    std::optional<Projection> projection_;   // reference_'s
    std::vector<Path> paths_;                // by catalogue index
    std::vector<Sample> scratch_;
    std::vector<Sample> grid_;
    std::vector<Pending> pending_;
    std::vector<std::size_t> counts_;
    Drawn drawn_;
    // The figure's frame and shades, for AddSegments.
    double first_ = 0;
    double last_ = 0;
    double bucket_ = 0;
    double bucketDays_ = 1;
    std::optional<std::size_t> followed_;
    PixelPoint anchor_;
    PixelPoint shift_;
    PixelPoint referenceSun_;
    PixelPoint sceneSun_;                    // the Sun's pixel of the last scene
    std::vector<ColorValue> colors_;         // by catalogue index
    // Each trail's last vertex, by catalogue index, the Sun's last.
    std::vector<std::optional<PixelPoint>> vertices_;
    TrailFigure figure_;
    bool shownValid_ = false;   // the last scene has trails: its places were found
};
