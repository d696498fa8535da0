#pragma once
// The scene: everything a chart is drawn from. The window, kestrova-render, the
// benchmarks and the tests build one and hand it to the drawing; nothing else
// travels between them.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "core/catalogue.h"
#include "core/label_layout.h"
#include "core/placement.h"
#include "ephemeris/added_elements.h"

// Pixels per AU at start and after a reset.
inline constexpr double kStartScale = 60;
// Pixels per AU at most; a larger scale is held here.
inline constexpr double kMaximumScale = 500;

// Where the bodies are placed: by the catalogue's own flat orbits (the classic
// chart), or true to the sky (ephemeris/sky.h), projected on the ecliptic.
enum class PositionsModel { Catalogue, Sky };

// How the chart is looked at. The classic chart is the default: the Sun in the
// middle of the chart.
struct ChartView {
    // How far the Sun is drawn from the middle of the chart, pixels (x to the
    // right, y downwards): a pan. Chart pixels, the window's and the mouse's, at
    // any pixel ratio: Geometry multiplies the Sun's place by the ratio.
    PixelPoint SunOffset;
    // The positions model of the orbits and markers; in the sky model the orbit
    // layer depends on the day as well.
    PositionsModel Positions = PositionsModel::Catalogue;
    // The body kept on the chart's middle pixel while the day changes (its
    // catalogue index), or none; FollowBody sets the offset for each day.
    std::optional<std::size_t> Followed;
    // How distances from the Sun are drawn, and where the labels go.
    DistanceScale Distance = DistanceScale::Linear;
    LabelLayout Labels = LabelLayout::AsPlaced;
    // Device pixels per chart pixel: above 1 the chart is drawn at the device's
    // resolution, every length times the ratio, lines one device pixel wide.
    double PixelRatio = 1;
    friend bool operator==(const ChartView&, const ChartView&) = default;
};

// Trails and sight lines (core/trail.h): what the chart draws of the days
// before the shown one. They leave the orbit layer as it is.
// Days a trail may span at most: a century.
inline constexpr int kMaxTrailDays = 36525;

struct TrailOptions {
    // Days before the shown day whose path each drawn body's trail shows; 0: no
    // trails. Whole days, at most kMaxTrailDays.
    int Days = 0;
    // While a body is followed, a faint line from it to each drawn body.
    bool SightLines = false;
    friend bool operator==(const TrailOptions&, const TrailOptions&) = default;
};

struct Scene {
    std::vector<std::string> Names;   // catalogue names, in catalogue order
    std::vector<BodyRecord> Bodies;   // catalogue records, same order; Color is the
                                      // orbit colour, OrbitColors[index mod 15]
    std::vector<std::size_t> Drawn;   // catalogue indexes of the drawn bodies, ascending;
                                      // each has a name and a record
    // The elements of the bodies added from orbit files (core/added_body.h), by
    // catalogue index: the sky model places such a body from these, and no
    // other scene sees them. An index without an entry, or an empty one, is a
    // catalogue body, which the sky model knows by its name.
    std::vector<SharedAddedElements> Added;
    double DayNumber = 0;             // the shown day (day number)
    double Scale = kStartScale;       // chart pixels per AU
    int Width = 0;                    // the chart, chart pixels
    int Height = 0;
    bool Belts = true;                // the four belt rings
    ChartView View;
    // Where the keep-clear labels stood in the frame before, by catalogue index
    // (a spot not shown, or no entry: none). Each label keeps its spot there
    // while it is free (KeepLabelsClear), so that a simulation's labels keep
    // still; the window sets it after each frame from the frame's own spots
    // (ChartPipeline::Spots, LabelSpotsByIndex).
    std::vector<LabelSpot> LabelsBefore;
    // Trails and sight lines; none by default, and none change the orbit layer
    // (SameLayer leaves them out).
    TrailOptions Trail;

    // Where the Sun is and how many device pixels one AU takes: the geometry of
    // the scene's Projection (core/projection.h), which says how it is found.
    ChartGeometry Geometry() const;

    // The chart's size in device pixels: width and height times the pixel ratio,
    // rounded up so that the device pixels cover the whole chart (DeviceSize).
    int DeviceWidth() const;
    int DeviceHeight() const;
};

// The elements of an added body of the scene, or nullptr for a catalogue body.
const AddedElements* AddedElementsOf(const Scene& scene, std::size_t index);

// The drawn bodies of a list of checked bodies whose element 0 holds the count
// (CollectSelectedBodies makes one).
//
// Given:  selected   the count, then catalogue indexes
//         bodyCount  how many bodies the catalogue has
// Returns the indexes in the list's order, leaving out those without a body.
//
// Notes:
//  1. The count is bounded by the list's length; a count of 0 or less, or an
//     empty list, gives no bodies.
std::vector<std::size_t> DrawnBodies(const std::vector<std::int32_t>& selected,
                                     std::size_t bodyCount);

// A scene of a loaded catalogue: its names and records (each with its orbit
// colour, OrbitColors[index mod 15]), its default check marks drawn, the start
// scale, belts shown, no size yet and the classic view.
Scene CatalogueScene(LoadedCatalogue catalogue);

// Draws the bodies whose check mark is set (one per catalogue body; a shorter
// list leaves the rest undrawn).
void DrawChecked(Scene& scene, const std::vector<bool>& checked);

// True when the scene in the sky positions model, moved to another day, has
// another orbit layer: a drawn body's orbit day (SkyOrbitDay) changes, or the
// sky model stops or starts placing it. Always false in the catalogue model.
bool SkyOrbitsMove(const Scene& scene, double dayNumber);

// True when two scenes have the same orbit layer, and the same markers and
// labels in the same colours: they differ at most in the day, and in the sky
// positions model only within the days its drawn orbits stay (SkyOrbitsMove).
bool SameLayer(const Scene& a, const Scene& b);

// SameLayer of two scenes as if a had b's Sun offset: what a view that moves by
// whole pixels (a followed body) compares with the layer or frame it keeps.
bool SameLayerBesidesOffset(const Scene& a, const Scene& b);

// The marker point of a catalogue body in the scene, on the scene's day, as the
// scene's view draws it, device pixels.
PixelPoint SceneMarkerPoint(const Scene& scene, std::size_t index);

// The Sun offset that puts a body's marker on the chart's middle pixel
// (Width / 2, Height / 2), the rest of the scene as it is.
//
// Given:  scene  the scene (its size, scale, day and distance scale)
//         index  the body's catalogue index; it has a name and a record
// Returns the offset, chart pixels (as SunOffset).
//
// Notes:
//  1. The offset is found from the Sun-centred chart and then corrected by what
//     is still missing, at most a few times: an empty-focus marker is reflected
//     through a point halved in integers, so its place may move by a pixel with
//     the offset. Where no offset reaches the middle exactly, the last one found
//     is given.
//  2. At a pixel ratio above 1 the middle pixel is the device pixel the Sun takes
//     without an offset, and what is missing is taken back to chart pixels (ties
//     to even): the offset moves the Sun by whole chart pixels, so the marker
//     comes within half a chart pixel of the middle.
PixelPoint CentringOffset(const Scene& scene, std::size_t index);

// Keeps the followed body, if any, on the chart's middle pixel: sets the view's
// offset to its CentringOffset. Returns true when the offset changed.
bool FollowBody(Scene& scene);

// The Sun offset that keeps the point at the chart's middle in place when the
// scale changes from one value to another: the offset times the ratio of the
// scales (on either distance scale every drawn distance is proportional to the
// scale), ties to even.
PixelPoint ZoomedOffset(PixelPoint offset, double fromScale, double toScale);
