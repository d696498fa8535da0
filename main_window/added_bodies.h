#pragma once
// The bodies a user adds to the window from orbit files: the file dialog, the
// chooser for a large file (read off the GUI thread), the entries in the check
// list, "Remove NAME" in the chart's menu, and the saved file that keeps them
// across runs, written whole and atomically under a lock so that two windows
// at once lose nothing.
#include <QObject>
#include <QString>
#include <cstddef>
#include <functional>
#include <optional>
#include <vector>

#include "core/added_body.h"
#include "core/scene.h"

class ErrorReporter;
class QAction;
class QListWidget;
class QMenu;
class QWidget;

class AddedBodies : public QObject {
    Q_OBJECT
public:
    // Files with more bodies than this are offered in the chooser; smaller ones
    // are added whole.
    static constexpr std::size_t kWholeFileBodies = 300;

    // window: the main window (the dialogs' parent, the shortcut's home); scene
    // and list: its scene and check list; changed: redraws the chart.
    AddedBodies(QWidget* window, Scene& scene, QListWidget* list, ErrorReporter* reporter,
                std::function<void()> changed);
    ~AddedBodies() override;

    // The file the bodies are kept in; empty (the default) keeps them for the run
    // only. The program sets StandardSavedFile() at start-up.
    static void SetSavedFile(const QString& path);
    static QString SavedFile();
    // added-bodies.txt in the user's data folder (QStandardPaths::AppDataLocation).
    static QString StandardSavedFile();

    // After the catalogue is loaded into the scene and the list: appends the
    // added bodies (read from the saved file the first time), checked. A saved
    // file that cannot be read or is damaged gives one message; the window then
    // starts with the catalogue alone, and the file is left as it is.
    void Restore();

    // "Add bodies from an orbit file…": the file dialog, then AddFile.
    void AskForFile();
    // Reads a file and adds its bodies: all of a small one, those chosen in the
    // chooser for a large one. Says what was added, renamed or left out.
    void AddFile(const QString& path);

    // Takes the added body of scene index `index` away, from the saved file too.
    void Remove(std::size_t index);

    // Adds "Add bodies from an orbit file…" and, over an added body, "Remove NAME"
    // to the chart's menu.
    void FillMenu(QMenu& menu, std::optional<std::size_t> body);

    // The bodies added, in scene order (index 36 onwards).
    const std::vector<AddedBody>& Bodies() const { return bodies_; }

    // How the window says things (a message box by default; tests replace it).
    using Presenter = std::function<void(const QString& message)>;
    void SetPresenter(Presenter presenter) { presenter_ = std::move(presenter); }
    // Replaces the chooser for a large file: given the file's bodies, returns the
    // indexes to add (tests).
    using Chooser = std::function<std::vector<std::size_t>(const std::vector<OrbitRecord>&)>;
    void SetChooser(Chooser chooser) { chooser_ = std::move(chooser); }

    QAction* AddAction = nullptr;  // Ctrl+O: AskForFile

private:
    void Append(const AddedBody& body);
    void AddBodies(const std::vector<const OrbitRecord*>& records, const QString& fileName,
                   QString& report);
    bool ReadSaved(std::vector<AddedBody>& bodies, QString& error) const;
    void Save(const std::function<std::vector<AddedBody>(std::vector<AddedBody>)>& change);
    void Say(const QString& message);

    QWidget* window_;
    Scene& scene_;
    QListWidget* list_;
    ErrorReporter* reporter_;
    std::function<void()> changed_;
    std::vector<AddedBody> bodies_;
    bool restored_ = false;
    Presenter presenter_;
    Chooser chooser_;
};
