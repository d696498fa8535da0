// The chart in words.
#include "main_window/chart_description.h"

#include <QStringList>

#include "core/placement.h"
#include "core/shown_position.h"

namespace {

// Decimals of a longitude (degrees) and a distance (AU): a planet's and
// another body's, as far as each model can be trusted.
constexpr int kPlanetLongitudeDecimals = 2;
constexpr int kOtherLongitudeDecimals = 1;
constexpr int kPlanetDistanceDecimals = 3;
constexpr int kOtherDistanceDecimals = 2;
// Significant digits of the scale, pixels per AU (as the scale's tooltip says it).
constexpr int kScaleDigits = 6;

}  // namespace

PlaceFigures FiguresOf(const Scene& scene, std::size_t index)
{
    const std::string& name = scene.Names[index];
    const ShownPosition where = ShownPositionOf(scene, index);
    const bool planet = PlacementOf(name) == Placement::Planet;
    const int angleDecimals = planet ? kPlanetLongitudeDecimals : kOtherLongitudeDecimals;
    return {QString::number(where.LongitudeDeg, 'f', angleDecimals),
            QString::number(where.LatitudeDeg, 'f', angleDecimals),
            QString::number(where.DistanceAu, 'f',
                            planet ? kPlanetDistanceDecimals : kOtherDistanceDecimals)};
}

QString ViewInWords(const Scene& scene)
{
    QString text = scene.View.Positions == PositionsModel::Sky ? " Sky positions."
                                                               : " Catalogue positions.";
    const auto name = [&scene](std::size_t index) {
        return QString::fromStdString(scene.Names[index]);
    };
    if (scene.View.Followed && *scene.View.Followed < scene.Names.size()) {
        text += QString(" Following %1 in the middle.").arg(name(*scene.View.Followed));
    } else if (scene.View.SunOffset.X != 0 || scene.View.SunOffset.Y != 0) {
        // A body centred on stands on the middle pixel until the day changes.
        Scene unmoved = scene;
        unmoved.View.SunOffset = {};
        const ChartGeometry middle = unmoved.Geometry();
        QString centred;
        for (const std::size_t index : scene.Drawn) {
            const PixelPoint at = ShownMarkerPlace(scene, index).At;
            if (at.X == middle.CenterX && at.Y == middle.CenterY) centred = name(index);
        }
        text += centred.isEmpty()
                    ? QString(" The Sun moved %1 pixels right and %2 down from the middle.")
                          .arg(scene.View.SunOffset.X)
                          .arg(scene.View.SunOffset.Y)
                    : QString(" Centred on %1.").arg(centred);
    }
    if (scene.View.Positions == PositionsModel::Sky) {
        QStringList fellBack;
        for (const std::size_t index : scene.Drawn) {
            if (ShownMarkerPlace(scene, index).FellBack) fellBack << name(index);
        }
        if (!fellBack.isEmpty()) {
            text += QString(" Hollow rings, at their catalogue places as the sky model cannot "
                            "place them: %1.")
                        .arg(fellBack.join(", "));
        }
    }
    return text;
}

QString ChartDescription(const Scene& scene, int year, int month, int day)
{
    const QString scale = QString::number(scene.Scale, 'g', kScaleDigits);
    QString text = QString("%1-%2-%3, ").arg(year).arg(month).arg(day);
    if (scene.View.Distance == DistanceScale::Compressed) {
        text += QString("compressed distances: %1 pixels per AU out to 1 AU, beyond it %1 "
                        "pixels times one plus the natural logarithm of the distance in AU.")
                    .arg(scale);
    } else {
        text += QString("%1 pixels per AU.").arg(scale);
    }
    text += ViewInWords(scene);
    if (scene.Drawn.empty()) {
        return text + " No bodies shown.";
    }
    for (const std::size_t index : scene.Drawn) {
        const PlaceFigures figures = FiguresOf(scene, index);
        text += QString(" %1: longitude %2°, %3 AU from the Sun.")
                    .arg(QString::fromStdString(scene.Names[index]), figures.LongitudeDeg,
                         figures.DistanceAu);
    }
    return text;
}
