// The main window, driven through its real controls on the offscreen platform.
#include <gtest/gtest.h>

#include "main_window/chart_controller.h"

#include <QClipboard>
#include <QElapsedTimer>
#include <QLabel>
#include <QProcess>
#include <QScrollArea>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QWindow>
#include <cmath>
#include <memory>
#include <numeric>
#include <set>

#include "ephemeris/XAstro.h"
#include "core/calendar.h"
#include "platform/pictures.h"
#include "platform/up_down.h"
#include "tests/window_fixture.h"

namespace {

using WindowTest = WindowFixture;

// The one test on the local clock: the window starts on today's date, and its
// first frame is kestrova-render's chart of that date. Labels fall wherever the
// date puts them, even over the Sun, so the frame is compared whole with an
// image of the same day rather than read at fixed pixels.
TEST_F(WindowTest, StartUpShowsTodayAtScale60WithTheDefaultBodies)
{
    form->Today = clockToday;
    const QDate today = QDate::currentDate();
    Show();
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const QString out = folder.filePath("today.png");
    QProcess render;
    render.start(KESTROVA_RENDER, {"--date", today.toString("yyyy-M-d"), "-o", out});
    ASSERT_TRUE(render.waitForFinished(60000));
    ASSERT_EQ(render.exitCode(), 0) << render.readAllStandardError().toStdString();
    if (QDate::currentDate() != today) GTEST_SKIP() << "the date changed during the test";

    EXPECT_EQ(form->E1->text(), QString::number(today.day()));
    EXPECT_EQ(form->E2->text(), QString::number(today.month()));
    EXPECT_EQ(form->E3->text(), QString::number(today.year()));
    EXPECT_EQ(form->ShownScene().Scale, 60.0);
    EXPECT_EQ(form->ShownScene().DayNumber, JulianDay(today.year(), today.month(), today.day()));
    EXPECT_EQ(form->windowTitle(), "Kestrova");
    EXPECT_EQ(form->size(), QSize(1081, 778));
    EXPECT_EQ(form->PB1->size(), QSize(872, 778));

    ASSERT_EQ(form->CL1->count(), 36);
    const auto& names = CatalogueText();
    for (int i = 0; i < 36; ++i) {
        EXPECT_EQ(form->CL1->item(i)->text().toStdString(), names[static_cast<std::size_t>(6 * i)]);
        const bool checked = i < 8 || i == 23;
        EXPECT_EQ(form->CL1->item(i)->checkState() == Qt::Checked, checked) << i;
    }
    EXPECT_EQ(form->SelectedBodies().size(), 37u);
    EXPECT_EQ(form->SelectedBodies()[0], 9);
    EXPECT_FALSE(form->liste->isVisible());
    // The first frame on screen is today's scale-60 chart with the default bodies;
    // the Sun sits at the centre of the orbit layer, where no label is drawn.
    EXPECT_EQ(QImage(out).convertToFormat(QImage::Format_RGB32), form->PB1->Frame());
    EXPECT_EQ(form->OrbitLayer()->Image().pixel(436, 389), Rgb(kYellow));
    EXPECT_TRUE(titles.isEmpty());
}

TEST_F(WindowTest, OrbitLayerGeometryAtTheDesignedSize)
{
    Show();
    CheckOnly({2});
    Click(form->Button1);
    const QImage& layer = form->OrbitLayer()->Image();
    // Sun: yellow disc, white rim, box (432, 385, 441, 394).
    EXPECT_EQ(layer.pixel(436, 389), Rgb(kYellow));
    EXPECT_EQ(layer.pixel(432, 389), Rgb(kWhite));
    EXPECT_EQ(layer.pixel(440, 389), Rgb(kWhite));
    EXPECT_EQ(layer.pixel(436, 385), Rgb(kWhite));
    EXPECT_EQ(layer.pixel(436, 393), Rgb(kWhite));
    EXPECT_EQ(layer.pixel(441, 389), Rgb(kBlack));
    // Earth's orbit: perihelion vertex and the point at true anomaly 180°.
    EXPECT_EQ(layer.pixel(423, 332), Rgb(OrbitColors[2]));
    EXPECT_EQ(layer.pixel(450, 448), Rgb(OrbitColors[2]));
    // The 3.4 AU ring bounds every red pixel (the 30 and 50 AU rings lie off the chart).
    EXPECT_EQ(BoxOf(kRed), (Rect{232, 185, 641, 594}));

    // Up to 500 and down to 62.5: the 3.4 AU ring's box has four sums ending in .5.
    for (int i = 0; i < 7; ++i) Click(form->S1);
    for (int i = 0; i < 6; ++i) Click(form->S3);
    ASSERT_EQ(form->ShownScene().Scale, 62.5);
    EXPECT_EQ(BoxOf(kRed), (Rect{224, 176, 650, 602}));
}

TEST_F(WindowTest, AClickOnANameOrSpaceTurnsItsCheckOverAndRedraws)
{
    Show();
    QListWidget* list = form->CL1;
    const auto clickItem = [&](int row) {
        const QRect r = list->visualItemRect(list->item(row));
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, r.center());
        Settle();
    };
    clickItem(18);   // Halley, on its name
    EXPECT_EQ(list->item(18)->checkState(), Qt::Checked);
    EXPECT_EQ(form->SelectedBodies()[0], 10);
    EXPECT_EQ(form->SelectedBodies()[10], 23);
    EXPECT_EQ(form->SelectedBodies()[9], 18);
    clickItem(18);
    EXPECT_EQ(list->item(18)->checkState(), Qt::Unchecked);
    EXPECT_EQ(form->SelectedBodies()[0], 9);
    list->setFocus();
    list->setCurrentRow(2);
    QTest::keyClick(list, Qt::Key_Space);
    Settle();
    EXPECT_EQ(list->item(2)->checkState(), Qt::Unchecked);
    EXPECT_EQ(form->SelectedBodies()[0], 8);
}

TEST_F(WindowTest, BeltBoxAndEmptyCheckList)
{
    Show();
    CheckOnly({});
    Click(form->CheckBox1);   // unchecks the belts and redraws
    ASSERT_FALSE(form->CheckBox1->isChecked());
    EXPECT_EQ(form->SelectedBodies()[0], 0);
    EXPECT_EQ(BoxOf(kRed).Right, -1);
    EXPECT_EQ(BoxOf(kYellow), (Rect{433, 386, 440, 393}));
    // With no body checked the frame equals the orbit layer.
    EXPECT_EQ(form->PB1->Frame(), form->OrbitLayer()->Image());
}

TEST_F(WindowTest, ZoomButtonsStepByTheSquareRootOfTwo)
{
    Show();
    const double r2 = std::sqrt(2.0);
    struct Step { QToolButton* button; double expected; const char* note; };
    const std::vector<Step> steps = {
        {form->S1, 60 * r2, "60·√2"},      {form->S1, 120, "exactly 120"},
        {form->S1, 120 * r2, "120·√2"},    {form->S1, 240, "exactly 240"},
        {form->S1, 240 * r2, "240·√2"},    {form->S1, 480, "exactly 480"},
        {form->S1, 500, "held at 500"},    {form->S1, 500, "stays 500"},
        {form->S3, 500 / r2, "500/√2"},    {form->S3, 250, "250"},
        {form->S3, 250 / r2, "250/√2"},    {form->S3, 125, "125"},
        {form->S3, 125 / r2, "125/√2"},    {form->S3, 62.5, "62.5"},
        {form->S3, 62.5 / r2, "62.5/√2"},  {form->S3, 31.25, "31.25"},
        {form->S2, 60, "reset"},           {form->S1, 60 * r2, "in"},
        {form->S3, 60, "in then out gives 60 exactly"},
    };
    for (const Step& s : steps) {
        Click(s.button);
        if (s.expected == std::floor(s.expected) || s.expected == 62.5 || s.expected == 31.25) {
            EXPECT_EQ(form->ShownScene().Scale, s.expected) << s.note;
        } else {
            EXPECT_NEAR(form->ShownScene().Scale, s.expected, 1e-12) << s.note;
        }
    }
}

TEST_F(WindowTest, MarkersStandWhereTheirRulesPutThem)
{
    Show();
    CheckOnly({2, 11, 18, 35});   // Earth, Pluto, Halley, 2001 FR85
    TypeDate(15, 12, 2026);
    Click(form->Button1);
    const double day = JulianDay(2026, 12, 15);
    ASSERT_EQ(form->ShownScene().DayNumber, day);
    const double cx = 436, cy = 389;
    double scale = form->ShownScene().Scale;
    const auto radius = [&](const BodyRecord& b, double v) {
        const double p = b.SemiMajorAxis * (1 - b.Eccentricity * b.Eccentricity);
        return scale * p / (1 + b.Eccentricity * std::cos(v * M_PI / 180));
    };
    const auto at = [&](double lambda, double rho) {
        return std::pair{static_cast<int>(std::lround(cx + rho * std::cos(lambda * M_PI / 180))),
                         static_cast<int>(std::lround(cy - rho * std::sin(lambda * M_PI / 180)))};
    };
    // Earth: on its drawn orbit at the ephemeris longitude.
    const BodyRecord& earth = form->ShownScene().Bodies[2];
    const double L = HeliocentricLongitude("Earth", day);
    const auto [ex, ey] = at(L, radius(earth, L - earth.PerihelionLongitude));
    EXPECT_TRUE(ColourNear(ex, ey, OrbitColors[2])) << ex << "," << ey;

    // Zoomed out to 60/8 pixels per AU, Pluto and Halley are on the chart.
    for (int i = 0; i < 6; ++i) Click(form->S3);
    scale = form->ShownScene().Scale;
    ASSERT_EQ(scale, 7.5);
    // Pluto: the direction from the Sun turns uniformly from its perihelion epoch 1981.4125.
    const BodyRecord& pluto = form->ShownScene().Bodies[11];
    const double fPluto = 0.4125 * 365.25 / 30;
    const double tP = JulianDay(1981, static_cast<int>(std::nearbyint(fPluto)),
                                static_cast<int>(std::nearbyint((fPluto - std::floor(fPluto)) * 30)));
    const double thetaP = std::fmod((day - tP) * 360 / 365.25 / pluto.Period + pluto.PerihelionLongitude, 360.0);
    const auto [px, py] = at(thetaP, radius(pluto, thetaP - pluto.PerihelionLongitude));
    EXPECT_TRUE(ColourNear(px, py, OrbitColors[11])) << px << "," << py;

    // Halley: uniform turning about the empty focus, from perihelion on 1986-01-06.
    const BodyRecord& halley = form->ShownScene().Bodies[18];
    const double tH = JulianDay(1986, 1, 6);
    const double w = halley.PerihelionLongitude;
    const auto [qx, qy] = at(w, radius(halley, 0));
    const auto [ax, ay] = at(w + 180, radius(halley, 180));
    const int ccx = (qx + ax) / 2, ccy = (qy + ay) / 2;
    const double theta = std::fmod((day - tH) * 360 / 365.25 / halley.Period + w + 180, 360.0);
    const auto [hx, hy] = at(theta, radius(halley, theta - w));
    EXPECT_TRUE(ColourNear(2 * ccx - hx, 2 * ccy - hy, OrbitColors[18 % 15]));
}

TEST_F(WindowTest, MaximiseRedrawsAroundTheNewCentreWithTheDefaultMarks)
{
    Show();
    TypeDate(3, 7, 1999);
    Click(form->Button1);
    Click(form->S1);
    const double scale = form->ShownScene().Scale;
    {
        const QSignalBlocker blocker(form->CL1);
        form->CL1->item(2)->setCheckState(Qt::Unchecked);    // Earth
        form->CL1->item(18)->setCheckState(Qt::Checked);     // Halley
    }
    form->showMaximized();
    WaitUntil([&] { return form->size() == QSize(1920, 1080); }, 1000);
    ASSERT_EQ(form->size(), QSize(1920, 1080)) << form->geometry().x() << "," << form->geometry().y();
    Settle();
    EXPECT_EQ(form->PB1->size(), QSize(1920 - 209, 1080));
    EXPECT_EQ(form->PanelScroll->geometry(), QRect(1920 - 209, 0, 209, 1080));
    EXPECT_EQ(form->P6->geometry(), QRect(0, 0, 209, 1080)) << "the whole panel, not scrolled";
    EXPECT_EQ(form->ShownScene().Geometry().CenterX, (1920 - 209) / 2);
    EXPECT_EQ(form->ShownScene().Geometry().CenterY, 540);
    EXPECT_EQ(form->FrameBuffer()->Width(), 1920 - 209);
    EXPECT_EQ(form->PB1->Frame().pixel(form->ShownScene().Geometry().CenterX, form->ShownScene().Geometry().CenterY), Rgb(kYellow));
    EXPECT_EQ(form->CL1->item(2)->checkState(), Qt::Checked);
    EXPECT_EQ(form->CL1->item(18)->checkState(), Qt::Unchecked);
    EXPECT_EQ(form->E1->text(), "3");
    EXPECT_EQ(form->E3->text(), "1999");
    EXPECT_EQ(form->ShownScene().Scale, scale);

    // Restoring goes back to the designed size and centre.
    form->showNormal();
    ASSERT_TRUE(WaitUntil([&] { return form->size() == QSize(1081, 778); }));
    Settle();
    EXPECT_EQ(form->ShownScene().Geometry().CenterX, 436);
    EXPECT_EQ(form->ShownScene().Geometry().CenterY, 389);
}

TEST_F(WindowTest, ADraggedBorderGoesBackToTheDesignedSize)
{
    Show();
    form->resize(1200, 900);
    Settle();
    EXPECT_EQ(form->size(), QSize(1081, 778));
    EXPECT_EQ(form->PB1->size(), QSize(872, 778));
}

TEST_F(WindowTest, BadDateTextIsReportedOnceAndLeavesTheChart)
{
    Show();
    struct Case { QString text; QString message; };
    const Case cases[] = {
        {"", "'' ist kein gültiger Integerwert."},
        {"12a", "'12a' ist kein gültiger Integerwert."},
        {"1 ", "'1 ' ist kein gültiger Integerwert."},
    };
    for (const Case& c : cases) {
        messages.clear();
        titles.clear();
        const QImage before = form->PB1->Frame();
        const double dayBefore = form->ShownScene().DayNumber;
        form->E1->setText(c.text);
        Click(form->Button1);
        ASSERT_EQ(messages.size(), 1) << c.text.toStdString();
        EXPECT_EQ(messages[0], c.message);
        EXPECT_EQ(titles[0], "Kestrova");
        EXPECT_EQ(form->ShownScene().DayNumber, dayBefore);
        EXPECT_EQ(form->PB1->Frame(), before);
        // Repaints while the text is bad open no further box and keep the frame.
        for (int i = 0; i < 5; ++i) {
            form->PB1->Invalidate();
            Settle();
        }
        EXPECT_EQ(messages.size(), 1);
        EXPECT_EQ(form->PB1->Frame(), before);
        // Fixed: the next paint draws normally.
        form->E1->setText("1");
        form->PB1->Invalidate();
        Settle();
        EXPECT_EQ(messages.size(), 1);
        EXPECT_NE(form->ShownScene().DayNumber, dayBefore);
        TypeDate(kPinnedToday.day(), kPinnedToday.month(), kPinnedToday.year());
        Click(form->Button1);
    }
}

TEST_F(WindowTest, NegativeYearDrawsTheYearTyped)
{
    Show();
    TypeDate(1, 1, -500);
    Click(form->Button1);
    EXPECT_EQ(form->ShownScene().DayNumber, JulianDay(-500, 1, 1));
}

TEST_F(WindowTest, EnterDoesNothingAndEscCloses)
{
    Show();
    const double day = form->ShownScene().DayNumber;
    const QImage frame = form->PB1->Frame();
    // A date in the fields that a redraw would show: Enter must not draw it.
    TypeDate(1, 1, 1990);
    for (QWidget* w : std::initializer_list<QWidget*>{form->E1, form->E2, form->E3, form->Edit1,
                                                      form->Button1, form->Button2, form->Button3,
                                                      form->CheckBox1, form->CL1}) {
        w->setFocus();
        QTest::keyClick(w, Qt::Key_Return);
        QTest::keyClick(w, Qt::Key_Enter);
        Settle();
        EXPECT_EQ(form->ShownScene().DayNumber, day) << w->metaObject()->className();
        EXPECT_EQ(form->PB1->Frame(), frame) << w->metaObject()->className();
        EXPECT_FALSE(form->Timer1->isActive()) << w->metaObject()->className();
    }
    EXPECT_TRUE(form->CheckBox1->isChecked());
    EXPECT_EQ(form->E3->text(), "1990");
    ASSERT_TRUE(form->isVisible());
    form->E2->setFocus();
    QTest::keyClick(form->E2, Qt::Key_Escape);
    Settle();
    EXPECT_FALSE(form->isVisible());
    EXPECT_EQ(form->FrameBuffer(), nullptr);
}

TEST_F(WindowTest, CtrlCCopiesTheFrameAndATooltipNamesTheMarker)
{
    Show();
    form->Button1->setFocus();
    QTest::keyClick(form->Button1, Qt::Key_C, Qt::ControlModifier);
    const QImage copied = QApplication::clipboard()->image();
    ASSERT_FALSE(copied.isNull());
    EXPECT_EQ(copied.convertToFormat(QImage::Format_RGB32), form->PB1->Frame());

    const ChartGeometry chart = form->ShownScene().Geometry();
    const PixelPoint earth = MarkerPoint(chart, "Earth", form->ShownScene().Bodies[2], form->ShownScene().DayNumber);
    const QString tip = form->MarkerTip(QPoint(earth.X + 2, earth.Y - 1));
    EXPECT_TRUE(tip.startsWith("Earth\n")) << tip.toStdString();
    EXPECT_TRUE(tip.contains(" AU")) << tip.toStdString();
    EXPECT_TRUE(form->MarkerTip(QPoint(5, 5)).isEmpty());
}

// kestrova-render draws the window's frame: same date, scale, size, bodies and belts
// give the same pixels.
TEST_F(WindowTest, TheRenderToolDrawsTheWindowsFrame)
{
    Show();
    struct State {
        QString day, month, year;
        int zoomIn;
        std::vector<int> bodies;
        bool belts;
        QStringList arguments;
    };
    std::vector<int> all(36);
    std::iota(all.begin(), all.end(), 0);
    const std::vector<int> defaults = {0, 1, 2, 3, 4, 5, 6, 7, 23};
    const State states[] = {
        {"16", "12", "2026", 0, defaults, true, {"--date", "2026-12-16"}},
        {"1", "1", "2000", 7, all, true, {"--date", "2000-1-1", "--scale", "500", "--bodies", "all"}},
        {"4", "10", "1200", 0, {2, 11, 18}, true,
         {"--date", "1200-10-4", "--bodies", "Earth,Pluto,halley"}},
        {"1", "3", "-500", 0, defaults, false, {"--date", "-500-3-1", "--no-belts"}},
    };
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const QString out = folder.filePath("frame.png");
    for (const State& st : states) {
        Click(form->S2);
        for (int i = 0; i < st.zoomIn; ++i) Click(form->S1);
        CheckOnly(st.bodies);
        if (form->CheckBox1->isChecked() != st.belts) Click(form->CheckBox1);
        form->E1->setText(st.day);
        form->E2->setText(st.month);
        form->E3->setText(st.year);
        Click(form->Button1);

        QProcess render;
        render.start(KESTROVA_RENDER, QStringList(st.arguments) << "--size" << "872x778" << "-o" << out);
        ASSERT_TRUE(render.waitForFinished(60000));
        ASSERT_EQ(render.exitCode(), 0) << render.readAllStandardError().toStdString();
        const QImage drawn(out);
        EXPECT_EQ(drawn.convertToFormat(QImage::Format_RGB32), form->FrameBuffer()->Image())
            << st.arguments.join(' ').toStdString();
        if (!st.belts) Click(form->CheckBox1);
    }
}

// kestrova-render draws the window's trails: Earth followed with one-year trails
// and sight lines, the window simulated for 30 days, and the tool's image of the
// same day, the same pixels.
TEST_F(WindowTest, TheRenderToolDrawsTheWindowsTrails)
{
    constexpr std::size_t kEarth = 2;   // catalogue index
    Show();
    CheckOnly({0, 1, 2, 3, 4, 18});
    form->E1->setText("1");
    form->E2->setText("9");
    form->E3->setText("2020");
    Click(form->Button1);
    form->Chart()->SetTrail(TrailSpan::Year);
    form->Chart()->SetSightLines(true);
    form->Follow(kEarth);
    form->Edit1->setText("1");
    for (int tick = 0; tick < 30; ++tick) form->Timer1Event();
    ASSERT_EQ(form->E1->text(), "1");
    ASSERT_EQ(form->E2->text(), "10");

    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const QString out = folder.filePath("trails.png");
    QProcess render;
    render.start(KESTROVA_RENDER,
                 {"--date", "2020-10-1", "--bodies", "Mercury,Venus,Earth,Mars,Jupiter,Halley",
                  "--centre", "Earth", "--trail", "365", "--sight-lines", "--size", "872x778",
                  "-o", out});
    ASSERT_TRUE(render.waitForFinished(60000));
    ASSERT_EQ(render.exitCode(), 0) << render.readAllStandardError().toStdString();
    EXPECT_EQ(QImage(out).convertToFormat(QImage::Format_RGB32), form->FrameBuffer()->Image());
}

// After every tick, whether the markers moved or not, the paint box holds the
// whole frame and the screen shows it.
TEST_F(WindowTest, ThePaintBoxHoldsAndShowsTheWholeFrameAfterEachTick)
{
    Show();
    TypeDate(1, 1, 2000);
    Click(form->Button1);
    struct Case { int step; const char* why; };
    const Case cases[] = {
        {30, "the markers move"},
        {30, "and again"},
        {0, "nothing moves"},
        {0, "nothing moves again"},
    };
    for (const Case& c : cases) {
        const QImage before = form->PB1->Frame();
        form->Edit1->setText(QString::number(c.step));
        form->Timer1Event();
        EXPECT_EQ(form->PB1->Frame(), form->FrameBuffer()->Image()) << c.why;
        EXPECT_EQ(form->PB1->Frame() == before, c.step == 0) << c.why;
        Settle();
        EXPECT_EQ(ShownChart(), form->PB1->Frame()) << c.why;
    }
}

// Every control's place, size, caption and font as the layout gives them,
// before the window is first shown and again after.
TEST_F(WindowTest, ControlsStandWhereTheLayoutPutsThem)
{
    struct Row {
        const char* name;
        QWidget* widget;
        QRect geometry;   // relative to P6
        QString caption;  // "" for controls without one
        int fontPixels;
        bool bold;
    };
    const Row rows[] = {
        {"L24", form->L24, {16, 16, 51, 14}, "Objects", 12, true},
        {"L25", form->L25, {32, 508, 24, 14}, "Day", 12, false},
        {"E1", form->E1, {80, 504, 57, 22}, "18", 12, false},
        {"L26", form->L26, {32, 536, 39, 14}, "Month", 12, false},
        {"E2", form->E2, {80, 532, 57, 22}, "2", 12, false},
        {"L27", form->L27, {32, 562, 27, 14}, "Year", 12, false},
        {"E3", form->E3, {80, 556, 57, 22}, "2002", 12, false},
        {"L29", form->L29, {34, 584, 10, 20}, QString(QChar(0x0394)), 16, false},
        {"Edit1", form->Edit1, {80, 584, 57, 22}, "1", 12, false},
        {"UpDown1", form->UpDown1, {137, 584, 16, 22}, "", 12, false},
        {"Button1", form->Button1, {12, 622, 88, 25}, "Draw", 12, false},
        {"Button2", form->Button2, {108, 622, 88, 25}, "Simulation", 12, false},
        {"S1", form->S1, {16, 660, 23, 22}, "", 12, false},
        {"S2", form->S2, {40, 660, 23, 22}, "", 12, false},
        {"S3", form->S3, {64, 660, 23, 22}, "", 12, false},
        {"L28", form->L28, {96, 664, 33, 14}, "Scale", 12, false},
        {"CheckBox1", form->CheckBox1, {16, 696, 176, 19}, "Asteroid-, Kuiper-Belt", 11, false},
        {"Button3", form->Button3, {16, 720, 81, 25}, "About ...", 12, false},
        {"liste", form->liste, {16, 728, 188, 136}, "", 12, false},
    };
    const auto caption = [](QWidget* w) {
        if (auto* label = qobject_cast<QLabel*>(w)) return label->text();
        if (auto* button = qobject_cast<QAbstractButton*>(w)) return button->text();
        if (auto* edit = qobject_cast<QLineEdit*>(w)) return edit->text();
        return QString();
    };
    const auto checkPlaces = [&](const char* when) {
        for (const Row& r : rows) {
            EXPECT_EQ(r.widget->parentWidget(), form->P6) << r.name << when;
            EXPECT_EQ(r.widget->geometry(), r.geometry) << r.name << when;
        }
        // The panel in its scroll area, whole at the designed height.
        EXPECT_EQ(form->PanelScroll->geometry(), QRect(872, 0, 209, 778)) << when;
        EXPECT_EQ(form->P6->geometry(), QRect(0, 0, 209, 778)) << when;
        EXPECT_EQ(form->PB1->geometry(), QRect(0, 0, 872, 778)) << when;
    };
    checkPlaces(" before the first show");
    for (const Row& r : rows) {
        EXPECT_EQ(caption(r.widget), r.caption) << r.name;
        EXPECT_EQ(r.widget->font().family(), "Verdana") << r.name;
        EXPECT_EQ(r.widget->font().pixelSize(), r.fontPixels) << r.name;
        EXPECT_EQ(r.widget->font().bold(), r.bold) << r.name;
        if (auto* label = qobject_cast<QLabel*>(r.widget)) {
            EXPECT_TRUE(label->autoFillBackground()) << r.name;
            EXPECT_EQ(label->palette().color(QPalette::Window), QColor(240, 240, 240)) << r.name;
            EXPECT_EQ(label->palette().color(QPalette::WindowText),
                      r.widget == form->L24 ? QColor(0, 0, 128) : form->palette().color(QPalette::WindowText))
                << r.name;
        }
    }
    // The panels: white, white, the black chart panel, and P6 in F0F0F0.
    const std::pair<QWidget*, QColor> panels[] = {
        {form->P2, Qt::white}, {form->P3, Qt::white}, {form->ChartPanel, Qt::black},
        {form->P6, QColor(240, 240, 240)}};
    for (const auto& [panel, colour] : panels) {
        EXPECT_TRUE(panel->autoFillBackground());
        EXPECT_EQ(panel->palette().color(QPalette::Window), colour);
    }
    EXPECT_EQ(form->font().family(), "Verdana");
    EXPECT_EQ(form->font().pixelSize(), 12);
    // The speed buttons are flat, take no focus and carry their pictures.
    const std::pair<QToolButton*, QSize> speedButtons[] = {
        {form->S1, {20, 20}}, {form->S2, {16, 16}}, {form->S3, {20, 20}}};
    for (const auto& [button, picture] : speedButtons) {
        EXPECT_TRUE(button->autoRaise());
        EXPECT_EQ(button->focusPolicy(), Qt::NoFocus);
        EXPECT_EQ(button->iconSize(), picture);
        EXPECT_FALSE(button->icon().isNull());
    }
    EXPECT_TRUE(form->CheckBox1->isChecked());
    EXPECT_FALSE(form->Timer1->isActive());
    EXPECT_EQ(form->Timer1->interval(), 20);

    // The check list: 14-pixel rows, a height of whole rows at most 438, in F0F0F0.
    Show();
    checkPlaces(" after the first show");
    EXPECT_FALSE(form->liste->isVisible());
    QListWidget* list = form->CL1;
    EXPECT_EQ(list->x(), 8);
    EXPECT_EQ(list->y(), 40);
    EXPECT_EQ(list->width(), 193);
    EXPECT_LE(list->height(), 438);
    EXPECT_GT(list->height(), 438 - 14);
    EXPECT_EQ(list->viewport()->height() % 14, 0) << list->viewport()->height();
    for (int i = 0; i < list->count(); ++i) {
        EXPECT_EQ(list->visualItemRect(list->item(i)).height(), 14) << i;
    }
    const QImage shown = list->viewport()->grab().toImage();
    EXPECT_EQ(shown.pixel(shown.width() - 30, 5 * 14 + 7), qRgb(240, 240, 240)) << "row 5, right of its name";
}

TEST_F(WindowTest, TabVisitsTheControlsInTheirTabOrder)
{
    Show();
    form->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(form.get()));
    EXPECT_EQ(QApplication::focusWidget(), form->CL1) << "the window opens on the check list";
    form->CL1->setFocus();
    Settle();
    ASSERT_EQ(QApplication::focusWidget(), form->CL1);
    const std::pair<const char*, QWidget*> order[] = {
        {"E1", form->E1},           {"E3", form->E3},    {"Button2", form->Button2},
        {"Button1", form->Button1}, {"CheckBox1", form->CheckBox1},
        {"Edit1", form->Edit1},     {"E2", form->E2},    {"Button3", form->Button3},
        {"PB1", form->PB1},         {"CL1", form->CL1},
    };
    for (const auto& [name, widget] : order) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        Settle();
        EXPECT_EQ(QApplication::focusWidget(), widget) << "expected " << name;
    }
}

// The timer runs at 20 ms, and a click on "Simulation" does not step the date
// at once: the first tick comes one interval later.
TEST_F(WindowTest, TheFirstTickFollowsOneIntervalAfterSimulation)
{
    Show();
    ASSERT_EQ(form->E1->text(), "16");
    EXPECT_EQ(form->Timer1->interval(), 20);
    EXPECT_FALSE(form->Timer1->isActive());
    QElapsedTimer sinceClick;
    qint64 firstTick = -1;
    QString dayAtFirstTick;
    QObject::connect(form->Timer1, &QTimer::timeout, form.get(), [&] {
        if (firstTick < 0) {
            firstTick = sinceClick.nsecsElapsed();
            dayAtFirstTick = form->E1->text();
            form->Button2Click(form->Button2);
        }
    });
    sinceClick.start();
    form->Button2Click(form->Button2);
    EXPECT_TRUE(form->Timer1->isActive());
    EXPECT_EQ(form->Button2->text(), "Stop");
    EXPECT_EQ(form->E1->text(), "16") << "the click itself moves nothing";
    ASSERT_TRUE(WaitUntil([&] { return firstTick >= 0; }));
    // Timers of one millisecond's precision: never earlier than 19 ms.
    EXPECT_GE(firstTick, 19'000'000) << firstTick << " ns";
    EXPECT_EQ(dayAtFirstTick, "17") << "one tick, one step of one day";
}

// The close box ends the program as the Esc key does, but without Esc's
// handler: the bitmaps are not released by it.
TEST_F(WindowTest, TheCloseBoxEndsTheProgramWithoutTheEscHandler)
{
    Show();
    QSignalSpy escape(form->M1, &QAction::triggered);
    // The message loop of the program, ended by the window's close as it is in
    // the program, or after ten seconds with code 1.
    QTimer::singleShot(0, form.get(), [this] { form->windowHandle()->close(); });
    QTimer guard;
    guard.setSingleShot(true);
    QObject::connect(&guard, &QTimer::timeout, [] { QCoreApplication::exit(1); });
    guard.start(10000);
    EXPECT_EQ(QApplication::exec(), 0) << "closing the last window ends the message loop";
    guard.stop();
    EXPECT_FALSE(form->isVisible());
    EXPECT_EQ(escape.count(), 0);
    EXPECT_NE(form->FrameBuffer(), nullptr);
    EXPECT_NE(form->OrbitLayer(), nullptr);
}

// Bodies 15 to 35 take the orbit colours again from the first: body k is drawn
// in colour k mod 15.
TEST_F(WindowTest, BodiesFromFifteenOnAreDrawnInColourIndexModFifteen)
{
    Show();
    Click(form->CheckBox1);   // no belt rings; every orbit from 15 on passes within 1 AU of the Sun
    const Rect sun{430, 383, 443, 396};
    for (int k = 15; k < 36; ++k) {
        CheckOnly({k});
        Click(form->Button1);
        const QImage& layer = form->OrbitLayer()->Image();
        std::set<QRgb> colours;
        for (int y = 0; y < layer.height(); ++y)
            for (int x = 0; x < layer.width(); ++x)
                if (x < sun.Left || x >= sun.Right || y < sun.Top || y >= sun.Bottom)
                    colours.insert(layer.pixel(x, y));
        EXPECT_EQ(colours, (std::set<QRgb>{Rgb(kBlack), Rgb(OrbitColors[k % 15])})) << "body " << k;
        EXPECT_EQ(form->ShownScene().Bodies[static_cast<std::size_t>(k)].Color, OrbitColors[k % 15]) << k;
        // The marker, on the frame, is filled with the same colour.
        const ChartGeometry chart = form->ShownScene().Geometry();
        const PixelPoint p = MarkerPoint(chart, form->ShownScene().Names[static_cast<std::size_t>(k)],
                                         form->ShownScene().Bodies[static_cast<std::size_t>(k)], form->ShownScene().DayNumber);
        if (p.X >= 0 && p.X < 872 && p.Y >= 0 && p.Y < 778) {
            EXPECT_EQ(FramePixel(p.X, p.Y), Rgb(OrbitColors[k % 15])) << "marker of body " << k;
        }
    }
}

// Pluto is labelled "Pluto", not by its whole name, 6 pixels left of and 4 below
// its marker point, over an 8 × 8 marker box in its colour.
TEST_F(WindowTest, PlutosLabelIsPluto)
{
    Show();
    for (int i = 0; i < 6; ++i) Click(form->S3);   // 7.5 pixels per AU
    CheckOnly({11});
    TypeDate(1, 6, 2030);
    Click(form->Button1);
    const ChartGeometry chart = form->ShownScene().Geometry();
    const PixelPoint p = MarkerPoint(chart, "Dwarfplanet Pluto", form->ShownScene().Bodies[11], form->ShownScene().DayNumber);
    Bitmap expected(872, 778);
    Canvas& canvas = expected.GetCanvas();
    canvas.CopyRect({0, 0, 872, 778}, form->OrbitLayer()->GetCanvas(), {0, 0, 872, 778});
    canvas.SetFont(kWhite, "Verdana", 8, DeviceRatio(1));
    canvas.SetBrushColor(OrbitColors[11]);
    canvas.Ellipse(p.X - 4, p.Y - 4, p.X + 4, p.Y + 4);
    canvas.SetBrushStyle(BrushStyle::Clear);
    canvas.TextOut(p.X - 6, p.Y + 4, "Pluto");
    EXPECT_EQ(form->PB1->Frame(), expected.Image());
}

// Bodies are drawn in catalogue order, each label right after its marker: where
// a later body's marker falls on an earlier body's label, the marker is on top.
TEST_F(WindowTest, ALaterMarkerCoversAnEarlierLabel)
{
    Show();
    for (int i = 0; i < 6; ++i) Click(form->S3);   // 7.5 pixels per AU: Earth 7 pixels out
    CheckOnly({0, 2});   // Mercury, Earth
    // Earth below the Sun, on Mercury's label, which starts 4 pixels below Mercury.
    TypeDate(23, 7, 2026);
    Click(form->Button1);
    const ChartGeometry chart = form->ShownScene().Geometry();
    const PixelPoint mercury = MarkerPoint(chart, "Mercury", form->ShownScene().Bodies[0], form->ShownScene().DayNumber);
    const PixelPoint earth = MarkerPoint(chart, "Earth", form->ShownScene().Bodies[2], form->ShownScene().DayNumber);
    ASSERT_GE(earth.Y + 3, mercury.Y + 4) << "Earth's marker reaches Mercury's label";

    const auto drawn = [&](std::initializer_list<int> order) {
        auto frame = std::make_unique<Bitmap>(872, 778);
        frame->GetCanvas().CopyRect({0, 0, 872, 778}, form->OrbitLayer()->GetCanvas(), {0, 0, 872, 778});
        frame->GetCanvas().SetFont(kWhite, "Verdana", 8, DeviceRatio(1));
        for (int k : order) {
            Scene one = form->ShownScene();
            one.Drawn = {static_cast<std::size_t>(k)};
            DrawBodyMarkers(frame->GetCanvas(), one);
        }
        return frame->Image().copy();
    };
    const QImage catalogueOrder = drawn({0, 2});
    ASSERT_NE(catalogueOrder, drawn({2, 0})) << "the marker and the label overlap";
    EXPECT_EQ(form->PB1->Frame(), catalogueOrder);
    // Earth's marker inside is whole, Mercury's glyphs nowhere on it.
    for (int y = earth.Y - 2; y <= earth.Y + 2; ++y)
        for (int x = earth.X - 1; x <= earth.X + 1; ++x)
            EXPECT_EQ(FramePixel(x, y), Rgb(OrbitColors[2])) << x << "," << y;
}

// The reset button shows a blue anticlockwise circular arrow: its head, the part
// that stands out beyond the ring, lies just clockwise of the ring's opening, so
// that the arrow runs anticlockwise into it.
TEST(ResetPicture, IsABlueAnticlockwiseArrow)
{
    const QImage picture = ResetPicture();
    ASSERT_EQ(picture.size(), QSize(16, 16));
    const double cx = 8, cy = 8;
    double massPerSector[12] = {};
    double headX = 0, headY = 0;
    int headPixels = 0;
    int blue = 0;
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 16; ++x) {
            const QColor c = QColor::fromRgba(picture.pixel(x, y));
            if (c.alpha() < 128) continue;
            EXPECT_GT(c.blue(), 2 * std::max(c.red(), c.green())) << x << "," << y;
            ++blue;
            const double dx = x + 0.5 - cx;
            const double dy = cy - (y + 0.5);   // upward
            double angle = std::atan2(dy, dx) * 180 / M_PI;
            if (angle < 0) angle += 360;
            massPerSector[static_cast<int>(angle / 30) % 12] += 1;
            if (std::hypot(dx, dy) > 6.5) {
                headX += dx;
                headY += dy;
                ++headPixels;
            }
        }
    ASSERT_GT(blue, 30);
    ASSERT_GT(headPixels, 0) << "an arrow head beyond the ring";
    double head = std::atan2(headY, headX) * 180 / M_PI;
    if (head < 0) head += 360;
    const int gap = static_cast<int>(std::min_element(std::begin(massPerSector), std::end(massPerSector)) -
                                     std::begin(massPerSector));
    EXPECT_EQ(massPerSector[gap], 0) << "the ring is open";
    const double gapAngle = gap * 30 + 15;
    const double fromHeadToGap = std::fmod(gapAngle - head + 360, 360);
    EXPECT_LT(fromHeadToGap, 120) << "head at " << head << "°, opening at " << gapAngle << "°";
}

}  // namespace
