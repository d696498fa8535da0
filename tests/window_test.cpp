// The main window, driven through its real controls on the offscreen platform.
#include <gtest/gtest.h>

#include <QClipboard>
#include <QDir>
#include <QProcess>
#include <cmath>
#include <numeric>
#include <memory>

#include "ephemeris/XAstro.h"
#include "main_window/calendar.h"
#include "tests/window_fixture.h"

namespace {

using WindowTest = WindowFixture;

TEST_F(WindowTest, StartUpShowsTodayAtScale60WithTheDefaultBodies)
{
    Show();
    const QDate today = QDate::currentDate();
    EXPECT_EQ(form->E1->text(), QString::number(today.day()));
    EXPECT_EQ(form->E2->text(), QString::number(today.month()));
    EXPECT_EQ(form->E3->text(), QString::number(today.year()));
    EXPECT_EQ(form->Scale, 60.0);
    EXPECT_EQ(form->DayNumber, JulianDay(today.year(), today.month(), today.day()));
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
    EXPECT_EQ(form->SelectedBodies.size(), 37u);
    EXPECT_EQ(form->SelectedBodies[0], 9);
    EXPECT_FALSE(form->liste->isVisible());
    // The first frame on screen is the scale-60 chart: the Sun at the centre and
    // Earth's orbit where scale 60 puts it.
    EXPECT_EQ(FramePixel(436, 389), Rgb(kYellow));
    EXPECT_TRUE(titles.isEmpty());
}

TEST_F(WindowTest, OrbitLayerGeometryAtTheDesignedSize)
{
    Show();
    CheckOnly({2});
    Click(form->Button1);
    const QImage& layer = form->OrbitLayer->Image();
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
    ASSERT_EQ(form->Scale, 62.5);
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
    EXPECT_EQ(form->SelectedBodies[0], 10);
    EXPECT_EQ(form->SelectedBodies[10], 23);
    EXPECT_EQ(form->SelectedBodies[9], 18);
    clickItem(18);
    EXPECT_EQ(list->item(18)->checkState(), Qt::Unchecked);
    EXPECT_EQ(form->SelectedBodies[0], 9);
    list->setFocus();
    list->setCurrentRow(2);
    QTest::keyClick(list, Qt::Key_Space);
    Settle();
    EXPECT_EQ(list->item(2)->checkState(), Qt::Unchecked);
    EXPECT_EQ(form->SelectedBodies[0], 8);
}

TEST_F(WindowTest, BeltBoxAndEmptyCheckList)
{
    Show();
    CheckOnly({});
    Click(form->CheckBox1);   // unchecks the belts and redraws
    ASSERT_FALSE(form->CheckBox1->isChecked());
    EXPECT_EQ(form->SelectedBodies[0], 0);
    EXPECT_EQ(BoxOf(kRed).Right, -1);
    EXPECT_EQ(BoxOf(kYellow), (Rect{433, 386, 440, 393}));
    // With no body checked the frame equals the orbit layer.
    EXPECT_EQ(form->PB1->Frame(), form->OrbitLayer->Image());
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
            EXPECT_EQ(form->Scale, s.expected) << s.note;
        } else {
            EXPECT_NEAR(form->Scale, s.expected, 1e-12) << s.note;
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
    ASSERT_EQ(form->DayNumber, day);
    const double cx = 436, cy = 389;
    double scale = form->Scale;
    const auto radius = [&](const BodyRecord& b, double v) {
        const double p = b.SemiMajorAxis * (1 - b.Eccentricity * b.Eccentricity);
        return scale * p / (1 + b.Eccentricity * std::cos(v * M_PI / 180));
    };
    const auto at = [&](double lambda, double rho) {
        return std::pair{static_cast<int>(std::lround(cx + rho * std::cos(lambda * M_PI / 180))),
                         static_cast<int>(std::lround(cy - rho * std::sin(lambda * M_PI / 180)))};
    };
    // Earth: on its drawn orbit at the ephemeris longitude.
    const BodyRecord& earth = form->Bodies[2];
    const double L = HeliocentricLongitude("Earth", day);
    const auto [ex, ey] = at(L, radius(earth, L - earth.PerihelionLongitude));
    EXPECT_TRUE(ColourNear(ex, ey, OrbitColors[2])) << ex << "," << ey;

    // Zoomed out to 60/8 pixels per AU, Pluto and Halley are on the chart.
    for (int i = 0; i < 6; ++i) Click(form->S3);
    scale = form->Scale;
    ASSERT_EQ(scale, 7.5);
    // Pluto: the direction from the Sun turns uniformly from its perihelion epoch 1981.4125.
    const BodyRecord& pluto = form->Bodies[11];
    const double fPluto = 0.4125 * 365.25 / 30;
    const double tP = JulianDay(1981, static_cast<int>(std::nearbyint(fPluto)),
                                static_cast<int>(std::nearbyint((fPluto - std::floor(fPluto)) * 30)));
    const double thetaP = std::fmod((day - tP) * 360 / 365.25 / pluto.Period + pluto.PerihelionLongitude, 360.0);
    const auto [px, py] = at(thetaP, radius(pluto, thetaP - pluto.PerihelionLongitude));
    EXPECT_TRUE(ColourNear(px, py, OrbitColors[11])) << px << "," << py;

    // Halley: uniform turning about the empty focus, from perihelion on 1986-01-06.
    const BodyRecord& halley = form->Bodies[18];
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
    const double scale = form->Scale;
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
    EXPECT_EQ(form->P6->geometry(), QRect(1920 - 209, 0, 209, 1080));
    EXPECT_EQ(form->CenterX, (1920 - 209) / 2);
    EXPECT_EQ(form->CenterY, 540);
    EXPECT_EQ(form->FrameBuffer->Width(), 1920 - 209);
    EXPECT_EQ(form->PB1->Frame().pixel(form->CenterX, form->CenterY), Rgb(kYellow));
    EXPECT_EQ(form->CL1->item(2)->checkState(), Qt::Checked);
    EXPECT_EQ(form->CL1->item(18)->checkState(), Qt::Unchecked);
    EXPECT_EQ(form->E1->text(), "3");
    EXPECT_EQ(form->E3->text(), "1999");
    EXPECT_EQ(form->Scale, scale);

    // Restoring goes back to the designed size and centre.
    form->showNormal();
    ASSERT_TRUE(WaitUntil([&] { return form->size() == QSize(1081, 778); }));
    Settle();
    EXPECT_EQ(form->CenterX, 436);
    EXPECT_EQ(form->CenterY, 389);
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
        const double dayBefore = form->DayNumber;
        form->E1->setText(c.text);
        Click(form->Button1);
        ASSERT_EQ(messages.size(), 1) << c.text.toStdString();
        EXPECT_EQ(messages[0], c.message);
        EXPECT_EQ(titles[0], "Kestrova");
        EXPECT_EQ(form->DayNumber, dayBefore);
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
        EXPECT_NE(form->DayNumber, dayBefore);
        TypeDate(static_cast<int>(QDate::currentDate().day()), QDate::currentDate().month(),
                 QDate::currentDate().year());
        Click(form->Button1);
    }
}

TEST_F(WindowTest, NegativeYearDrawsTheYearTyped)
{
    Show();
    TypeDate(1, 1, -500);
    Click(form->Button1);
    EXPECT_EQ(form->Year, -500);
    EXPECT_EQ(form->DayNumber, JulianDay(-500, 1, 1));
}

TEST_F(WindowTest, EnterDoesNothingAndEscCloses)
{
    Show();
    const double day = form->DayNumber;
    TypeDate(1, 1, 1990);
    for (QWidget* w : std::initializer_list<QWidget*>{form->E1, form->E2, form->E3, form->Edit1,
                                                      form->Button1, form->CL1}) {
        w->setFocus();
        QTest::keyClick(w, Qt::Key_Return);
        QTest::keyClick(w, Qt::Key_Enter);
        Settle();
        EXPECT_EQ(form->DayNumber, day) << w->metaObject()->className();
    }
    ASSERT_TRUE(form->isVisible());
    form->E2->setFocus();
    QTest::keyClick(form->E2, Qt::Key_Escape);
    Settle();
    EXPECT_FALSE(form->isVisible());
    EXPECT_EQ(form->FrameBuffer, nullptr);
}

TEST_F(WindowTest, CtrlCCopiesTheFrameAndATooltipNamesTheMarker)
{
    Show();
    form->Button1->setFocus();
    QTest::keyClick(form->Button1, Qt::Key_C, Qt::ControlModifier);
    const QImage copied = QApplication::clipboard()->image();
    ASSERT_FALSE(copied.isNull());
    EXPECT_EQ(copied.convertToFormat(QImage::Format_RGB32), form->PB1->Frame());

    const ChartGeometry chart{form->CenterX, form->CenterY, form->Scale};
    const PixelPoint earth = MarkerPoint(chart, "Earth", form->Bodies[2], form->DayNumber);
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
    const QString out = QDir::temp().filePath(QString("kestrova-window-%1.png").arg(::getpid()));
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
        EXPECT_EQ(drawn.convertToFormat(QImage::Format_RGB32), form->FrameBuffer->Image())
            << st.arguments.join(' ').toStdString();
        std::filesystem::remove(out.toStdString());
        if (!st.belts) Click(form->CheckBox1);
    }
}

// After every tick, whether the markers moved or not, the paint box holds the
// whole frame and the screen shows it.
TEST_F(WindowTest, ThePaintBoxHoldsAndShowsTheWholeFrameAfterEachTick)
{
    Show();
    TypeDate(1, 1, 2000);
    Click(form->Button1);
    const auto shown = [this] {
        const QPoint origin = form->PB1->mapTo(form.get(), QPoint(0, 0));
        return form->screen()
            ->grabWindow(form->winId(), origin.x(), origin.y(), form->PB1->width(),
                         form->PB1->height())
            .toImage()
            .convertToFormat(QImage::Format_RGB32);
    };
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
        EXPECT_EQ(form->PB1->Frame(), form->FrameBuffer->Image()) << c.why;
        EXPECT_EQ(form->PB1->Frame() == before, c.step == 0) << c.why;
        Settle();
        EXPECT_EQ(shown(), form->PB1->Frame()) << c.why;
    }
}

}  // namespace
