// The main window as a screen reader meets it, read through Qt's accessibility
// interfaces: the names of its controls, the chart's description, and what is
// left out of the tree.
#include <gtest/gtest.h>

#include <QAccessible>
#include <QListWidget>
#include <QMenu>
#include <QRegularExpression>
#include <QToolButton>
#include <map>
#include <vector>

#include "platform/up_down.h"
#include "tests/window_fixture.h"

namespace {

using AccessibilityTest = WindowFixture;

// Every interface under the window, with the object it stands for, walked as a
// screen reader walks the tree: from the window down through child().
std::map<QObject*, QAccessibleInterface*> AccessibleTree(QWidget* window)
{
    std::map<QObject*, QAccessibleInterface*> tree;
    std::vector<QAccessibleInterface*> pending{QAccessible::queryAccessibleInterface(window)};
    while (!pending.empty()) {
        QAccessibleInterface* node = pending.back();
        pending.pop_back();
        if (node == nullptr) continue;
        if (node->object() != nullptr) tree[node->object()] = node;
        for (int i = 0; i < node->childCount(); ++i) pending.push_back(node->child(i));
    }
    return tree;
}

TEST_F(AccessibilityTest, EveryControlHasANameAndTheCatalogueListIsLeftOut)
{
    Show();
    const auto tree = AccessibleTree(form.get());
    const QList<QToolButton*> arrows = form->UpDown1->findChildren<QToolButton*>();
    ASSERT_EQ(arrows.size(), 2);
    struct Row {
        QObject* control;
        QAccessible::Role role;
        QString name;
    };
    const Row rows[] = {
        {form->CL1, QAccessible::List, "Bodies to show"},
        {form->E1, QAccessible::EditableText, "Day"},
        {form->E2, QAccessible::EditableText, "Month"},
        {form->E3, QAccessible::EditableText, "Year"},
        {form->Edit1, QAccessible::EditableText, "Step in days"},
        {arrows[0], QAccessible::Button, "Step up"},
        {arrows[1], QAccessible::Button, "Step down"},
        {form->Button1, QAccessible::Button, "Draw"},
        {form->Button2, QAccessible::Button, "Simulation"},
        {form->S1, QAccessible::Button, "Zoom in"},
        {form->S3, QAccessible::Button, "Zoom out"},
        {form->S2, QAccessible::Button, "Reset zoom"},
        {form->CheckBox1, QAccessible::CheckBox, "Asteroid and Kuiper belts"},
        {form->Button3, QAccessible::Button, "About"},
        {form->PB1, QAccessible::Chart, "Chart"},
    };
    for (const Row& r : rows) {
        const auto found = tree.find(r.control);
        ASSERT_NE(found, tree.end()) << r.name.toStdString() << " is not in the tree";
        EXPECT_EQ(found->second->role(), r.role) << r.name.toStdString();
        EXPECT_EQ(found->second->text(QAccessible::Name), r.name);
    }
    // Whatever a user can act on has a name to be spoken by.
    for (const auto& [object, node] : tree) {
        const QAccessible::Role role = node->role();
        if (role == QAccessible::Button || role == QAccessible::EditableText ||
            role == QAccessible::CheckBox || role == QAccessible::List || role == QAccessible::Chart) {
            EXPECT_FALSE(node->text(QAccessible::Name).isEmpty())
                << object->metaObject()->className() << " " << object->objectName().toStdString();
        }
    }
    // The hidden catalogue list and its lines are nowhere in the tree.
    for (const auto& [object, node] : tree) {
        EXPECT_NE(object, form->liste);
        EXPECT_NE(object->parent(), form->liste);
        EXPECT_NE(node->text(QAccessible::Name), form->liste->item(0)->text());
    }
}

// The figures of one body in the chart's description: longitude (degrees) and distance (AU).
struct Spoken {
    bool found = false;
    double longitudeDeg = 0;
    double distanceAu = 0;
};
Spoken SpokenPlace(const QString& description, const QString& body)
{
    const QRegularExpression figures(QRegularExpression::escape(body) +
                                     ": longitude ([0-9.]+)°, ([0-9.]+) AU from the Sun\\.");
    const QRegularExpressionMatch m = figures.match(description);
    if (!m.hasMatch()) return {};
    return {true, m.captured(1).toDouble(), m.captured(2).toDouble()};
}

TEST_F(AccessibilityTest, TheChartDescribesTheDayItWasDrawnFor)
{
    Show();
    QAccessibleInterface* chart = QAccessible::queryAccessibleInterface(form->PB1);
    ASSERT_NE(chart, nullptr);
    const QString drawn = chart->text(QAccessible::Description);
    // The pinned day at the start scale.
    EXPECT_TRUE(drawn.startsWith("2026-12-16, 60 pixels per AU.")) << drawn.toStdString();
    // The Earth on 16 December 2026, 0 h: the December solstice of 2026 falls on
    // the 21st at 20:50 UT (the Sun at 270° of the equinox of date), 5.87 days
    // later at about 1.019° a day near perihelion, so the Earth stands at
    // 270° − 5.98° + 180° − 360° = 84.02° of date, or 83.65° in the ecliptic of
    // J2000 (precession 50.29″ a year over 26.96 years, 0.377°); its distance is
    // about 0.984 AU, two and a half weeks before perihelion (0.9833 AU).
    const Spoken earth = SpokenPlace(drawn, "Earth");
    ASSERT_TRUE(earth.found) << drawn.toStdString();
    EXPECT_NEAR(earth.longitudeDeg, 83.65, 0.15);
    EXPECT_NEAR(earth.distanceAu, 0.984, 0.002);
    EXPECT_FALSE(SpokenPlace(drawn, "Ceres").found) << "only the checked bodies are described";

    // A zoom draws afresh: 60·√2 = 84.852814 pixels per AU, said to six digits.
    Click(form->S1);
    EXPECT_TRUE(chart->text(QAccessible::Description).startsWith("2026-12-16, 84.8528 pixels per AU."));

    // Ticks leave the description alone; stopping the simulation says the day
    // reached. The ticks are driven by hand, with no events processed between.
    form->Button2Click(form->Button2);
    ASSERT_TRUE(form->Timer1->isActive());
    form->Timer1->stop();
    const QString beforeTicks = chart->text(QAccessible::Description);
    for (int tick = 0; tick < 3; ++tick) form->Timer1Event();
    EXPECT_EQ(form->E1->text(), "19");
    EXPECT_EQ(chart->text(QAccessible::Description), beforeTicks);
    form->Timer1->start();
    form->Button2Click(form->Button2);
    ASSERT_FALSE(form->Timer1->isActive());
    EXPECT_TRUE(chart->text(QAccessible::Description).startsWith("2026-12-19, 84.8528 pixels per AU."));

    CheckOnly({});
    Click(form->Button1);
    EXPECT_TRUE(chart->text(QAccessible::Description).endsWith("No bodies shown."));
}

// The state changes a screen reader is told of, as (object, child, checked changed).
struct Announced {
    QObject* Object = nullptr;
    int Child = -1;
};
std::vector<Announced>& Announcements()
{
    static std::vector<Announced> seen;
    return seen;
}
void RecordAnnouncement(QAccessibleEvent* event)
{
    if (event->type() != QAccessible::StateChanged) return;
    const auto* change = static_cast<QAccessibleStateChangeEvent*>(event);
    if (change->changedStates().checked) Announcements().push_back({event->object(), event->child()});
}

// Turning a body's check mark over, by a click or by Space, is announced as
// that item's checked state changing; loading the list afresh is not.
TEST_F(AccessibilityTest, ACheckMarkTurnedOverInTheListIsAnnounced)
{
    Show();
    QAccessible::installUpdateHandler(RecordAnnouncement);
    QAccessible::setActive(true);
    if (!QAccessible::isActive()) {
        QAccessible::installUpdateHandler(nullptr);
        GTEST_SKIP() << "no accessibility on this platform: events are not delivered";
    }
    Announcements().clear();
    QListWidgetItem* ceres = form->CL1->item(8);
    const QRect place = form->CL1->visualItemRect(ceres);
    QTest::mouseClick(form->CL1->viewport(), Qt::LeftButton, {}, place.center());
    Settle();
    form->CL1->setCurrentRow(3);
    QTest::keyClick(form->CL1, Qt::Key_Space);
    Settle();
    const std::vector<Announced> seen = Announcements();
    QAccessible::installUpdateHandler(nullptr);
    ASSERT_EQ(seen.size(), 2u);
    EXPECT_EQ(seen[0].Object, form->CL1);
    EXPECT_EQ(seen[0].Child, 8);
    EXPECT_EQ(seen[1].Child, 3);
    EXPECT_EQ(ceres->checkState(), Qt::Checked);
}

// The description names the positions model, the distance scale and what the
// compressed one means, the body followed or centred on, and in the sky model
// the bodies that fell back to their catalogue places.
TEST_F(AccessibilityTest, TheChartDescriptionSaysHowTheChartIsDrawn)
{
    Show();
    QAccessibleInterface* chart = QAccessible::queryAccessibleInterface(form->PB1);
    ASSERT_NE(chart, nullptr);
    const auto description = [chart] { return chart->text(QAccessible::Description); };
    EXPECT_TRUE(description().startsWith("2026-12-16, 60 pixels per AU. Catalogue positions. Mercury:"))
        << description().toStdString();

    form->SetDistanceScale(DistanceScale::Compressed);
    EXPECT_TRUE(description().startsWith("2026-12-16, compressed distances: 60 pixels per AU out to "
                                         "1 AU, beyond it 60 pixels times one plus the natural "
                                         "logarithm of the distance in AU."))
        << description().toStdString();
    EXPECT_FALSE(description().contains("60 pixels per AU."));
    form->SetDistanceScale(DistanceScale::Linear);

    form->Follow(3);
    EXPECT_TRUE(description().contains(" Following Mars in the middle.")) << description().toStdString();
    form->CentreOn(2);
    EXPECT_TRUE(description().contains(" Centred on Earth.")) << description().toStdString();
    EXPECT_FALSE(description().contains("Following"));
    form->CentreOnSun();

    // Eris (index 9) has no sky elements: it falls back, a hollow ring.
    CheckOnly({2, 9});
    Click(form->Button1);
    form->SetPositions(PositionsModel::Sky);
    EXPECT_TRUE(description().contains(" Sky positions."));
    EXPECT_TRUE(description().contains("as the sky model cannot place them: Dwarfplanet Eris."))
        << description().toStdString();
    EXPECT_TRUE(messages.isEmpty());
}

// The chart menu's submenus are announced as items that open a menu: each
// such item has a popup menu as its child.
TEST_F(AccessibilityTest, TheChartMenusSubmenusAreAnnouncedAsSuch)
{
    Show();
    const std::unique_ptr<QMenu> menu = form->ChartMenu(QPoint(3, 3));
    QAccessibleInterface* node = QAccessible::queryAccessibleInterface(menu.get());
    ASSERT_NE(node, nullptr);
    QStringList submenus;
    for (int i = 0; i < node->childCount(); ++i) {
        QAccessibleInterface* item = node->child(i);
        if (item->childCount() == 1 && item->child(0)->role() == QAccessible::PopupMenu)
            submenus << item->text(QAccessible::Name);
    }
    EXPECT_EQ(submenus, QStringList({"Centre on", "Follow", "Trails", "Distance scale", "Labels", "Positions"}));
}

}  // namespace
