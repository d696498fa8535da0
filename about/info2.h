#pragma once
// The About window: product name and year, the star picture, the maker's notice,
// the program's version and the build time of the executable.
#include <QDialog>
#include <QString>

class QAction;
class QLabel;
class QMenu;

class TF35 : public QDialog {
    Q_OBJECT
public:
    // An About window for the running executable.
    explicit TF35(QWidget* parent = nullptr);
    // An About window that shows the build time of the executable at exePath.
    TF35(QWidget* parent, const QString& exePath);

    // Controls, in the order of the window's layout.
    QLabel* L3 = nullptr;    // maker's notice, version and build time
    QMenu* P1 = nullptr;     // never shown: holds x1 and x2 for their shortcuts
    QAction* x1 = nullptr;   // "enter": Enter closes the window
    QAction* x2 = nullptr;   // "esc": Esc closes the window
    QLabel* L1 = nullptr;    // product name and year
    QLabel* I1 = nullptr;    // the star picture

    // Handlers.
    void B1C();
    void FormCreate();

    // The build-time line for the executable at exePath: CR LF and the build
    // time "dd.mm.yyyy hh:nn:ss" with the user's time separator, or the empty
    // text when the file has no build time.
    static QString BuildLine(const QString& exePath);

    // The designed size of the client area.
    static constexpr int kDesignedWidth = 264;
    static constexpr int kDesignedHeight = 139;

protected:
    void showEvent(QShowEvent* event) override;

private:
    void BuildLayout();

    QString exePath_;
};

// The separator between hours and minutes in a Qt time format.
//
// Given:  timeFormat   a time format such as QLocale's ("HH:mm", "h.mm AP")
// Returns the first character after the hour field, before the minute field,
//         that is not a letter, a space or quoted text; ":" when there is none.
QString TimeSeparator(const QString& timeFormat);
