// Added bodies in the window, and the saved file that keeps them.
#include "main_window/added_bodies.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QListWidget>
#include <QLockFile>
#include <QMenu>
#include <QMessageBox>
#include <QProgressDialog>
#include <QSaveFile>
#include <QStandardPaths>
#include <QThread>
#include <algorithm>
#include <atomic>
#include <cstdio>

#include "core/placement.h"
#include "core/saved_bodies.h"
#include "main_window/body_chooser.h"
#include "platform/error_reporter.h"

namespace {

QString& SavedFilePath()
{
    static QString path;
    return path;
}

// How long a window waits for another one to finish writing the saved file, ms.
constexpr int kLockWaitMs = 10000;
// Bytes read between two looks at the Cancel button.
constexpr std::size_t kReadPiece = kOrbitReadPiece;
// Rejected lines quoted in the report of a file.
constexpr std::size_t kRejectsQuoted = 3;

// Reads a file on a worker thread, piece by piece (each piece's lines on all the
// cores); the GUI thread keeps running and shows a progress dialog with Cancel.
struct Reading {
    std::atomic<std::int64_t> Bytes{0};
    std::atomic<bool> Cancelled{false};
    OrbitFile Result;
    QString Error;
};

void ReadInPieces(const QString& path, Reading& reading)
{
    std::FILE* file = std::fopen(QFile::encodeName(path).constData(), "rb");
    if (file == nullptr) {
        reading.Error = QString("%1 could not be opened: %2").arg(path, qt_error_string(errno));
        return;
    }
    OrbitFileReader reader;
    const qint64 size = QFileInfo(path).size();
    if (size > 0) reader.Reserve(static_cast<std::size_t>(size / kBytesPerBodyGuess));
    std::vector<char> buffer(kReadPiece);
    const unsigned threads = OrbitReadingThreads();
    while (!reader.Refused() && !reading.Cancelled.load()) {
        const std::size_t got = std::fread(buffer.data(), 1, buffer.size(), file);
        reader.FeedInParallel(std::string_view(buffer.data(), got), threads);
        reading.Bytes += static_cast<std::int64_t>(got);
        if (got < buffer.size()) break;
    }
    if (std::ferror(file)) reading.Error = QString("%1 could not be read").arg(path);
    std::fclose(file);
    reading.Result = reader.Finish();
}

}  // namespace

AddedBodies::AddedBodies(QWidget* window, Scene& scene, QListWidget* list,
                         ErrorReporter* reporter, std::function<void()> changed)
    : QObject(window), window_(window), scene_(scene), list_(list), reporter_(reporter),
      changed_(std::move(changed))
{
    AddAction = new QAction("Add bodies from an orbit file…", window);
    AddAction->setObjectName("AddBodiesAction");
    AddAction->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_O));
    AddAction->setShortcutContext(Qt::WindowShortcut);
    window->addAction(AddAction);
    connect(AddAction, &QAction::triggered, this, [this] { AskForFile(); });
    presenter_ = [this](const QString& message) {
        auto* box = new QMessageBox(QMessageBox::Information, QApplication::applicationName(),
                                    message, QMessageBox::Ok, window_);
        box->setAttribute(Qt::WA_DeleteOnClose);
        box->show();
    };
}

AddedBodies::~AddedBodies() = default;

void AddedBodies::SetSavedFile(const QString& path) { SavedFilePath() = path; }
QString AddedBodies::SavedFile() { return SavedFilePath(); }

QString AddedBodies::StandardSavedFile()
{
    return QStandardPaths::writableLocation(QStandardPaths::AppDataLocation) +
           "/added-bodies.txt";
}

void AddedBodies::Say(const QString& message)
{
    if (presenter_) presenter_(message);
}

bool AddedBodies::ReadSaved(std::vector<AddedBody>& bodies, QString& error) const
{
    bodies.clear();
    QFile file(SavedFile());
    if (!file.exists()) return true;
    if (!file.open(QIODevice::ReadOnly)) {
        error = QString("The added bodies kept in %1 could not be read (%2); the chart "
                        "starts with its own bodies.")
                    .arg(SavedFile(), file.errorString());
        return false;
    }
    const QByteArray text = file.readAll();
    std::string why;
    if (!ParseSavedBodies(std::string_view(text.constData(), static_cast<std::size_t>(text.size())),
                          bodies, why)) {
        error = QString("The file of added bodies %1 is damaged (%2); the chart starts with its "
                        "own bodies, and the file is left as it is.")
                    .arg(SavedFile(), QString::fromStdString(why));
        return false;
    }
    return true;
}

void AddedBodies::Append(const AddedBody& body)
{
    AddToScene(scene_, body, false);
    auto* item = new QListWidgetItem(QString::fromStdString(body.Name), list_);
    item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
    item->setCheckState(Qt::Checked);
    item->setToolTip(QString::fromStdString(AddedBodySource(body)));
}

void AddedBodies::Restore()
{
    if (!restored_) {
        restored_ = true;
        QString error;
        std::vector<AddedBody> saved;
        if (!SavedFile().isEmpty() && !ReadSaved(saved, error)) {
            if (reporter_) reporter_->Report(error, ErrorReporter::Source::UserAction);
            saved.clear();
        }
        // A saved name that clashes with the catalogue's is renamed as on adding.
        std::vector<std::string> taken = scene_.Names;
        for (AddedBody& body : saved) {
            body.Name = FreeName(body.Name, taken);
            taken.push_back(body.Name);
            bodies_.push_back(body);
        }
    }
    const QSignalBlocker blocker(list_);
    for (const AddedBody& body : bodies_) Append(body);
}

void AddedBodies::Save(const std::function<std::vector<AddedBody>(std::vector<AddedBody>)>& change)
{
    if (SavedFile().isEmpty()) return;
    QDir().mkpath(QFileInfo(SavedFile()).absolutePath());
    QLockFile lock(SavedFile() + ".lock");
    if (!lock.tryLock(kLockWaitMs)) {
        Say(QString("The added bodies could not be kept: another window holds %1.lock.")
                .arg(SavedFile()));
        return;
    }
    // What another window has written meanwhile is kept: the change is made to the
    // file as it is now. A damaged file is not written over.
    std::vector<AddedBody> onDisk;
    QString error;
    if (!ReadSaved(onDisk, error)) {
        Say(error);
        return;
    }
    QSaveFile file(SavedFile());
    const std::string text = SavedBodiesText(change(std::move(onDisk)));
    if (!file.open(QIODevice::WriteOnly) ||
        file.write(text.data(), static_cast<qint64>(text.size())) != static_cast<qint64>(text.size()) ||
        !file.commit()) {
        Say(QString("The added bodies could not be kept in %1 (%2); the file kept before is "
                    "unchanged.")
                .arg(SavedFile(), file.errorString()));
    }
}

void AddedBodies::AskForFile()
{
    const QString path = QFileDialog::getOpenFileName(
        window_, "Add bodies from an orbit file", QString(),
        "Orbit files (*.txt *.dat *.DAT *.csv *.CSV);;All files (*)");
    if (!path.isEmpty()) AddFile(path);
}

void AddedBodies::AddFile(const QString& path)
{
    const QString fileName = QFileInfo(path).fileName();
    Reading reading;
    QProgressDialog progress(QString("Reading %1…").arg(fileName), "Cancel", 0, 1000, window_);
    progress.setWindowModality(Qt::WindowModal);
    progress.setMinimumDuration(300);
    const qint64 size = std::max<qint64>(1, QFileInfo(path).size());
    QThread* worker = QThread::create([&path, &reading] { ReadInPieces(path, reading); });
    worker->start();
    while (!worker->wait(20)) {
        progress.setValue(static_cast<int>(1000 * reading.Bytes.load() / size));
        QApplication::processEvents(QEventLoop::AllEvents, 20);
        if (progress.wasCanceled()) reading.Cancelled = true;
    }
    delete worker;
    progress.reset();
    if (reading.Cancelled.load()) return;
    if (!reading.Error.isEmpty()) {
        Say(reading.Error + ".");
        return;
    }
    const OrbitFile& read = reading.Result;
    if (!read.Refused.empty()) {
        Say(QString("%1: %2.").arg(fileName, QString::fromStdString(read.Refused)));
        return;
    }
    std::vector<std::size_t> chosen;
    if (read.Bodies.size() <= kWholeFileBodies) {
        for (std::size_t k = 0; k < read.Bodies.size(); ++k) chosen.push_back(k);
    } else if (chooser_) {
        chosen = chooser_(read.Bodies);
    } else {
        BodyChooser dialog(read.Bodies, fileName, window_);
        if (dialog.exec() != QDialog::Accepted) return;
        chosen = dialog.Chosen();
    }
    QString report;
    AddBodies(read.Bodies, chosen, fileName, report);
    if (read.RejectedCount > 0) {
        report += QString("\n%1 lines were not read").arg(read.RejectedCount);
        QStringList quoted;
        for (std::size_t k = 0; k < std::min(kRejectsQuoted, read.Rejected.size()); ++k)
            quoted << QString("line %1: %2")
                          .arg(read.Rejected[k].Line)
                          .arg(QString::fromStdString(read.Rejected[k].Reason));
        report += ": " + quoted.join("; ") + (read.RejectedCount > 3 ? "; …" : "") + ".";
    }
    Say(report);
}

void AddedBodies::AddBodies(const std::vector<OrbitRecord>& records,
                            const std::vector<std::size_t>& chosen, const QString& fileName,
                            QString& report)
{
    std::vector<AddedBody> added;
    QStringList open;
    QStringList renamed;
    QStringList copies;
    for (const std::size_t k : chosen) {
        AddedBody body;
        std::string why;
        if (!AddedBodyOf(records[k], fileName.toStdString(), body, why)) {
            open << QString::fromStdString(records[k].Name);
            continue;
        }
        const auto same = [&body](const AddedBody& b) { return SameBody(b, body); };
        if (std::any_of(bodies_.begin(), bodies_.end(), same)) {
            copies << QString::fromStdString(body.Name);
            continue;
        }
        const std::string wanted = body.Name;
        body.Name = FreeName(wanted, scene_.Names);
        if (body.Name != wanted)
            renamed << QString("%1 is shown as %2").arg(QString::fromStdString(wanted),
                                                       QString::fromStdString(body.Name));
        bodies_.push_back(body);
        added.push_back(body);
        {
            const QSignalBlocker blocker(list_);
            Append(body);
        }
    }
    report = QString("%1 bodies added from %2.").arg(added.size()).arg(fileName);
    if (!copies.isEmpty())
        report += QString("\n%1 already added: %2.")
                      .arg(copies.size())
                      .arg(copies.mid(0, 5).join(", ") + (copies.size() > 5 ? ", …" : ""));
    if (!renamed.isEmpty())
        report += "\nNames already taken get a number: " + renamed.join(", ") + ".";
    if (!open.isEmpty())
        report += QString("\n%1 open orbits (parabolic or hyperbolic) were left out, as the chart "
                          "draws closed orbits only: %2.")
                      .arg(open.size())
                      .arg(open.mid(0, 5).join(", ") + (open.size() > 5 ? ", …" : ""));
    if (added.empty()) return;
    Save([&added](std::vector<AddedBody> onDisk) { return MergedBodies(std::move(onDisk), added); });
    if (changed_) changed_();
}

void AddedBodies::Remove(std::size_t index)
{
    const std::size_t first = scene_.Names.size() - bodies_.size();
    if (index < first || index >= scene_.Names.size()) return;
    const std::string name = scene_.Names[index];
    bodies_.erase(bodies_.begin() + static_cast<std::ptrdiff_t>(index - first));
    RemoveFromScene(scene_, index);
    delete list_->takeItem(static_cast<int>(index));
    Save([&name](std::vector<AddedBody> onDisk) {
        onDisk.erase(std::remove_if(onDisk.begin(), onDisk.end(),
                                    [&name](const AddedBody& b) { return b.Name == name; }),
                     onDisk.end());
        return onDisk;
    });
    if (changed_) changed_();
}

void AddedBodies::FillMenu(QMenu& menu, std::optional<std::size_t> body)
{
    menu.addSeparator();
    menu.addAction(AddAction);
    const std::size_t first = scene_.Names.size() - bodies_.size();
    if (body && *body >= first && *body < scene_.Names.size()) {
        const std::size_t index = *body;
        QAction* remove = menu.addAction(
            QString("Remove %1").arg(QString::fromStdString(BodyLabel(scene_.Names[index]))));
        connect(remove, &QAction::triggered, &menu, [this, index] { Remove(index); });
    }
}
