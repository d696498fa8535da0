#pragma once
// The chart's controller: turns the mouse, the keys and the chart's menu into
// changes of the window's scene (the view commands), and answers what lies under
// a point of the chart (the marker, its tooltip). It lives beside Tform1, which
// keeps the layout and the handlers and draws what the controller changed.
#include <QObject>
#include <QPoint>
#include <QString>
#include <cstddef>
#include <functional>
#include <memory>
#include <optional>

#include "core/scene.h"
#include "core/tick.h"
#include "main_window/chart_menu.h"
#include "platform/paint_box.h"

class QContextMenuEvent;
class QKeyEvent;
class QMenu;
class QMouseEvent;
class QWheelEvent;

class ChartController;

// The chart's paint box, giving each kind of its input events to the controller.
class ChartBox : public PaintBox {
    Q_OBJECT
public:
    explicit ChartBox(QWidget* parent);
    void SetController(ChartController* controller) { controller_ = controller; }

protected:
    bool event(QEvent* event) override;   // tooltips and shortcut overrides
    void keyPressEvent(QKeyEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;

private:
    ChartController* controller_ = nullptr;
};

class ChartController : public QObject {
    Q_OBJECT
public:
    // What the controller asks of the window.
    struct Window {
        std::function<void()> Redraw;           // the chart drawn whole for a changed view,
                                                // a failure reported like a click's
        std::function<void(int)> Zoom;          // one press of a zoom button: +1 in, -1 out
        std::function<FieldDate()> ShownDate;   // the date of the day last drawn
        std::function<bool()> Pointers;         // the off-chart pointers are shown
        std::function<void(bool)> SetPointers;  // shows or hides them, redrawing the view
        // Adds the window's own choices to the chart's menu, for the body under
        // the pointer if any (the bodies added from orbit files).
        std::function<void(QMenu&, std::optional<std::size_t>)> MoreChoices;
    };

    // A controller of the window's scene, shown in chart.
    ChartController(ChartBox* chart, Scene& scene, Window window, QObject* parent);

    // The ways of looking at the chart, each followed by a whole redraw: centre
    // once on a body, keep one at the centre, back to the Sun in the middle, move
    // the chart by (dx, dy) chart pixels (a drag; it ends a follow), the distance
    // scale, the labels' layout and the positions model.
    void CentreOn(std::size_t index);
    void Follow(std::size_t index);
    void CentreOnSun();
    void PanBy(int dx, int dy);
    void SetDistanceScale(DistanceScale distance);
    void SetLabelLayout(LabelLayout labels);
    void SetPositions(PositionsModel model);
    // Trails over a span of days before the shown day (redrawn), and sight lines
    // from a followed body.
    void SetTrail(TrailSpan span);
    void SetSightLines(bool shown);
    // The simulation starts: a trail since its start begins at the shown day.
    void SimulationStarted();
    // The shown day changed: a trail since the simulation started reaches back
    // to that start (within kMaxTrailDays, none before it).
    void DayChanged();

    // The drawn body whose marker is nearest to a point of the chart (chart
    // pixels), within a few pixels (the later one in catalogue order on a tie);
    // none when no marker is near.
    std::optional<std::size_t> MarkerAt(QPoint at) const;

    // The tooltip text for a point of the chart: the nearest marker's name, the
    // shown date, its longitude and distance as drawn (in the sky positions model
    // also its latitude and the model's source, or why it fell back to the
    // catalogue model); empty when no marker is near.
    QString MarkerTip(QPoint at) const;

    // The chart's context menu for a point of the chart (main_window/chart_menu.h).
    std::unique_ptr<QMenu> ChartMenu(QPoint at);

    // Opens the chart's menu at a point of the chart without a loop of its own,
    // as the menu key and Shift+F10 do; announced by chartMenuRequested.
    void OpenChartMenu(QPoint at);

    // The keyboard read-out last shown (ReadNearestBody), for Esc to close.
    const QString& ReadOut() const { return readOut_; }

    // The chart's input, one kind of event each; true when the event was taken.
    bool ShortcutOverride(QKeyEvent* key);
    bool KeyPress(QKeyEvent* key);
    bool MousePress(QMouseEvent* mouse);
    bool MouseMove(QMouseEvent* mouse);
    bool MouseRelease(QMouseEvent* mouse);
    void Wheel(QWheelEvent* wheel);
    void ContextMenu(QContextMenuEvent* request);
    void ToolTip(QPoint at, QPoint globalAt);

signals:
    // The chart's menu is asked for at a point of the chart (pixels).
    void chartMenuRequested(QPoint at);

private:
    // Moves the Sun by (dx, dy) pixels on the chart and redraws it whole.
    void PanChart(int dx, int dy);
    // Shows the tooltip of the drawn body whose marker is nearest the middle of
    // the chart at its marker, with the keys that follow or centre on it, and
    // makes it the chart's accessible description.
    void ReadNearestBody();
    // The drawn body whose marker is nearest the middle of the chart (the later
    // one in catalogue order on a tie); none when no body is drawn.
    std::optional<std::size_t> NearestToMiddle() const;
    // Moves the chart by the drag from where the left button last moved it.
    void DragTo(QPoint at);

    ChartBox* chart_;
    Scene& scene_;
    Window window_;
    int wheelRemainder_ = 0;           // wheel turn not yet amounting to a notch (1/8 degree units)
    std::optional<QPoint> dragFrom_;   // where the left button last moved the chart
    QString readOut_;                  // the keyboard read-out last shown (ReadNearestBody)
    TrailSpan trail_ = TrailSpan::Off; // the chart menu's trail span
    double trailStart_ = 0;            // the day a trail since the start begins (day number)
};
