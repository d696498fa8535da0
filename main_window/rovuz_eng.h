#pragma once
// The main window: the chart on the left, the panel of controls on the right.
#include <QString>
#include <QWidget>
#include <cstdint>
#include <functional>
#include <future>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "chart/canvas.h"
#include "chart/chart.h"
#include "core/scene.h"
#include "chart/chart_pipeline.h"
#include "core/tick.h"
#include "chart/view_overlay.h"
#include "platform/error_reporter.h"

class AddedBodies;
class QAction;
class ChartController;
class QCheckBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QListWidgetItem;
class QMenu;
class QPushButton;
class QScrollArea;
class QTimer;
class QToolButton;
class PaintBox;
class UpDown;

class Tform1 : public QWidget {
    Q_OBJECT
public:
    explicit Tform1(QWidget* parent = nullptr);
    ~Tform1() override;

    // Controls, in the order of the window's layout.
    QWidget* P2 = nullptr;           // white client area under everything
    QWidget* P3 = nullptr;           // white panel inside it
    QWidget* ChartPanel = nullptr;   // the black panel that holds the chart and P6
    PaintBox* PB1 = nullptr;         // the chart (a ChartBox: its input goes to the controller)
    QScrollArea* PanelScroll = nullptr;   // holds P6; scrolls it in a window lower than designed
    QWidget* P6 = nullptr;           // the grey panel of controls on the right
    QLabel* L24 = nullptr;           // "Objects", above the check list
    QLabel* L25 = nullptr;           // "Day"
    QLabel* L26 = nullptr;           // "Month"
    QLabel* L27 = nullptr;           // "Year"
    QLabel* L28 = nullptr;           // "Scale", beside the zoom buttons
    QToolButton* S1 = nullptr;       // zoom in (magnifier with a plus)
    QToolButton* S3 = nullptr;       // zoom out (magnifier with a minus)
    QToolButton* S2 = nullptr;       // reset the scale to 60 (circular arrow)
    QPushButton* Button2 = nullptr;  // "Simulation" / "Stop"
    QPushButton* Button1 = nullptr;  // "Draw"
    QListWidget* CL1 = nullptr;      // the check list of bodies to show
    QLineEdit* E1 = nullptr;         // the day field
    QLineEdit* E3 = nullptr;         // the year field
    QLabel* L29 = nullptr;           // "Δ", before the step field
    QAction* M1 = nullptr;           // Esc: close the window
    QAction* M5 = nullptr;           // Enter: does nothing (keeps Enter from the buttons)
    QAction* CopyFrame = nullptr;    // Ctrl+C: the current frame to the clipboard
    QAction* ZoomInKeys = nullptr;   // Ctrl++ and Ctrl+=: as S1
    QAction* ZoomOutKeys = nullptr;  // Ctrl+-: as S3
    QAction* ResetZoomKeys = nullptr;   // Ctrl+0: as S2
    QTimer* Timer1 = nullptr;        // the simulation's 20 ms timer
    QCheckBox* CheckBox1 = nullptr;  // "Asteroid-, Kuiper-Belt": the belt rings
    QListWidget* liste = nullptr;    // hidden: the catalogue text, one line an item
    QLineEdit* Edit1 = nullptr;      // the step in days, Δ
    UpDown* UpDown1 = nullptr;       // the arrows beside the step field
    QLineEdit* E2 = nullptr;         // the month field
    QPushButton* Button3 = nullptr;  // "About ..."

    // Handlers.
    void DateChange();
    void S7C(QObject* sender);
    void NewOrbitals(QObject* sender);
    void PB1Paint();
    void FormShow(QObject* sender);
    void S8C(QObject* sender);
    void Button2Click(QObject* sender);
    void Timer1Timer(QObject* sender);
    void Button3Click(QObject* sender);
    void FormActivate(QObject* sender);

    // What Timer1's event runs: one tick, its failure reported like any other.
    void Timer1Event();

    // The chart's controller (main_window/chart_controller.h): the view commands,
    // hit-testing, tooltips, the chart's menu, keys, drag and wheel. The names
    // below forward to it.
    ChartController* Chart() const { return controller_; }
    void SetPositions(PositionsModel model);
    QString MarkerTip(QPoint at) const;
    std::optional<std::size_t> MarkerAt(QPoint at) const;
    std::unique_ptr<QMenu> ChartMenu(QPoint at);
    void CentreOn(std::size_t index);
    void Follow(std::size_t index);
    void CentreOnSun();
    void PanBy(int dx, int dy);
    void SetDistanceScale(DistanceScale distance);
    void SetLabelLayout(LabelLayout labels);
    void OpenChartMenu(QPoint at);
    // Pointers at the chart's edge to the drawn bodies outside it, on or off.
    void SetOffChartPointers(bool shown);
    // What is drawn over the frame: the status line and the pointers.
    const ViewOverlay& ShownOverlay() const { return overlay_; }

    // The tooltip text of a panel control that explains itself: the date fields
    // and their labels (the date, its weekday, day number and calendar), the step
    // field and its label (the step in force), the zoom buttons and "Scale" (the
    // scale and the span of the chart); empty for any other control.
    QString ControlTip(QObject* control) const;

    // For tests and benchmarks: the scene last drawn (its day, scale, bodies and
    // their colours), the checked bodies with their count in element 0, and the
    // two bitmaps at the chart's size (null before the window is first shown and
    // after Esc); each is the chart's window into the one kept, copied out when
    // that one has a margin.
    const Scene& ShownScene() const { return scene_; }
    const std::vector<std::int32_t>& SelectedBodies() const { return selectedBodies_; }
    const Bitmap* FrameBuffer() const;
    const Bitmap* OrbitLayer() const;

    ErrorReporter* Reporter = nullptr;
    // The bodies added from orbit files (main_window/added_bodies.h).
    AddedBodies* Added = nullptr;

    // Today's date as (year, month, day); the local clock unless a test replaces it.
    std::function<void(int&, int&, int&)> Today;

    // The designed size of the client area.
    static constexpr int kDesignedWidth = 1081;
    static constexpr int kDesignedHeight = 778;
    static constexpr int kPanelWidth = 209;
    // The smallest client area, pixels: the panel beside a small chart.
    static constexpr int kMinimumWidth = 420;
    static constexpr int kMinimumHeight = 300;

signals:
    // ChartController::chartMenuRequested, passed on.
    void chartMenuRequested(QPoint at);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void moveEvent(QMoveEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    void BuildLayout();
    // Gives every control the name and description a screen reader speaks.
    void NameControls();
    // Says in the chart's accessible description what the chart shows: the
    // date, the scale and each drawn body's place. Run when the chart is drawn
    // whole, not on the simulation's ticks.
    void DescribeChart();
    void WireEvents();
    void WireExplanations();
    // The zoom shortcuts, each going the way of its button.
    void WireKeys();
    // The tooltip of a panel control that explains itself (ControlTip); true
    // when one was shown.
    bool Explain(QObject* watched, QEvent* event);
    // Esc: closes what is open over the window first, the keyboard read-out of a
    // body or a menu, and the window only when nothing is (main_window/escape_key.cpp).
    void Escape();
    // After a frame is drawn: keeps where the frame's keep-clear labels stand (the
    // pipeline's spots), so that the next frame's labels keep still
    // (core/label_layout.h), and gives the paint box the view's overlay, the
    // status line and off-chart pointers, when it changed (chart/view_overlay.h;
    // main_window/view_state.cpp).
    void FrameDrawn();
    ViewOverlay overlay_;              // drawn over the frame by the paint box
    std::optional<ViewOverlayInputs> overlayInputs_;   // what overlay_ was made of,
                                                       // when it shows no pointers
    bool offChartPointers_ = false;    // the chart menu's "Off-chart pointers"
    // One press of a zoom button, its failure reported like a click's.
    void PressZoom(QToolButton* button);
    void PlaceSurfaces();
    // Redraws the chart for a changed view, a failure reported like a click's.
    void RedrawView();
    // The window manager's frame round the client area: its width and height
    // beyond the client's, or none while no frame holding the client is known.
    QSize FrameBorder() const;
    // The client size that fits the screen's available area with the window's
    // frame: the designed size, or less where the area is smaller.
    QSize FittedSize() const;
    // Gives a window that is not maximised the fitted size and centres it in the
    // available area, its title bar inside it.
    void FitToScreen();
    // Width the panel takes at the window's height: with a scroll bar when the
    // window is lower than designed.
    int PanelSpan() const;
    // Fits the window again, once, when the window manager's frame becomes known.
    void FitToFrame();
    void LoadCatalogue();
    // The chart's bitmaps for the scene's size and pixel ratio.
    void MakePipeline();
    // Starts making the first pipeline ahead (aheadPipeline_).
    void MakePipelineAhead();
    // The frame of a simulation tick: the pipeline brings layer and frame to the
    // scene, and just the changed rectangles go to the paint box.
    void MendFrame(const TickChange& tick);
    static void ToggleCheck(QListWidgetItem* item);
    // Runs a handler body; a conversion error ends it and is reported.
    bool Guarded(ErrorReporter::Source source, const std::function<void()>& body);

    // Lets the paint box keep its own copy of a frame that is a window into the
    // margin frame, before that frame is let go.
    void KeepShownFrame();
    // The chart's window, at origin, of a bitmap: the bitmap itself when it has
    // the chart's size, else a copy kept in kept.
    const Bitmap* ChartWindow(const Bitmap& source, PixelPoint origin,
                              std::unique_ptr<Bitmap>& kept) const;

    // Drawing state: the chart pipeline (the orbit layer and the frame shown,
    // made by FormShow) and the scene they are drawn from. The chart's windows of
    // bitmaps with a margin are copied out for FrameBuffer() and OrbitLayer() only.
    std::unique_ptr<ChartPipeline> pipeline_;
    // The first pipeline, made on a thread of its own while the window is built
    // and shown (its bitmap's memory is slow to come by), for the chart's size
    // and pixel ratio as the window was laid out; MakePipeline takes it when the
    // chart still has them.
    std::future<std::unique_ptr<ChartPipeline>> aheadPipeline_;
    double aheadRatio_ = 0;
    mutable std::unique_ptr<Bitmap> shownFrame_;
    mutable std::unique_ptr<Bitmap> shownLayer_;
    Scene scene_;
    std::vector<std::int32_t> selectedBodies_;

    // The date fields as last read: their texts and numbers.
    QString yearText_;
    QString monthText_;
    QString dayText_;
    std::int32_t year_ = 0;
    std::int32_t month_ = 0;
    std::int32_t day_ = 0;

    // The date of the day number last drawn, for the tooltips.
    std::int32_t shownYear_ = 0;
    std::int32_t shownMonth_ = 0;
    std::int32_t shownDay_ = 0;
    ChartController* controller_ = nullptr;
    std::vector<QRect> changedRects_;
    QString chartDescription_;   // the chart's accessible description as last set by DescribeChart
    bool activated_ = false;
    bool centred_ = false;
    bool framedFit_ = false;   // fitted again once the window manager's frame was known
    // The size the window keeps when not maximised: the designed size, or the
    // fitted one on a smaller screen.
    QSize restoredSize_{kDesignedWidth, kDesignedHeight};
};
