// Kestrova: a chart of the Sun and the bodies that orbit it.
#include <QApplication>

#include "about/info2.h"
#include "main_window/added_bodies.h"
#include "main_window/rovuz_eng.h"

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    QApplication::setApplicationName("Kestrova");
    // Bodies added from orbit files are kept in the user's data folder.
    AddedBodies::SetSavedFile(AddedBodies::StandardSavedFile());

    Tform1 form1;
    // One About window is made at start-up and stays hidden for the whole run.
    TF35 hiddenAbout(nullptr);
    form1.show();
    return QApplication::exec();
}
