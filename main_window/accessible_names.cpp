// The names and descriptions a screen reader speaks for the main window's
// controls, and the chart's description of what it shows.
#include <QAccessible>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QCheckBox>
#include <QToolButton>
#include <utility>

#include "core/simulation_date.h"
#include "main_window/chart_description.h"
#include "main_window/rovuz_eng.h"
#include "platform/paint_box.h"
#include "platform/up_down.h"

void Tform1::NameControls()
{
    struct Naming {
        QWidget* Control;
        QString Name;          // empty: the control's own text is its name
        QString Description;
    };
    const Naming namings[] = {
        {P6, "Controls", {}},
        {CL1, "Bodies to show", "Check a body to draw its orbit and marker"},
        {E1, "Day", "Day of the date to draw"},
        {E2, "Month", "Month of the date to draw, 1 to 12"},
        {E3, "Year", "Year of the date to draw; 0 is 1 BC, negative years before it"},
        {Edit1, "Step in days",
         QString("Days the simulation moves the date at each step, %1 to %2")
             .arg(-kStepLimit)
             .arg(kStepLimit)},
        {UpDown1, "Step arrows", {}},
        {Button1, {}, "Draw the chart for the date in the fields"},
        {Button2, {}, "Start or stop moving the date by the step"},
        {S1, "Zoom in", "Scale times the square root of two (Ctrl and plus)"},
        {S3, "Zoom out", "Scale divided by the square root of two (Ctrl and minus)"},
        {S2, "Reset zoom", QString("Back to %1 pixels per AU (Ctrl and 0)").arg(kStartScale)},
        {CheckBox1, "Asteroid and Kuiper belts", "Rings of the asteroid belt and the Kuiper belt"},
        {Button3, "About", "The program's version and when it was built"},
        {PB1, "Chart", {}},   // its description is what it shows (DescribeChart)
    };
    for (const Naming& n : namings) {
        if (!n.Name.isEmpty()) n.Control->setAccessibleName(n.Name);
        if (!n.Description.isEmpty()) n.Control->setAccessibleDescription(n.Description);
    }
    UpDown1->NameArrows("Step up", "Step down");
    // The labels before the date and step fields name them for a reader that
    // follows the label relation.
    const std::pair<QLabel*, QWidget*> labels[] = {{L25, E1}, {L26, E2}, {L27, E3}, {L29, Edit1}};
    for (const auto& [label, field] : labels) label->setBuddy(field);
    // A check mark turned over in the list is announced as the item's checked
    // state changing (the list loaded afresh is not: its signals are blocked).
    connect(CL1, &QListWidget::itemChanged, this, [this](QListWidgetItem* item) {
        QAccessible::State changed;
        changed.checked = true;
        QAccessibleStateChangeEvent event(CL1, changed);
        event.setChild(CL1->row(item));
        QAccessible::updateAccessibility(&event);
    });
}

void Tform1::DescribeChart()
{
    const QString description = ChartDescription(scene_, shownYear_, shownMonth_, shownDay_);
    // Setting a description announces a change to the accessibility tools even
    // when the text stays the same: a repaint of the same chart says nothing, and
    // leaves a body's note read out since (ReadNearestBody) in place.
    if (chartDescription_ != description) {
        chartDescription_ = description;
        PB1->setAccessibleDescription(description);
    }
}
