// The chart by keyboard: the zoom shortcuts, and with the chart focused the
// arrows that pan it, the key that reads the body nearest the middle, the keys
// that follow or centre on that body, and the keys that open its menu.
#include <QAction>
#include <QKeyEvent>
#include <QMenu>
#include <QToolButton>
#include <QToolTip>
#include <algorithm>
#include <cmath>
#include <cstdint>

#include "main_window/chart_controller.h"
#include "main_window/rovuz_eng.h"

namespace {

constexpr int kPanStep = 40;   // pixels the chart moves at one press of an arrow key

// True for the keys that read the body nearest the middle of the chart.
bool ReadsNearestBody(const QKeyEvent& key)
{
    const Qt::KeyboardModifiers modifiers = key.modifiers() & ~Qt::KeypadModifier;
    return modifiers == Qt::NoModifier &&
           (key.key() == Qt::Key_Return || key.key() == Qt::Key_Enter || key.key() == Qt::Key_I);
}

}  // namespace

void Tform1::WireKeys()
{
    ZoomInKeys = new QAction("Zoom in", this);
    ZoomInKeys->setShortcuts({QKeySequence(Qt::CTRL | Qt::Key_Plus), QKeySequence(Qt::CTRL | Qt::Key_Equal)});
    ZoomOutKeys = new QAction("Zoom out", this);
    ZoomOutKeys->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Minus));
    ResetZoomKeys = new QAction("Reset zoom", this);
    ResetZoomKeys->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_0));
    const std::pair<QAction*, QToolButton*> zooms[] = {
        {ZoomInKeys, S1}, {ZoomOutKeys, S3}, {ResetZoomKeys, S2}};
    for (const auto& [action, button] : zooms) {
        action->setShortcutContext(Qt::WindowShortcut);
        addAction(action);
        connect(action, &QAction::triggered, this, [this, b = button] { PressZoom(b); });
    }
}

bool ChartController::ShortcutOverride(QKeyEvent* key)
{
    // Enter belongs to the window's "does nothing" shortcut everywhere else;
    // on the chart it reads the nearest body.
    if (!ReadsNearestBody(*key)) {
        return false;
    }
    key->accept();
    return true;
}

bool ChartController::KeyPress(QKeyEvent* key)
{
    if (ReadsNearestBody(*key)) {
        ReadNearestBody();
        return true;
    }
    const Qt::KeyboardModifiers modifiers = key->modifiers() & ~Qt::KeypadModifier;
    if (key->key() == Qt::Key_F10 && modifiers == Qt::ShiftModifier) {
        OpenChartMenu(chart_->rect().center());
        return true;
    }
    if (modifiers != Qt::NoModifier) {
        return false;
    }
    // The arrows move the view over the chart as over a map: Right shows more
    // of what lies to the right, so the Sun moves left.
    switch (key->key()) {
    case Qt::Key_Left: PanChart(kPanStep, 0); return true;
    case Qt::Key_Right: PanChart(-kPanStep, 0); return true;
    case Qt::Key_Up: PanChart(0, kPanStep); return true;
    case Qt::Key_Down: PanChart(0, -kPanStep); return true;
    case Qt::Key_Home:
        PanChart(-scene_.View.SunOffset.X, -scene_.View.SunOffset.Y);
        return true;
    // The body nearest the middle, the one Enter reads out: followed or centred on.
    case Qt::Key_F:
    case Qt::Key_C:
        if (const std::optional<std::size_t> body = NearestToMiddle()) {
            QToolTip::hideText();
            if (key->key() == Qt::Key_F) {
                Follow(*body);
            } else {
                CentreOn(*body);
            }
        }
        return true;
    default: return false;
    }
}

void ChartController::PanChart(int dx, int dy)
{
    const PixelPoint offset = scene_.View.SunOffset;
    scene_.View.SunOffset = {ShiftCoordinate(offset.X, dx), ShiftCoordinate(offset.Y, dy)};
    window_.Redraw();
}

// The menu pops up without a loop of its own, so the keys go on working; it is
// released when it closes.
void ChartController::OpenChartMenu(QPoint at)
{
    emit chartMenuRequested(at);
    QMenu* menu = ChartMenu(at).release();
    menu->setAttribute(Qt::WA_DeleteOnClose);
    menu->popup(chart_->mapToGlobal(at));
}

std::optional<std::size_t> ChartController::NearestToMiddle() const
{
    // In device pixels, where the markers stand (the middle as Geometry puts the
    // Sun without an offset).
    const double ratio = scene_.View.PixelRatio;
    const std::int64_t middleX = std::llrint(scene_.Width / 2 * ratio);
    const std::int64_t middleY = std::llrint(scene_.Height / 2 * ratio);
    std::optional<std::size_t> nearest;
    std::int64_t nearestDistance = 0;
    for (const std::size_t index : scene_.Drawn) {
        const PixelPoint p = SceneMarkerPoint(scene_, index);
        const std::int64_t dx = p.X - middleX;
        const std::int64_t dy = p.Y - middleY;
        const std::int64_t d2 = dx * dx + dy * dy;   // coordinates within ±2^30: no overflow
        // Later bodies are drawn on top, so they win ties, as with the mouse.
        if (!nearest || d2 <= nearestDistance) {
            nearest = index;
            nearestDistance = d2;
        }
    }
    return nearest;
}

void ChartController::ReadNearestBody()
{
    const double ratio = scene_.View.PixelRatio;
    const std::optional<std::size_t> body = NearestToMiddle();
    const PixelPoint nearest = body ? SceneMarkerPoint(scene_, *body) : PixelPoint{};
    // The marker's place in the widget's pixels, within the chart.
    const auto widgetPixel = [ratio](int device, int size) {
        return static_cast<int>(
            std::clamp<long long>(std::llrint(device / ratio), 0, std::max(0, size - 1)));
    };
    const QPoint at = body ? QPoint(widgetPixel(nearest.X, chart_->width()),
                                    widgetPixel(nearest.Y, chart_->height()))
                           : chart_->rect().center();
    const QPoint marker(static_cast<int>(std::llrint(nearest.X / ratio)),
                        static_cast<int>(std::llrint(nearest.Y / ratio)));
    QString note = body ? MarkerTip(marker) : QString("No bodies shown");
    if (body) {
        note += "\nF: follow, C: centre on it";
    }
    readOut_ = note;
    QToolTip::showText(chart_->mapToGlobal(at), note, chart_);
    chart_->setAccessibleDescription(note);
}
