#pragma once
// The chart's context menu: what the chart is centred on, the distance scale,
// the labels' layout and the positions model. The menu is filled from a description of the window's
// state and the callbacks that carry out each choice, so that a new entry is one
// more field in each and a few lines in FillChartMenu.
#include <QString>
#include <cstddef>
#include <functional>
#include <optional>
#include <utility>
#include <vector>

#include "core/label_layout.h"
#include "core/placement.h"
#include "core/scene.h"

class QMenu;

// The trail spans the chart's menu offers.
enum class TrailSpan { Off, Month, Year, TwelveYears, SinceStart };

// What the menu shows: the marker it was opened over and the view in force.
struct ChartMenuState {
    std::optional<std::size_t> Body;       // catalogue index of the marker under the pointer
    QString Label;                         // that marker's label, as the chart shows it
    std::optional<std::size_t> Followed;   // the body followed, if any
    // Every drawn body: catalogue index and label, in catalogue order.
    std::vector<std::pair<std::size_t, QString>> Drawn;
    DistanceScale Distance = DistanceScale::Linear;
    LabelLayout Labels = LabelLayout::AsPlaced;
    PositionsModel Positions = PositionsModel::Catalogue;
    bool Pointers = false;   // pointers to the bodies off the chart
    TrailSpan Trail = TrailSpan::Off;
    bool SightLines = false;
};

// What each choice does; every callback is set.
struct ChartMenuActions {
    std::function<void(std::size_t)> CentreOn;   // centre once on a body (catalogue index)
    std::function<void(std::size_t)> Follow;     // keep a body at the centre
    std::function<void()> CentreOnSun;
    std::function<void(DistanceScale)> SetDistanceScale;
    std::function<void(LabelLayout)> SetLabels;
    std::function<void(PositionsModel)> SetPositions;
    std::function<void(bool)> SetPointers;
    std::function<void(TrailSpan)> SetTrail;
    std::function<void(bool)> SetSightLines;
};

// Fills a menu (it should be empty): over a marker "Centre on NAME" and "Follow
// NAME" first; then "Centre on the Sun"; then "Centre on ▸" and "Follow ▸",
// each with the Sun and every drawn body (the followed one checked), so that the
// keyboard reaches every body; "Off-chart pointers", checked when shown;
// "Trails ▸ Off / 30 days / 1 year / 12 years / Since the simulation started"
// and "Sight lines", checked when drawn; then
// "Distance scale ▸ Linear / Compressed",
// "Labels ▸ As placed / Keep clear" and "Positions ▸ Catalogue / Sky", the
// choice in force checked.
void FillChartMenu(QMenu& menu, const ChartMenuState& state, const ChartMenuActions& actions);
