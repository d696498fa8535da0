// Esc: the read-out or a menu first, the window last.
#include <QApplication>
#include <QToolTip>
#include <QWidget>

#include "main_window/chart_controller.h"
#include "main_window/rovuz_eng.h"
#include "platform/paint_box.h"

void Tform1::Escape()
{
    if (QWidget* popup = QApplication::activePopupWidget()) {
        popup->close();
        return;
    }
    // The keyboard read-out, not a tooltip that the mouse raised: that one
    // goes by itself when a key is pressed.
    if (QToolTip::isVisible() && !controller_->ReadOut().isEmpty() &&
        QToolTip::text() == controller_->ReadOut()) {
        QToolTip::hideText();
        // The read-out was also the chart's description; the chart's own comes back.
        PB1->setAccessibleDescription(chartDescription_);
        return;
    }
    S7C(M1);
}
