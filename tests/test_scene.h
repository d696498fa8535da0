#pragma once
// The one scene builder of the tests: the catalogue's bodies on a chart, with
// what a test varies named in a SceneWanted and the rest as the window starts.
#include <cstddef>
#include <optional>
#include <vector>

#include "core/catalogue.h"
#include "core/placement.h"
#include "core/scene.h"

// The designed window's chart (its paint box), pixels.
inline constexpr int kDesignedChartWidth = 872;
inline constexpr int kDesignedChartHeight = 778;

// What a test's scene differs in from the window at its start.
struct SceneWanted {
    // Catalogue indexes of the drawn bodies, in any order (drawn in catalogue
    // order, as the check list draws them); none: the catalogue's own check marks.
    std::optional<std::vector<std::size_t>> Drawn;
    double DayNumber = 0;                 // the shown day
    int Width = kDesignedChartWidth;      // the chart, chart pixels
    int Height = kDesignedChartHeight;
    double Scale = kStartScale;           // pixels per AU
    bool Belts = true;
    PixelPoint SunOffset;                 // the Sun from the chart's middle, chart pixels
    PositionsModel Positions = PositionsModel::Catalogue;
    double PixelRatio = 1;                // device pixels per chart pixel
};

// Every catalogue index, for SceneWanted::Drawn.
inline std::vector<std::size_t> EveryBody()
{
    std::vector<std::size_t> all(LoadCatalogue(CatalogueText()).Names.size());
    for (std::size_t k = 0; k < all.size(); ++k) all[k] = k;
    return all;
}

// The catalogue's scene as wanted.
inline Scene MakeScene(const SceneWanted& wanted)
{
    Scene scene = CatalogueScene(LoadCatalogue(CatalogueText()));
    if (wanted.Drawn) {
        std::vector<bool> checked(scene.Names.size(), false);
        for (const std::size_t index : *wanted.Drawn) checked.at(index) = true;
        DrawChecked(scene, checked);
    }
    scene.DayNumber = wanted.DayNumber;
    scene.Width = wanted.Width;
    scene.Height = wanted.Height;
    scene.Scale = wanted.Scale;
    scene.Belts = wanted.Belts;
    scene.View.SunOffset = wanted.SunOffset;
    scene.View.Positions = wanted.Positions;
    scene.View.PixelRatio = wanted.PixelRatio;
    return scene;
}
