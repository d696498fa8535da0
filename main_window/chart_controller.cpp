// The chart's controller: the view commands, what lies under a point of the
// chart, the chart's menu, drag and wheel. The keys are in chart_keys.cpp.
#include "main_window/chart_controller.h"

#include <QContextMenuEvent>
#include <QHelpEvent>
#include <QKeyEvent>
#include <QMenu>
#include <QMouseEvent>
#include <QToolTip>
#include <QWheelEvent>
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <utility>

#include "core/marker_notes.h"
#include "core/shown_position.h"
#include "main_window/chart_description.h"
#include "main_window/chart_menu.h"

namespace {

constexpr int kTipReach = 6;     // pixels from a marker that show its tooltip
constexpr int kWheelNotch = 120; // angleDelta of one wheel notch (1/8 degree units)

}  // namespace

ChartBox::ChartBox(QWidget* parent) : PaintBox(parent) {}

bool ChartBox::event(QEvent* event)
{
    if (controller_ && event->type() == QEvent::ToolTip) {
        const auto* help = static_cast<QHelpEvent*>(event);
        controller_->ToolTip(help->pos(), help->globalPos());
        return true;
    }
    if (controller_ && event->type() == QEvent::ShortcutOverride &&
        controller_->ShortcutOverride(static_cast<QKeyEvent*>(event))) {
        return true;
    }
    return PaintBox::event(event);
}

void ChartBox::keyPressEvent(QKeyEvent* event)
{
    if (!controller_ || !controller_->KeyPress(event)) PaintBox::keyPressEvent(event);
}

void ChartBox::mousePressEvent(QMouseEvent* event)
{
    if (!controller_ || !controller_->MousePress(event)) PaintBox::mousePressEvent(event);
}

void ChartBox::mouseMoveEvent(QMouseEvent* event)
{
    if (!controller_ || !controller_->MouseMove(event)) PaintBox::mouseMoveEvent(event);
}

void ChartBox::mouseReleaseEvent(QMouseEvent* event)
{
    if (!controller_ || !controller_->MouseRelease(event)) PaintBox::mouseReleaseEvent(event);
}

void ChartBox::wheelEvent(QWheelEvent* event)
{
    if (controller_)
        controller_->Wheel(event);
    else
        PaintBox::wheelEvent(event);
}

void ChartBox::contextMenuEvent(QContextMenuEvent* event)
{
    if (controller_)
        controller_->ContextMenu(event);
    else
        PaintBox::contextMenuEvent(event);
}

ChartController::ChartController(ChartBox* chart, Scene& scene, Window window, QObject* parent)
    : QObject(parent), chart_(chart), scene_(scene), window_(std::move(window))
{
    chart_->SetController(this);
}

void ChartController::CentreOn(std::size_t index)
{
    scene_.View.Followed.reset();
    scene_.View.SunOffset = CentringOffset(scene_, index);
    window_.Redraw();
}

void ChartController::Follow(std::size_t index)
{
    scene_.View.Followed = index;
    window_.Redraw();
}

void ChartController::CentreOnSun()
{
    scene_.View.Followed.reset();
    scene_.View.SunOffset = {};
    window_.Redraw();
}

void ChartController::PanBy(int dx, int dy)
{
    scene_.View.Followed.reset();
    scene_.View.SunOffset = {ShiftCoordinate(scene_.View.SunOffset.X, dx),
                             ShiftCoordinate(scene_.View.SunOffset.Y, dy)};
    window_.Redraw();
}

void ChartController::SetDistanceScale(DistanceScale distance)
{
    // The point at the middle of the chart moves with the new mapping: the
    // Sun stays where it is unless a body is followed.
    scene_.View.Distance = distance;
    window_.Redraw();
}

void ChartController::SetLabelLayout(LabelLayout labels)
{
    scene_.View.Labels = labels;
    window_.Redraw();
}

void ChartController::SetPositions(PositionsModel model)
{
    scene_.View.Positions = model;
    window_.Redraw();
}

void ChartController::SetTrail(TrailSpan span)
{
    trail_ = span;
    switch (span) {
    case TrailSpan::Off: scene_.Trail.Days = 0; break;
    case TrailSpan::Month: scene_.Trail.Days = 30; break;
    case TrailSpan::Year: scene_.Trail.Days = 365; break;
    case TrailSpan::TwelveYears: scene_.Trail.Days = 4383; break;
    case TrailSpan::SinceStart:
        // Chosen before any simulation, the trail grows from the day shown now.
        trailStart_ = scene_.DayNumber;
        DayChanged();
        break;
    }
    window_.Redraw();
}

void ChartController::SetSightLines(bool shown)
{
    scene_.Trail.SightLines = shown;
    window_.Redraw();
}

void ChartController::SimulationStarted()
{
    trailStart_ = scene_.DayNumber;
    DayChanged();
}

void ChartController::DayChanged()
{
    if (trail_ != TrailSpan::SinceStart) return;
    const double days = std::floor(scene_.DayNumber - trailStart_);
    scene_.Trail.Days = static_cast<int>(std::clamp(days, 0.0, double{kMaxTrailDays}));
}

std::optional<std::size_t> ChartController::MarkerAt(QPoint at) const
{
    // Markers stand at device pixels: the point and the reach are taken there.
    const double ratio = scene_.View.PixelRatio;
    const std::int64_t x = std::llrint(at.x() * ratio);
    const std::int64_t y = std::llrint(at.y() * ratio);
    const std::int64_t reach = DeviceLength(kTipReach, DeviceRatio(ratio));
    std::optional<std::size_t> best;
    std::int64_t bestDistance = reach * reach + 1;
    for (const std::size_t index : scene_.Drawn) {
        const PixelPoint p = SceneMarkerPoint(scene_, index);
        const std::int64_t dx = std::int64_t{p.X} - x;
        const std::int64_t dy = std::int64_t{p.Y} - y;
        const std::int64_t d2 = dx * dx + dy * dy;
        // Later bodies are drawn on top, so they win ties.
        if (d2 <= bestDistance) {
            best = index;
            bestDistance = d2;
        }
    }
    return best;
}

QString ChartController::MarkerTip(QPoint at) const
{
    const std::optional<std::size_t> found = MarkerAt(at);
    if (!found || scene_.Scale <= 0) {
        return {};
    }
    const std::size_t body = *found;
    const std::string& name = scene_.Names[body];
    const FieldDate shown = window_.ShownDate();
    // The model's own figures, the same at every zoom: a planet's longitude is
    // good to a few hundredths of a degree or better, the mean motion of the
    // others to a tenth at best.
    const ShownPosition where = ShownPositionOf(scene_, body);
    const bool planet = PlacementOf(name) == Placement::Planet;
    const PlaceFigures figures = FiguresOf(scene_, body);
    const QString heading = QString("%1\n%2-%3-%4\nHeliocentric ecliptic longitude %5°\n")
                                .arg(QString::fromStdString(name))
                                .arg(shown.Year)
                                .arg(shown.Month)
                                .arg(shown.Day)
                                .arg(figures.LongitudeDeg);
    const QString distance = QString("Distance from the Sun %1 AU\n").arg(figures.DistanceAu);
    const QString catalogueNote = QString::fromStdString(
        MarkerModelNote(name, scene_.Bodies[body], scene_.DayNumber, scene_.Scale));
    if (scene_.View.Positions == PositionsModel::Catalogue) {
        return heading + distance + catalogueNote;
    }
    const QString skyNote = QString::fromStdString(SkyModelNote(where.Sky, !planet));
    if (where.FellBack) {
        return heading + distance + skyNote + "\n" + catalogueNote;
    }
    return heading +
           QString("Heliocentric ecliptic latitude %1°\n").arg(figures.LatitudeDeg) +
           distance + skyNote;
}

std::unique_ptr<QMenu> ChartController::ChartMenu(QPoint at)
{
    auto menu = std::make_unique<QMenu>(chart_);
    ChartMenuState state;
    state.Body = MarkerAt(at);
    if (state.Body) {
        state.Label = QString::fromStdString(BodyLabel(scene_.Names[*state.Body]));
    }
    state.Followed = scene_.View.Followed;
    for (const std::size_t index : scene_.Drawn) {
        state.Drawn.emplace_back(index, QString::fromStdString(BodyLabel(scene_.Names[index])));
    }
    state.Distance = scene_.View.Distance;
    state.Labels = scene_.View.Labels;
    state.Positions = scene_.View.Positions;
    state.Pointers = window_.Pointers();
    state.Trail = trail_;
    state.SightLines = scene_.Trail.SightLines;
    ChartMenuActions actions;
    actions.CentreOn = [this](std::size_t index) { CentreOn(index); };
    actions.Follow = [this](std::size_t index) { Follow(index); };
    actions.CentreOnSun = [this] { CentreOnSun(); };
    actions.SetDistanceScale = [this](DistanceScale distance) { SetDistanceScale(distance); };
    actions.SetLabels = [this](LabelLayout labels) { SetLabelLayout(labels); };
    actions.SetPositions = [this](PositionsModel model) { SetPositions(model); };
    actions.SetPointers = [this](bool shown) { window_.SetPointers(shown); };
    actions.SetTrail = [this](TrailSpan span) { SetTrail(span); };
    actions.SetSightLines = [this](bool shown) { SetSightLines(shown); };
    FillChartMenu(*menu, state, actions);
    window_.MoreChoices(*menu, state.Body);
    return menu;
}

void ChartController::ContextMenu(QContextMenuEvent* request)
{
    if (request->reason() == QContextMenuEvent::Keyboard) {
        OpenChartMenu(chart_->rect().center());
        return;
    }
    const std::unique_ptr<QMenu> menu = ChartMenu(request->pos());
    menu->exec(request->globalPos());
}

void ChartController::ToolTip(QPoint at, QPoint globalAt)
{
    const QString tip = MarkerTip(at);
    if (tip.isEmpty()) {
        QToolTip::hideText();
    } else {
        QToolTip::showText(globalAt, tip, chart_);
    }
}

void ChartController::Wheel(QWheelEvent* wheel)
{
    const int angleDelta = wheel->angleDelta().y();
    // A turn the other way starts afresh, so that a touchpad's leftover does
    // not swallow the first steps back.
    if ((wheelRemainder_ > 0 && angleDelta < 0) || (wheelRemainder_ < 0 && angleDelta > 0)) {
        wheelRemainder_ = 0;
    }
    wheelRemainder_ += angleDelta;
    while (wheelRemainder_ >= kWheelNotch) {
        wheelRemainder_ -= kWheelNotch;
        window_.Zoom(+1);
    }
    while (wheelRemainder_ <= -kWheelNotch) {
        wheelRemainder_ += kWheelNotch;
        window_.Zoom(-1);
    }
}

// Left-drag on the chart pans it.
bool ChartController::MousePress(QMouseEvent* mouse)
{
    if (mouse->button() != Qt::LeftButton) {
        return false;
    }
    dragFrom_ = mouse->position().toPoint();
    return true;
}

bool ChartController::MouseMove(QMouseEvent* mouse)
{
    if (!dragFrom_) {
        return false;
    }
    DragTo(mouse->position().toPoint());
    return true;
}

bool ChartController::MouseRelease(QMouseEvent* mouse)
{
    if (!dragFrom_) {
        return false;
    }
    DragTo(mouse->position().toPoint());
    if (mouse->button() == Qt::LeftButton) {
        dragFrom_.reset();
    }
    return true;
}

void ChartController::DragTo(QPoint at)
{
    const QPoint by = at - *dragFrom_;
    if (!by.isNull()) {
        dragFrom_ = at;
        PanBy(by.x(), by.y());
    }
}
