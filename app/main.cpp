// Kestrova: a chart of the Sun and the bodies that orbit it.
#include <QApplication>
#include <QEvent>
#include <QTimer>
#include <functional>
#include <memory>

#include "about/info2.h"
#include "main_window/added_bodies.h"
#include "main_window/rovuz_eng.h"
#include "platform/backing_store_warmup.h"
#include "platform/font_config_warmup.h"
#include "platform/paint_box.h"

namespace {

// Runs an action once, after the first paint of a widget has reached the screen.
class AfterFirstPaint : public QObject {
public:
    AfterFirstPaint(QWidget* widget, std::function<void()> action)
        : QObject(widget), action_(std::move(action))
    {
        widget->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Paint) {
            watched->removeEventFilter(this);
            // The paint and its flush to the screen finish before the event loop
            // runs this.
            QTimer::singleShot(0, this, action_);
        }
        return false;
    }

private:
    std::function<void()> action_;
};

}  // namespace

int main(int argc, char* argv[])
{
    FontConfigWarmUp fontConfig;
    QApplication app(argc, argv);
    QApplication::setApplicationName("Kestrova");
    // Bodies added from orbit files are kept in the user's data folder.
    AddedBodies::SetSavedFile(AddedBodies::StandardSavedFile());
    fontConfig.Wait();

    Tform1 form1;
    // One About window is made at start-up and stays hidden for the whole run;
    // it is made once the first frame is on the screen, which does not need it.
    std::unique_ptr<TF35> hiddenAbout;
    new AfterFirstPaint(form1.PB1, [&hiddenAbout] {
        hiddenAbout = std::make_unique<TF35>(nullptr);
    });
    form1.show();
    // The window's backing store is mapped while the window manager maps the
    // window and the first frame is drawn.
    BackingStoreWarmUp backingStore(form1);
    return QApplication::exec();
}
