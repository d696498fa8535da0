#pragma once
// The marker pass: the spots of a scene's markers and labels (where each marker
// and label goes, how it is filled, which label moved or was left out, the
// leader lines) worked out in one place, and drawn from there by every kind of
// output: frames, PNG and GIF files, SVG and PDF files, the mender's boxes and
// the labels that keep clear. Device pixels throughout, y downwards.
#include <QString>
#include <cstddef>
#include <vector>

#include "chart/chart_canvas.h"
#include "core/pixels.h"
#include "core/placement.h"
#include "core/projection.h"
#include "core/scene.h"
#include "core/shown_position.h"

// Box of a body's marker round its marker point (device pixels), as Ellipse
// takes it: 7 chart pixels across for a planet, 8 for the other bodies, each
// length times the ratio (DeviceLength).
Rect MarkerBox(Placement placement, PixelPoint at, DeviceRatio ratio);

// Top-left corner of a body's label for its marker point (device pixels): 6
// chart pixels left of and 4 below it, times the ratio.
PixelPoint LabelCorner(PixelPoint at, DeviceRatio ratio);

// The box of the dotted ring of an error estimate of `radius` device pixels
// about a marker point (radius > 0), the box excluding its right column and
// bottom row as Ellipse takes it; empty for radius 0.
Rect ErrorRingBox(PixelPoint at, int radius);

// How a marker is drawn: a disc filled with the body's colour, or a ring of that
// colour, hollow, for a body the sky model could not place.
enum class MarkerFill { Solid, Hollow };

// A drawn body's marker and label on one day.
struct MarkerSpot {
    std::size_t Index = 0;                 // catalogue index
    Placement Where = Placement::Planet;   // how the body is placed: its marker's size
    PixelPoint At;                         // the marker point
    MarkerFill Fill = MarkerFill::Solid;
    int ErrorRadius = 0;                   // MarkerPlace::ErrorRadius: above 0 a dotted
                                           // ring of that radius is drawn round At
    Rect Marker;                           // the marker's box, as Ellipse takes it
    bool Shown = true;                     // false: the label is left out
    bool Moved = false;                    // the label left its classic place: a
                                           // leader line runs from At to LeaderEnd
    LabelSpot Shift;                       // with labels that keep clear, the label's
                                           // shift from its classic place, as laid out
    PixelPoint Corner;                     // the label's top-left corner, as TextOut takes it
    Rect Label;                            // the label's box at Corner: with labels that
                                           // keep clear the pixels its glyphs cover (what
                                           // the layout keeps apart), else its text's box
    PixelPoint LeaderEnd;                  // the pixel of Label nearest to At
    Rect Cover;                            // every pixel the marker, its error ring and
                                           // its label (at Corner, in the frame's font)
                                           // may change
};

// The drawn bodies of a scene with their labels measured, and their spots.
class MarkerPass {
public:
    // The drawn bodies of the scene, in the order of scene.Drawn, each label
    // measured in the frame's font (SetFrameFont) at the scene's pixel ratio by
    // the bitmap canvas: the box of its text, and for labels that keep clear the
    // pixels its glyphs actually cover, so that every output kind shares one
    // layout. The measures are kept per text and ratio, as the same few labels
    // come on every frame.
    explicit MarkerPass(const Scene& scene);
    // A pass of no bodies.
    MarkerPass() = default;

    std::size_t Size() const { return bodies_.size(); }
    // The label text of the k-th drawn body.
    const QString& Text(std::size_t k) const { return bodies_[k].Text; }

    // The spot of the k-th drawn body on the scene's day, its label at its
    // classic place.
    //
    // Given:  scene       the scene the pass was made of, on any day
    //         projection  the scene's projection
    //         origin      where the chart's top-left device pixel lies in the frame:
    //                     the marker point is placed on the chart, then moved by it
    MarkerSpot Spot(std::size_t k, const Scene& scene, const Projection& projection,
                    PixelPoint origin) const;
    // The same from the body's marker place on the scene's day, found already
    // (ShownMarkerPlace of the scene, the pass's k-th drawn body).
    MarkerSpot Spot(std::size_t k, const MarkerPlace& place, PixelPoint origin) const;
    // The catalogue index of the k-th drawn body.
    std::size_t IndexOf(std::size_t k) const { return bodies_[k].Index; }

    // The spots of every drawn body on the scene's day, in the order of
    // scene.Drawn, the labels laid out as the scene's view asks: each at its
    // classic place, or kept clear (KeepLabelsClear) within the chart.
    std::vector<MarkerSpot> Spots(const Scene& scene) const;

private:
    struct Body {
        std::size_t Index = 0;
        Placement Where = Placement::Planet;
        QString Text;
        Rect Cell;   // what TextOut may change with its corner at (0, 0)
        Rect Box;    // the label's box with its corner at (0, 0), as MarkerSpot::Label
    };
    double pixelRatio_ = 1;
    std::vector<Body> bodies_;
};

// Draws one spot as the classic chart draws each body: its error ring if it has
// one (dotted, in the colour), its marker filled with the colour (or a hollow
// ring of it), then its label at Corner; the brush is left clear and the pen
// black and solid.
void DrawMarkerSpot(ChartCanvas& canvas, const MarkerSpot& spot, ColorValue color,
                    const QString& text);

// Draws the spots of a pass on a frame canvas in the scene's colours. Labels as
// placed: each spot in turn (DrawMarkerSpot). Labels that keep clear: the leader
// lines first, then every marker (each after its error ring), then the labels
// that found room. The brush is
// left clear and the pen black.
void DrawMarkerSpots(ChartCanvas& canvas, const Scene& scene, const MarkerPass& pass,
                     const std::vector<MarkerSpot>& spots);
