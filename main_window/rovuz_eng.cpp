#include "main_window/rovuz_eng.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QDate>
#include <QHelpEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>
#include <QResizeEvent>
#include <QScreen>
#include <QScrollArea>
#include <QShowEvent>
#include <QTimer>
#include <QToolButton>
#include <QToolTip>
#include <algorithm>
#include <cmath>

#include "about/info2.h"
#include "main_window/added_bodies.h"
#include "main_window/chart_description.h"
#include "chart/frame.h"
#include "core/simulation_date.h"
#include "core/tick.h"
#include "core/calendar.h"
#include "core/field_notes.h"
#include "core/convert.h"
#include "main_window/chart_controller.h"
#include "platform/fonts.h"
#include "platform/paint_box.h"
#include "platform/pictures.h"
#include "platform/up_down.h"

namespace {

constexpr int kFontPixels = 12;                 // the window's font, pixels
constexpr int kCheckBoxFontPixels = 11;         // the belt check box's font, pixels
constexpr int kDeltaFontPixels = 16;            // the step label's font, pixels
constexpr int kListItemHeight = 14;             // check list and hidden list, pixels
constexpr int kTimerIntervalMs = 20;            // simulation period
constexpr long double kSqrt2 = 1.4142135623730950488L;   // zoom factor, in extended precision

const QColor kPanelColor(240, 240, 240);        // F0F0F0
const QColor kNavy(0, 0, 128);

void Paint(QWidget* w, const QColor& color)
{
    QPalette palette = w->palette();
    palette.setColor(QPalette::Window, color);
    w->setPalette(palette);
    w->setAutoFillBackground(true);
}

QLabel* MakeLabel(QWidget* parent, const QString& text)
{
    auto* label = new QLabel(text, parent);
    Paint(label, kPanelColor);
    return label;
}

QLineEdit* MakeEdit(QWidget* parent, const QString& text)
{
    auto* edit = new QLineEdit(text, parent);
    // The field fills its own rectangle with the panel's colour, the colour its
    // rounded corners are drawn over anyway: Qt then takes it as opaque, and a
    // new date in the field repaints the field alone, not the panel behind it.
    edit->setBackgroundRole(QPalette::Window);
    edit->setAutoFillBackground(true);
    return edit;
}

void LocalToday(int& year, int& month, int& day)
{
    const QDate today = QDate::currentDate();
    year = today.year();
    month = today.month();
    day = today.day();
}

}  // namespace

Tform1::Tform1(QWidget* parent) : QWidget(parent), Today(LocalToday)
{
    setObjectName("form1");
    setWindowTitle("Kestrova");
    setWindowIcon(QIcon(QPixmap::fromImage(StarPicture(64))));
    setFont(PixelFont("Verdana", kFontPixels));
    Paint(this, palette().color(QPalette::Button));
    setWindowFlags(Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                   Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint |
                   Qt::WindowCloseButtonHint);
    setMinimumSize(kMinimumWidth, kMinimumHeight);
    resize(kDesignedWidth, kDesignedHeight);
    Reporter = new ErrorReporter(this);
    MakePipelineAhead();
    BuildLayout();
    WireEvents();
    Added = new AddedBodies(this, scene_, CL1, Reporter, [this] {
        Guarded(ErrorReporter::Source::UserAction, [this] { NewOrbitals(this); });
    });
}

Tform1::~Tform1() = default;

void Tform1::BuildLayout()
{
    P2 = new QWidget(this);
    Paint(P2, Qt::white);
    P3 = new QWidget(P2);
    Paint(P3, Qt::white);
    ChartPanel = new QWidget(P3);
    Paint(ChartPanel, Qt::black);
    PB1 = new ChartBox(ChartPanel);
    PanelScroll = new QScrollArea(ChartPanel);
    PanelScroll->setFrameShape(QFrame::NoFrame);
    PanelScroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    PanelScroll->setFocusPolicy(Qt::NoFocus);
    Paint(PanelScroll->viewport(), kPanelColor);
    P6 = new QWidget;
    Paint(P6, kPanelColor);
    P6->resize(kPanelWidth, kDesignedHeight);
    PanelScroll->setWidget(P6);

    L24 = MakeLabel(P6, "Objects");
    QFont bold = font();
    bold.setBold(true);
    L24->setFont(bold);
    QPalette navy = L24->palette();
    navy.setColor(QPalette::WindowText, kNavy);
    L24->setPalette(navy);
    L25 = MakeLabel(P6, "Day");
    L26 = MakeLabel(P6, "Month");
    L27 = MakeLabel(P6, "Year");
    L28 = MakeLabel(P6, "Scale");
    L29 = MakeLabel(P6, QString(QChar(0x0394)));
    L29->setFont(PixelFont("Verdana", kDeltaFontPixels));

    const auto makeSpeedButton = [this](const QImage& picture) {
        auto* b = new QToolButton(P6);
        b->setAutoRaise(true);
        b->setFocusPolicy(Qt::NoFocus);
        b->setIcon(QIcon(QPixmap::fromImage(picture)));
        b->setIconSize(picture.size());
        return b;
    };
    S1 = makeSpeedButton(ZoomInPicture());
    S3 = makeSpeedButton(ZoomOutPicture());
    S2 = makeSpeedButton(ResetPicture());

    Button2 = new QPushButton("Simulation", P6);
    Button1 = new QPushButton("Draw", P6);
    for (QPushButton* b : {Button1, Button2}) {
        b->setAutoDefault(false);
    }

    CL1 = new QListWidget(P6);
    CL1->setObjectName("CL1");
    CL1->setUniformItemSizes(true);
    CL1->setStyleSheet(QString("QListWidget { background: #F0F0F0; } "
                               "QListWidget::item { height: %1px; }").arg(kListItemHeight));

    E1 = MakeEdit(P6, "18");
    E2 = MakeEdit(P6, "2");
    E3 = MakeEdit(P6, "2002");
    Edit1 = MakeEdit(P6, "1");
    UpDown1 = new UpDown(P6, Edit1, -kStepLimit, kStepLimit, 1);

    CheckBox1 = new QCheckBox("Asteroid-, Kuiper-Belt", P6);
    CheckBox1->setFont(PixelFont("Verdana", kCheckBoxFontPixels));
    CheckBox1->setChecked(true);

    Button3 = new QPushButton("About ...", P6);
    Button3->setAutoDefault(false);

    liste = new QListWidget(P6);
    // The catalogue list only holds text and is never shown. As a window of its
    // own it is left out of the panel's accessible children, so that a screen
    // reader never meets its lines as items of the panel. A window does not
    // take its parent's font, so it is given the window's own.
    liste->setWindowFlags(Qt::Window);
    liste->setFont(font());
    liste->setVisible(false);
    for (const std::string& line : CatalogueText()) {
        liste->addItem(QString::fromStdString(line));
    }

    // Where each control stands in the panel, designed pixels.
    const std::pair<QWidget*, QRect> panelLayout[] = {
        {L24, {16, 16, 51, 14}},      {CL1, {8, 40, 193, 438}},
        {L25, {32, 508, 24, 14}},     {E1, {80, 504, 57, 22}},
        {L26, {32, 536, 39, 14}},     {E2, {80, 532, 57, 22}},
        {L27, {32, 562, 27, 14}},     {E3, {80, 556, 57, 22}},
        {L29, {34, 584, 10, 20}},     {Edit1, {80, 584, 57, 22}},
        {UpDown1, {137, 584, 16, 22}},
        {Button1, {12, 622, 88, 25}}, {Button2, {108, 622, 88, 25}},
        {S1, {16, 660, 23, 22}},      {S2, {40, 660, 23, 22}},
        {S3, {64, 660, 23, 22}},      {L28, {96, 664, 33, 14}},
        {CheckBox1, {16, 696, 176, 19}},
        {Button3, {16, 720, 81, 25}}, {liste, {16, 728, 188, 136}},
    };
    for (const auto& [control, box] : panelLayout) {
        control->setGeometry(box);
    }
    // The check list's height snapped to whole items, as a list that shows no
    // partial rows.
    const int listFrame = 2 * CL1->frameWidth();
    const int rows = (CL1->height() - listFrame) / kListItemHeight;
    CL1->resize(CL1->width(), rows * kListItemHeight + listFrame);

    // The main menu's two items are never shown; they carry the window's shortcuts.
    M1 = new QAction("Ende", this);
    M1->setShortcut(QKeySequence(Qt::Key_Escape));
    M5 = new QAction("M", this);
    M5->setShortcuts({QKeySequence(Qt::Key_Return), QKeySequence(Qt::Key_Enter)});
    CopyFrame = new QAction("Copy", this);
    CopyFrame->setShortcut(QKeySequence::Copy);
    for (QAction* a : {M1, M5, CopyFrame}) {
        a->setShortcutContext(Qt::WindowShortcut);
        addAction(a);
    }

    Timer1 = new QTimer(this);
    Timer1->setInterval(kTimerIntervalMs);
    Timer1->setTimerType(Qt::PreciseTimer);

    // Tab order: CL1, E1, E3, Button2, Button1, CheckBox1, Edit1, E2, Button3,
    // then the chart, which takes the keyboard to pan and to read its bodies.
    PB1->setFocusPolicy(Qt::StrongFocus);
    QWidget* order[] = {CL1, E1, E3, Button2, Button1, CheckBox1, Edit1, E2, Button3, PB1};
    for (std::size_t k = 1; k < std::size(order); ++k) {
        setTabOrder(order[k - 1], order[k]);
    }
    // The window opens with the check list focused, the first of the tab order.
    CL1->setFocus();
    NameControls();
    PlaceSurfaces();
}

void Tform1::WireEvents()
{
    connect(PB1, &PaintBox::paintRequested, this, [this] {
        // On a screen of another pixel ratio the bitmaps are made afresh, as
        // after a resize.
        if (PB1->devicePixelRatioF() != scene_.View.PixelRatio) {
            FormShow(this);
            return;
        }
        // The window came on the screen before the first frame was drawn.
        if (!pipeline_ && activated_) MakePipeline();
        Guarded(ErrorReporter::Source::Repeating, [this] { NewOrbitals(PB1); });
    });
    const auto userRedraw = [this](QObject* sender) {
        return [this, sender] {
            Guarded(ErrorReporter::Source::UserAction, [this, sender] { NewOrbitals(sender); });
        };
    };
    connect(Button1, &QPushButton::clicked, this, userRedraw(Button1));
    // A click anywhere on an item, or Space on the current one, turns its check
    // mark over; then the chart is redrawn.
    connect(CL1, &QListWidget::itemClicked, this, [this](QListWidgetItem* item) {
        ToggleCheck(item);
        Guarded(ErrorReporter::Source::UserAction, [this] { NewOrbitals(CL1); });
    });
    CL1->installEventFilter(this);
    connect(CheckBox1, &QCheckBox::clicked, this, userRedraw(CheckBox1));
    for (QToolButton* b : {S1, S2, S3}) {
        connect(b, &QToolButton::clicked, this, [this, b] { PressZoom(b); });
    }
    connect(Button2, &QPushButton::clicked, this, [this] {
        Guarded(ErrorReporter::Source::UserAction, [this] { Button2Click(Button2); });
    });
    connect(Timer1, &QTimer::timeout, this, &Tform1::Timer1Event);
    connect(Button3, &QPushButton::clicked, this, [this] { Button3Click(Button3); });
    connect(M1, &QAction::triggered, this, &Tform1::Escape);
    connect(CopyFrame, &QAction::triggered, this, [this] {
        // The frame shown may be a window into pixels drawn on by the next tick.
        QApplication::clipboard()->setImage(PB1->Frame().copy());
    });
    controller_ = new ChartController(
        static_cast<ChartBox*>(PB1), scene_,
        {.Redraw = [this] { RedrawView(); },
         .Zoom = [this](int way) { PressZoom(way > 0 ? S1 : S3); },
         .ShownDate = [this] { return FieldDate{shownDay_, shownMonth_, shownYear_}; },
         .Pointers = [this] { return offChartPointers_; },
         .SetPointers = [this](bool shown) { SetOffChartPointers(shown); },
         .MoreChoices = [this](QMenu& menu, std::optional<std::size_t> body) {
             Added->FillMenu(menu, body);
         }},
        this);
    connect(controller_, &ChartController::chartMenuRequested, this, &Tform1::chartMenuRequested);
    WireExplanations();
    WireKeys();
}

void Tform1::PlaceSurfaces()
{
    const int w = width();
    const int h = height();
    P2->setGeometry(0, 0, w, h);
    P3->setGeometry(0, 0, w, h);
    ChartPanel->setGeometry(0, 0, w, h);
    const int panel = PanelSpan();
    PanelScroll->setGeometry(w - panel, 0, panel, h);
    P6->resize(kPanelWidth, std::max(h, kDesignedHeight));
    PB1->setGeometry(0, 0, w - panel, h);
}

bool Tform1::Guarded(ErrorReporter::Source source, const std::function<void()>& body)
{
    try {
        body();
        return true;
    } catch (const ConvertError& error) {
        Reporter->Report(QString::fromUtf8(error.what()), source);
        return false;
    }
}

void Tform1::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    if (event->spontaneous()) {
        return;
    }
    if (!centred_) {
        centred_ = true;
        FitToScreen();
    }
    FormShow(this);
    if (!activated_) {
        activated_ = true;
        FormActivate(this);
        // The frame drawn so far used the layout's date and scale 0: the first
        // paint must draw afresh.
        PB1->Invalidate();
        // The first frame is drawn as soon as the show has gone to the window
        // system, while the window manager maps the window, so that the first
        // paint finds it ready. Should the paint come first, it draws the frame
        // itself and this finds nothing to do.
        QTimer::singleShot(0, this, [this] {
            if (pipeline_) return;
            MakePipeline();
            Guarded(ErrorReporter::Source::UserAction, [this] { NewOrbitals(this); });
        });
    }
}

void Tform1::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    const bool maximised = windowState() & (Qt::WindowMaximized | Qt::WindowFullScreen);
    if (!maximised && size() != restoredSize_) {
        // The border is fixed: a size that neither maximising nor restoring
        // gave goes straight back to the designed one (or the one fitted to a
        // smaller screen).
        QTimer::singleShot(0, this, [this] {
            if (!(windowState() & (Qt::WindowMaximized | Qt::WindowFullScreen))) {
                resize(restoredSize_);
            }
        });
    }
    PlaceSurfaces();
    // The resize that Qt delivers just before the first show is followed at once
    // by the show's own FormShow.
    if (!centred_) {
        return;
    }
    FormShow(this);
}

void Tform1::FormShow(QObject*)
{
    Timer1->stop();
    Button2->setText("Simulation");
    // The chart is drawn at the device's resolution: the bitmaps hold its device
    // pixels, and the frame is marked with the ratio so that Qt shows it 1:1.
    scene_.Width = PB1->width();
    scene_.Height = PB1->height();
    scene_.View.PixelRatio = PB1->devicePixelRatioF();
    KeepShownFrame();
    pipeline_.reset();
    shownLayer_.reset();
    shownFrame_.reset();
    LoadCatalogue();
    // Before the window is activated (the first show) the chart would be drawn
    // for no date at scale 0 and never seen: the first frame is drawn afresh for
    // today (showEvent). Start-up saves that whole drawing, and the bitmaps are
    // made only then, when the window's size is settled.
    if (!activated_) {
        return;
    }
    MakePipeline();
    Guarded(ErrorReporter::Source::UserAction, [this] { NewOrbitals(this); });
}

void Tform1::MakePipelineAhead()
{
    // The chart as the window is laid out at its designed height: all but the panel.
    aheadRatio_ = devicePixelRatioF();
    Scene empty;
    empty.Width = width() - kPanelWidth;
    empty.Height = height();
    empty.View.PixelRatio = aheadRatio_;
    aheadPipeline_ = std::async(std::launch::async, [empty] {
        auto pipeline = std::make_unique<ChartPipeline>(empty.DeviceWidth(), empty.DeviceHeight(),
                                                        DeviceRatio(empty.View.PixelRatio));
        // The orbit layer's bitmap too, drawn once for a chart without bodies:
        // the first real drawing finds it made, and draws all of it afresh.
        pipeline->DrawLayer(empty);
        return pipeline;
    });
}

void Tform1::MakePipeline()
{
    const int w = scene_.DeviceWidth();
    const int h = scene_.DeviceHeight();
    if (aheadPipeline_.valid()) {
        std::unique_ptr<ChartPipeline> ahead = aheadPipeline_.get();
        if (aheadRatio_ == scene_.View.PixelRatio && ahead->Frame().Width() == w &&
            ahead->Frame().Height() == h) {
            pipeline_ = std::move(ahead);
            return;
        }
    }
    pipeline_ = std::make_unique<ChartPipeline>(w, h, DeviceRatio(scene_.View.PixelRatio));
}

void Tform1::LoadCatalogue()
{
    std::vector<std::string> lines;
    lines.reserve(static_cast<std::size_t>(liste->count()));
    for (int i = 0; i < liste->count(); ++i) {
        lines.push_back(liste->item(i)->text().toStdString());
    }
    LoadedCatalogue loaded = ::LoadCatalogue(lines);

    const QSignalBlocker blocker(CL1);
    CL1->clear();
    for (std::size_t k = 0; k < loaded.Names.size(); ++k) {
        auto* item = new QListWidgetItem(QString::fromStdString(loaded.Names[k]), CL1);
        item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
        item->setCheckState(loaded.Checked[k] ? Qt::Checked : Qt::Unchecked);
    }
    // The catalogue's scene gives the bodies their orbit colours.
    Scene catalogue = CatalogueScene(std::move(loaded));
    scene_.Bodies = std::move(catalogue.Bodies);
    scene_.Names = std::move(catalogue.Names);
    scene_.Drawn.clear();
    Added->Restore();
    selectedBodies_.assign(scene_.Bodies.size() + 1, 0);
}

void Tform1::S7C(QObject*)
{
    KeepShownFrame();
    pipeline_.reset();
    shownLayer_.reset();
    shownFrame_.reset();
    close();
}

void Tform1::FormActivate(QObject*)
{
    int year = 0;
    int month = 0;
    int day = 0;
    Today(year, month, day);
    day_ = day;
    month_ = month;
    year_ = year;
    scene_.DayNumber = JulianDay(year_, month_, day_);
    yearText_ = QString::fromStdString(IntToStr(year_));
    monthText_ = QString::fromStdString(IntToStr(month_));
    dayText_ = QString::fromStdString(IntToStr(day_));
    E1->setText(dayText_);
    E2->setText(monthText_);
    E3->setText(yearText_);
    scene_.Scale = kStartScale;
}

void Tform1::DateChange()
{
    dayText_ = E1->text();
    monthText_ = E2->text();
    yearText_ = E3->text();
    day_ = StrToInt(dayText_.toStdString());
    month_ = StrToInt(monthText_.toStdString());
    year_ = StrToInt(yearText_.toStdString());
    scene_.DayNumber = JulianDay(year_, month_, day_);
    shownYear_ = year_;
    shownMonth_ = month_;
    shownDay_ = day_;
    Reporter->Succeeded();
}

void Tform1::KeepShownFrame()
{
    if (!PB1->Frame().isNull()) PB1->SetFrame(PB1->Frame().copy(), {});
}

const Bitmap* Tform1::FrameBuffer() const
{
    if (!pipeline_) return nullptr;
    return ChartWindow(pipeline_->Frame(), pipeline_->FrameOrigin(), shownFrame_);
}

const Bitmap* Tform1::OrbitLayer() const
{
    if (!pipeline_ || !pipeline_->Layer()) return nullptr;
    return ChartWindow(*pipeline_->Layer(), pipeline_->LayerOrigin(), shownLayer_);
}

const Bitmap* Tform1::ChartWindow(const Bitmap& source, PixelPoint origin,
                                  std::unique_ptr<Bitmap>& kept) const
{
    const int w = scene_.DeviceWidth();
    const int h = scene_.DeviceHeight();
    if (source.Width() == w && source.Height() == h) return &source;
    if (!kept || kept->Width() != w || kept->Height() != h) kept = std::make_unique<Bitmap>(w, h);
    kept->GetCanvas().CopyRect(Rect{0, 0, w, h}, source.GetCanvas(),
                               Rect{origin.X, origin.Y, origin.X + w, origin.Y + h});
    return kept.get();
}

void Tform1::NewOrbitals(QObject*)
{
    if (!pipeline_) {
        return;
    }
    DateChange();
    std::vector<bool> checked(static_cast<std::size_t>(CL1->count()));
    for (int i = 0; i < CL1->count(); ++i) {
        checked[static_cast<std::size_t>(i)] = CL1->item(i)->checkState() == Qt::Checked;
    }
    CollectSelectedBodies(checked, selectedBodies_);
    scene_.Drawn = DrawnBodies(selectedBodies_, std::min(scene_.Names.size(), scene_.Bodies.size()));
    scene_.Belts = CheckBox1->isChecked();
    // A body no longer drawn is no longer followed, and the Sun comes back to
    // the middle.
    if (scene_.View.Followed && std::find(scene_.Drawn.begin(), scene_.Drawn.end(),
                                          *scene_.View.Followed) == scene_.Drawn.end()) {
        scene_.View.Followed.reset();
        scene_.View.SunOffset = {};
    }
    FollowBody(scene_);
    pipeline_->DrawLayer(scene_);
    PB1Paint();
    DescribeChart();
}

void Tform1::PB1Paint()
{
    if (!pipeline_ || !pipeline_->Layer()) {
        return;
    }
    PB1->ReleaseFrame();
    pipeline_->Compose(scene_);
    FrameDrawn();
    PB1->SetFrame(pipeline_->Window());
}

void Tform1::MendFrame(const TickChange& tick)
{
    // Before the first layer only a tick that draws one has a frame to show.
    if (!pipeline_ || (!pipeline_->Layer() && !tick.OrbitsMoved && !tick.ViewMoved)) {
        return;
    }
    PB1->ReleaseFrame();
    const std::vector<Rect>& changed = pipeline_->Advance(scene_, tick);
    FrameDrawn();
    changedRects_.clear();
    for (const Rect& r : changed) {
        changedRects_.emplace_back(r.Left, r.Top, r.Right - r.Left, r.Bottom - r.Top);
    }
    PB1->SetFrame(pipeline_->Window(), changedRects_);
}

// The zoom keeps the point at the middle of the chart in place; the reset
// also brings the Sun back to the middle.
void Tform1::S8C(QObject* sender)
{
    const double before = scene_.Scale;
    if (sender == S1) {
        scene_.Scale = static_cast<double>(static_cast<long double>(scene_.Scale) * kSqrt2);
    }
    if (sender == S3) {
        scene_.Scale = static_cast<double>(static_cast<long double>(scene_.Scale) / kSqrt2);
    }
    if (sender == S2) {
        scene_.Scale = kStartScale;
    }
    if (scene_.Scale > kMaximumScale) {
        scene_.Scale = kMaximumScale;
    }
    scene_.View.SunOffset = ZoomedOffset(scene_.View.SunOffset, before, scene_.Scale);
    if (sender == S2) {
        scene_.View.SunOffset = {};
        scene_.View.Followed.reset();
    }
    NewOrbitals(sender);
}

void Tform1::Timer1Event()
{
    Guarded(ErrorReporter::Source::Repeating, [this] { Timer1Timer(Timer1); });
}

void Tform1::Button2Click(QObject*)
{
    if (Timer1->isActive()) {
        Timer1->stop();
        Button2->setText("Simulation");
        DescribeChart();
        return;
    }
    Timer1->start();
    try {
        DateChange();
        controller_->SimulationStarted();
    } catch (const ConvertError&) {
        // A simulation that cannot read its date does not start.
        Timer1->stop();
        throw;
    }
    Button2->setText("Stop");
}

void Tform1::Button3Click(QObject*)
{
    // A new About window each time, shown modally; the timer's ticks go on
    // behind it. It is released once its pending events are handled.
    auto* about = new TF35(this);
    about->exec();
    about->deleteLater();
}

void Tform1::Timer1Timer(QObject*)
{
    const std::int32_t year = StrToInt(E3->text().toStdString());
    const std::int32_t month = StrToInt(E2->text().toStdString());
    const std::int32_t day = StrToInt(E1->text().toStdString());
    FieldDate date{day, month, year};
    const TickChange tick = Tick(scene_, date, UpDown1->Position());
    if (!tick.Walked) {
        // The calendar counts in 32-bit integers; at its edge the simulation stops.
        Timer1->stop();
        Button2->setText("Simulation");
        DescribeChart();
        Reporter->Report("The simulation stopped: the date has reached the end of the "
                         "range the calendar can count",
                         ErrorReporter::Source::UserAction);
        return;
    }
    // A field whose text stays the same is not written: setting a text lays the
    // field out and repaints it even when nothing changed. The digits are
    // compared as they are, without making a text of them first.
    const auto write = [](QLineEdit* field, std::int64_t value) {
        const std::string digits = IntToStr(value);
        const QLatin1String text(digits.data(), static_cast<qsizetype>(digits.size()));
        if (field->text() != text) {
            field->setText(text);
        }
    };
    write(E1, date.Day);
    write(E2, date.Month);
    write(E3, date.Year);
    shownYear_ = date.Year;
    shownMonth_ = date.Month;
    shownDay_ = date.Day;
    Reporter->Succeeded();
    controller_->DayChanged();
    MendFrame(tick);
}

std::optional<std::size_t> Tform1::MarkerAt(QPoint at) const { return controller_->MarkerAt(at); }

QString Tform1::MarkerTip(QPoint at) const { return controller_->MarkerTip(at); }

std::unique_ptr<QMenu> Tform1::ChartMenu(QPoint at) { return controller_->ChartMenu(at); }

void Tform1::OpenChartMenu(QPoint at) { controller_->OpenChartMenu(at); }

void Tform1::CentreOn(std::size_t index) { controller_->CentreOn(index); }

void Tform1::Follow(std::size_t index) { controller_->Follow(index); }

void Tform1::CentreOnSun() { controller_->CentreOnSun(); }

void Tform1::PanBy(int dx, int dy) { controller_->PanBy(dx, dy); }

void Tform1::SetDistanceScale(DistanceScale distance) { controller_->SetDistanceScale(distance); }

void Tform1::SetLabelLayout(LabelLayout labels) { controller_->SetLabelLayout(labels); }

void Tform1::SetPositions(PositionsModel model) { controller_->SetPositions(model); }

void Tform1::ToggleCheck(QListWidgetItem* item)
{
    if (item != nullptr) {
        item->setCheckState(item->checkState() == Qt::Checked ? Qt::Unchecked : Qt::Checked);
    }
}

bool Tform1::eventFilter(QObject* watched, QEvent* event)
{
    if (Explain(watched, event)) {
        return true;
    }
    if (watched == CL1 && event->type() == QEvent::KeyPress &&
        static_cast<QKeyEvent*>(event)->key() == Qt::Key_Space) {
        ToggleCheck(CL1->currentItem());
        Guarded(ErrorReporter::Source::UserAction, [this] { NewOrbitals(CL1); });
        return true;
    }
    return QWidget::eventFilter(watched, event);
}

void Tform1::PressZoom(QToolButton* button)
{
    Guarded(ErrorReporter::Source::UserAction, [this, button] { S8C(button); });
}

void Tform1::WireExplanations()
{
    for (QWidget* w : std::initializer_list<QWidget*>{E1, E2, E3, L25, L26, L27, Edit1, L29,
                                                      UpDown1, S1, S2, S3, L28}) {
        w->installEventFilter(this);
    }
}

QString Tform1::ControlTip(QObject* control) const
{
    if (control == E1 || control == E2 || control == E3 || control == L25 || control == L26 ||
        control == L27) {
        return QString::fromStdString(DateFieldsNote(E1->text().toStdString(),
                                                     E2->text().toStdString(),
                                                     E3->text().toStdString(), scene_.DayNumber));
    }
    if (control == Edit1 || control == L29 || control == UpDown1) {
        return QString::fromStdString(StepNote(Edit1->text().toStdString(),
                                               UpDown1->PositionInForce(), kStepLimit,
                                               kTimerIntervalMs));
    }
    QString action;
    if (control == S1) {
        action = QString("Zoom in: the scale times √2, at most %1 pixels per AU "
                         "(or the wheel forward)\n")
                     .arg(kMaximumScale);
    } else if (control == S3) {
        action = "Zoom out: the scale divided by √2 (or the wheel back)\n";
    } else if (control == S2) {
        action = QString("Back to %1 pixels per AU\n").arg(kStartScale);
    } else if (control != L28) {
        return {};
    }
    return action +
           QString::fromStdString(ScaleNote(scene_.Scale, PB1->width(), scene_.View.Distance));
}

bool Tform1::Explain(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::ToolTip) {
        const QString tip = ControlTip(watched);
        if (tip.isEmpty()) {
            return false;
        }
        QToolTip::showText(static_cast<QHelpEvent*>(event)->globalPos(), tip,
                           static_cast<QWidget*>(watched));
        return true;
    }
    return false;
}

void Tform1::RedrawView()
{
    Guarded(ErrorReporter::Source::UserAction, [this] { NewOrbitals(PB1); });
}
