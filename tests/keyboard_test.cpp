// The window by keyboard alone: the zoom shortcuts, and the focused chart's
// keys that pan it, read its nearest body and open its menu.
#include <gtest/gtest.h>

#include <QContextMenuEvent>
#include <QMenu>
#include <QSignalSpy>
#include <QToolTip>
#include <cmath>
#include <optional>

#include "core/placement.h"

#include "tests/window_fixture.h"

namespace {

class KeyboardTest : public WindowFixture {
protected:
    // Shows the window, makes it the active one and gives the chart the focus.
    void ShowWithChartFocused()
    {
        Show();
        form->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(form.get()));
        form->PB1->setFocus();
        Settle();
        ASSERT_EQ(QApplication::focusWidget(), form->PB1);
    }

    void Key(QWidget* to, Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
    {
        QTest::keyClick(to, key, modifiers);
        Settle();
    }
};

TEST_F(KeyboardTest, ZoomShortcutsGoTheWayOfTheButtons)
{
    ShowWithChartFocused();
    const double r2 = std::sqrt(2.0);
    struct Row {
        Qt::Key key;
        double expected;   // pixels per AU: 60 times powers of √2, as the buttons step
        const char* note;
    };
    const Row rows[] = {
        {Qt::Key_Plus, 60 * r2, "Ctrl++: 60·√2"},
        {Qt::Key_Equal, 120, "Ctrl+=: exactly 120"},
        {Qt::Key_Minus, 60 * r2, "Ctrl+-: back to 60·√2"},
        {Qt::Key_0, 60, "Ctrl+0: reset to 60"},
    };
    // From the chart and from a date field alike: the shortcuts belong to the window.
    for (QWidget* focus : {static_cast<QWidget*>(form->PB1), static_cast<QWidget*>(form->E1)}) {
        focus->setFocus();
        for (const Row& r : rows) {
            Key(focus, r.key, Qt::ControlModifier);
            EXPECT_NEAR(form->ShownScene().Scale, r.expected, 1e-12) << r.note;
        }
    }
    const QImage byKeys = form->PB1->Frame();
    Click(form->S2);
    EXPECT_EQ(form->PB1->Frame(), byKeys);

    // A date that cannot be read fails a shortcut as it fails a click: one box.
    form->E1->setText("12a");
    Key(form->PB1, Qt::Key_Minus, Qt::ControlModifier);
    ASSERT_EQ(messages.size(), 1);
    EXPECT_EQ(messages[0], "'12a' ist kein gültiger Integerwert.");
}

TEST_F(KeyboardTest, ArrowsPanTheChartAndHomeBringsTheSunBack)
{
    ShowWithChartFocused();
    // The Sun is drawn at the middle of the 872 × 778 chart, (436, 389), moved
    // by the pan; each press moves it 40 pixels against the arrow.
    struct Row {
        Qt::Key key;
        QPoint sun;
    };
    const Row rows[] = {
        {Qt::Key_Right, {396, 389}}, {Qt::Key_Right, {356, 389}}, {Qt::Key_Down, {356, 349}},
        {Qt::Key_Left, {396, 349}},  {Qt::Key_Up, {396, 389}},    {Qt::Key_Home, {436, 389}},
    };
    for (const Row& r : rows) {
        Key(form->PB1, r.key);
        EXPECT_EQ(FramePixel(r.sun.x(), r.sun.y()), Rgb(kYellow)) << r.sun.x() << "," << r.sun.y();
        const PixelPoint offset = form->ShownScene().View.SunOffset;
        EXPECT_EQ(QPoint(offset.X, offset.Y), r.sun - QPoint(436, 389));
    }
    EXPECT_TRUE(messages.isEmpty());
}

TEST_F(KeyboardTest, EnterOrIReadsTheBodyNearestTheMiddle)
{
    ShowWithChartFocused();
    // Earth (index 2, 1 AU) and Mars (3, 1.52 AU): the Earth is nearer the Sun,
    // which stands in the middle.
    CheckOnly({2, 3});
    Click(form->Button1);
    form->PB1->setFocus();
    for (Qt::Key key : {Qt::Key_Return, Qt::Key_I}) {
        QToolTip::hideText();
        Key(form->PB1, key);
        EXPECT_TRUE(QToolTip::isVisible());
        EXPECT_TRUE(QToolTip::text().startsWith("Earth\n2026-12-16\n")) << QToolTip::text().toStdString();
        EXPECT_EQ(form->PB1->accessibleDescription(), QToolTip::text());
    }
    // Panned so that Mars's marker is the nearer, it is Mars's turn.
    const ChartGeometry chart = form->ShownScene().Geometry();
    const PixelPoint mars = MarkerPoint(chart, "Mars", form->ShownScene().Bodies[3],
                                        form->ShownScene().DayNumber);
    for (int dx = mars.X - 436; std::abs(dx) >= 40; dx -= dx > 0 ? 40 : -40)
        Key(form->PB1, dx > 0 ? Qt::Key_Right : Qt::Key_Left);
    for (int dy = mars.Y - 389; std::abs(dy) >= 40; dy -= dy > 0 ? 40 : -40)
        Key(form->PB1, dy > 0 ? Qt::Key_Down : Qt::Key_Up);
    Key(form->PB1, Qt::Key_I);
    EXPECT_TRUE(QToolTip::text().startsWith("Mars\n")) << QToolTip::text().toStdString();
    EXPECT_TRUE(messages.isEmpty());
}

TEST_F(KeyboardTest, TheMenuKeyAndShiftF10AskForTheChartsMenuAtItsMiddle)
{
    ShowWithChartFocused();
    QSignalSpy asked(form.get(), &Tform1::chartMenuRequested);
    // The window system turns the menu key into a keyboard context-menu event.
    QContextMenuEvent menuKey(QContextMenuEvent::Keyboard, QPoint(5, 5), form->PB1->mapToGlobal(QPoint(5, 5)));
    QApplication::sendEvent(form->PB1, &menuKey);
    Key(form->PB1, Qt::Key_F10, Qt::ShiftModifier);
    ASSERT_EQ(asked.size(), 2);
    for (const QList<QVariant>& call : asked) {
        EXPECT_EQ(call.at(0).toPoint(), form->PB1->rect().center());
    }
    Key(form->PB1, Qt::Key_F10);
    EXPECT_EQ(asked.size(), 2) << "F10 alone is not the menu";
    // What was asked for is the chart's own menu, shown.
    bool shown = false;
    for (const QMenu* menu : form->PB1->findChildren<QMenu*>()) {
        for (const QAction* action : menu->actions()) {
            shown = shown || (menu->isVisible() && action->text() == "Centre on the Sun");
        }
    }
    EXPECT_TRUE(shown);
}

// Esc closes what is open first: the keyboard read-out of a body, then the
// chart's menu; only with nothing open does it close the window.
TEST_F(KeyboardTest, EscClosesTheReadOutAndTheMenuBeforeTheWindow)
{
    ShowWithChartFocused();
    const QString description = form->PB1->accessibleDescription();
    Key(form->PB1, Qt::Key_I);
    ASSERT_TRUE(QToolTip::isVisible());
    Key(form->PB1, Qt::Key_Escape);
    EXPECT_TRUE(form->isVisible()) << "Esc with the read-out open closed the window";
    EXPECT_TRUE(WaitUntil([] { return !QToolTip::isVisible(); }));
    EXPECT_EQ(form->PB1->accessibleDescription(), description) << "the chart's own description is back";

    form->OpenChartMenu(form->PB1->rect().center());
    ASSERT_TRUE(WaitUntil([] { return QApplication::activePopupWidget() != nullptr; }));
    QTest::keyClick(QApplication::activePopupWidget(), Qt::Key_Escape);
    Settle();
    EXPECT_TRUE(WaitUntil([] { return QApplication::activePopupWidget() == nullptr; }));
    EXPECT_TRUE(form->isVisible()) << "Esc in the menu closed the window";

    form->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(form.get()));
    form->PB1->setFocus();
    Key(form->PB1, Qt::Key_Escape);
    EXPECT_FALSE(form->isVisible());
    EXPECT_TRUE(messages.isEmpty());
}

// F follows and C centres on the body that Enter or I reads out: the one
// nearest the middle.
TEST_F(KeyboardTest, FFollowsAndCCentresOnTheBodyReadOut)
{
    ShowWithChartFocused();
    CheckOnly({2, 3});   // Earth and Mars; the Earth is nearer the Sun in the middle
    Click(form->Button1);
    form->PB1->setFocus();
    Key(form->PB1, Qt::Key_I);
    EXPECT_TRUE(QToolTip::text().startsWith("Earth\n"));
    Key(form->PB1, Qt::Key_F);
    EXPECT_EQ(form->ShownScene().View.Followed, std::optional<std::size_t>(2));
    const QPoint middle(form->PB1->width() / 2, form->PB1->height() / 2);
    EXPECT_EQ(FramePixel(middle.x(), middle.y()), Rgb(form->ShownScene().Bodies[2].Color));

    // Back to the Sun, then panned until Mars is the nearer, as the arrows pan.
    form->CentreOnSun();
    const PixelPoint mars = SceneMarkerPoint(form->ShownScene(), 3);
    for (int dx = mars.X - middle.x(); std::abs(dx) >= 40; dx -= dx > 0 ? 40 : -40)
        Key(form->PB1, dx > 0 ? Qt::Key_Right : Qt::Key_Left);
    for (int dy = mars.Y - middle.y(); std::abs(dy) >= 40; dy -= dy > 0 ? 40 : -40)
        Key(form->PB1, dy > 0 ? Qt::Key_Down : Qt::Key_Up);
    Key(form->PB1, Qt::Key_C);
    EXPECT_FALSE(form->ShownScene().View.Followed.has_value());
    const PixelPoint centred = SceneMarkerPoint(form->ShownScene(), 3);
    EXPECT_EQ(QPoint(centred.X, centred.Y), middle);
    EXPECT_TRUE(messages.isEmpty());
}

// The chart's menu reaches every checked body, wherever its marker is (on the
// chart or off it), and the Sun: "Centre on ▸" and "Follow ▸".
TEST_F(KeyboardTest, TheMenuReachesEveryCheckedBodyAndTheSun)
{
    Show();
    CheckOnly({0, 2, 5, 7, 18, 35});   // Mercury, Earth, Saturn, Neptune (off the chart), Halley, the last
    Click(form->Button1);
    const std::unique_ptr<QMenu> menu = form->ChartMenu(QPoint(3, 3));
    QStringList expected{"The Sun"};
    for (const std::size_t index : form->ShownScene().Drawn)
        expected << QString::fromStdString(BodyLabel(form->ShownScene().Names[index]));
    ASSERT_EQ(expected.size(), 7);
    QMenu* centre = nullptr;
    QMenu* follow = nullptr;
    for (QAction* action : menu->actions()) {
        if (action->text() == "Centre on") centre = action->menu();
        if (action->text() == "Follow") follow = action->menu();
    }
    ASSERT_NE(centre, nullptr);
    ASSERT_NE(follow, nullptr);
    for (QMenu* submenu : {centre, follow}) {
        QStringList texts;
        for (const QAction* action : submenu->actions()) texts << action->text();
        EXPECT_EQ(texts, expected) << submenu->title().toStdString();
    }
    // Neptune, off the chart, followed from the submenu: its marker comes to the middle.
    follow->actions().at(4)->trigger();
    Settle();
    EXPECT_EQ(form->ShownScene().View.Followed, std::optional<std::size_t>(7));
    const QPoint middle(form->PB1->width() / 2, form->PB1->height() / 2);
    EXPECT_EQ(FramePixel(middle.x(), middle.y()), Rgb(form->ShownScene().Bodies[7].Color));
    // The Sun from "Centre on": back in the middle, nothing followed.
    const std::unique_ptr<QMenu> again = form->ChartMenu(QPoint(3, 3));
    for (QAction* action : again->actions())
        if (action->text() == "Centre on") action->menu()->actions().first()->trigger();
    Settle();
    EXPECT_FALSE(form->ShownScene().View.Followed.has_value());
    EXPECT_EQ(form->ShownScene().View.SunOffset, PixelPoint{});
    EXPECT_TRUE(messages.isEmpty());
}

// With the keyboard focus the chart shows a frame round its edge, painted over
// the frame: the frame itself stays the classic chart.
TEST_F(KeyboardTest, TheFocusedChartShowsAFocusFrameOverItsEdge)
{
    Show();
    form->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(form.get()));
    form->Button3->setFocus();
    Settle();
    const QImage frame = form->PB1->Frame().copy();
    const QImage unfocused = form->PB1->grab().toImage().convertToFormat(QImage::Format_RGB32);
    form->PB1->setFocus();
    Settle();
    const QImage focused = form->PB1->grab().toImage().convertToFormat(QImage::Format_RGB32);
    const QRgb highlight = form->PB1->palette().color(QPalette::Highlight).rgb();
    const int w = focused.width();
    const int h = focused.height();
    for (const QPoint edge : {QPoint(0, h / 2), QPoint(1, h / 3), QPoint(w - 1, h / 2), QPoint(w / 2, 0),
                              QPoint(w / 3, h - 2), QPoint(w / 2, h - 1)}) {
        EXPECT_EQ(focused.pixel(edge), highlight) << edge.x() << "," << edge.y();
        EXPECT_NE(unfocused.pixel(edge), highlight) << edge.x() << "," << edge.y();
    }
    EXPECT_EQ(focused.copy(2, 2, w - 4, h - 4), unfocused.copy(2, 2, w - 4, h - 4));
    EXPECT_EQ(form->PB1->Frame(), frame);
}

}  // namespace
