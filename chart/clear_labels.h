#pragma once
// Labels that keep clear: each label where it covers no marker and no other
// label (core/label_layout.h lays them out), a thin leader line to the marker
// from a label that had to move, and no label where none finds room. The spots
// come from the marker pass (chart/marker_pass.h), which draws them.
#include <vector>

#include "chart/marker_pass.h"
#include "core/projection.h"
#include "core/scene.h"

// Moves the labels of a scene's spots, each at its classic place, where they
// keep clear within the projection's chart (device pixels): sets each spot's
// Shown, Moved, Shift, Corner, Label and LeaderEnd. The boxes laid out are the
// markers' and the pixels the labels' glyphs cover. A label keeps the shift it
// had in the frame before (before, by catalogue index) while that place is free,
// so that a simulation's labels ride with their markers.
void KeepSpotLabelsClear(std::vector<MarkerSpot>& spots, const Projection& projection,
                         const std::vector<LabelSpot>& before);

// The spots of the scene's markers with labels that keep clear, in the order of
// scene.Drawn, whatever label layout the scene's view asks for.
std::vector<MarkerSpot> ClearLabels(const Scene& scene);

// Where the spots' labels stand, by catalogue index, for a catalogue of
// bodyCount bodies (one entry per body; a body without a spot, or beyond the
// count, has a spot not shown): what the next frame's scene takes as LabelsBefore.
std::vector<LabelSpot> LabelSpotsByIndex(const std::vector<MarkerSpot>& spots,
                                         std::size_t bodyCount);

// Where ClearLabels puts each drawn body's label, by catalogue index
// (LabelSpotsByIndex of its spots).
std::vector<LabelSpot> ClearLabelSpots(const Scene& scene);
