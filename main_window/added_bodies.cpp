// Added bodies in the window, and the saved file that keeps them.
#include "main_window/added_bodies.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QEventLoop>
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
#include <deque>
#include <iterator>
#include <memory>
#include <mutex>
#include <utility>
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
// cores), and hands the bodies over in batches as they are read; the GUI thread
// keeps running, shows the first bodies in the chooser while the rest is read,
// and can stop the reading.
struct Reading {
    std::atomic<std::int64_t> Bytes{0};
    std::atomic<bool> Cancelled{false};
    std::mutex Lock;
    std::vector<std::vector<OrbitRecord>> Batches;  // read, not yet taken; under Lock
    OrbitFile Result;  // the rest once the thread has ended (its Bodies empty)
    QString Error;

    void Hand(std::vector<OrbitRecord> batch)
    {
        if (batch.empty()) return;
        const std::lock_guard<std::mutex> locked(Lock);
        Batches.push_back(std::move(batch));
    }
    std::vector<std::vector<OrbitRecord>> Take()
    {
        const std::lock_guard<std::mutex> locked(Lock);
        return std::exchange(Batches, {});
    }
};

void ReadInPieces(const QString& path, Reading& reading)
{
    std::FILE* file = std::fopen(QFile::encodeName(path).constData(), "rb");
    if (file == nullptr) {
        reading.Error = QString("%1 could not be opened: %2").arg(path, qt_error_string(errno));
        return;
    }
    OrbitFileReader reader;
    std::vector<char> buffer(kReadPiece);
    const unsigned threads = OrbitReadingThreads();
    while (!reader.Refused() && !reading.Cancelled.load()) {
        const std::size_t got = std::fread(buffer.data(), 1, buffer.size(), file);
        reader.FeedInParallel(std::string_view(buffer.data(), got), threads);
        reading.Hand(reader.TakeBodies());
        reading.Bytes += static_cast<std::int64_t>(got);
        if (got < buffer.size()) break;
    }
    if (std::ferror(file)) reading.Error = QString("%1 could not be read").arg(path);
    std::fclose(file);
    reading.Result = reader.Finish();
    reading.Hand(std::exchange(reading.Result.Bodies, {}));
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
    // The batches read, where they stay until the bodies are added.
    std::deque<std::vector<OrbitRecord>> batches;
    std::size_t read = 0;
    // A large file's chooser opens as soon as its first bodies are read; it is
    // given the rest as they come. `decided`: the user has pressed Add or Cancel.
    std::unique_ptr<BodyChooser> dialog;
    bool decided = false;
    bool accepted = false;
    const auto fraction = [&reading, size] {
        return std::min(1.0, static_cast<double>(reading.Bytes.load()) / static_cast<double>(size));
    };
    bool ended = false;
    while (!ended) {
        ended = worker->wait(20);
        for (std::vector<OrbitRecord>& batch : reading.Take()) {
            read += batch.size();
            batches.push_back(std::move(batch));
            if (dialog) dialog->AppendBodies(batches.back(), fraction());
        }
        if (!dialog && !chooser_ && read > kWholeFileBodies) {
            progress.reset();
            dialog = std::make_unique<BodyChooser>(fileName, window_);
            for (const std::vector<OrbitRecord>& batch : batches)
                dialog->AppendBodies(batch, fraction());
            dialog->setWindowModality(Qt::WindowModal);
            connect(dialog.get(), &QDialog::finished, this, [&decided, &accepted](int result) {
                decided = true;
                accepted = result == QDialog::Accepted;
            });
            dialog->show();
        }
        if (ended) break;
        if (!dialog) progress.setValue(static_cast<int>(1000 * fraction()));
        QApplication::processEvents(QEventLoop::AllEvents, 20);
        if ((!dialog && progress.wasCanceled()) || decided) {
            // Cancel, or Add before the end: the reading stops; what it has read
            // is taken as it is.
            reading.Cancelled = true;
        }
    }
    delete worker;
    progress.reset();
    for (std::vector<OrbitRecord>& batch : reading.Take()) {
        read += batch.size();
        batches.push_back(std::move(batch));
        if (dialog && !decided) dialog->AppendBodies(batches.back(), 1);
    }
    if (reading.Cancelled.load() && !(decided && accepted)) return;
    if (!reading.Error.isEmpty()) {
        Say(reading.Error + ".");
        return;
    }
    const OrbitFile& result = reading.Result;
    if (!result.Refused.empty()) {
        Say(QString("%1: %2.").arg(fileName, QString::fromStdString(result.Refused)));
        return;
    }
    std::vector<const OrbitRecord*> chosen;
    if (dialog) {
        if (!decided) {
            dialog->ReadingDone();
            QEventLoop waiting;
            connect(dialog.get(), &QDialog::finished, &waiting, &QEventLoop::quit);
            waiting.exec();
        }
        if (!accepted) return;
        for (const std::size_t k : dialog->Chosen()) chosen.push_back(&dialog->Body(k));
    } else {
        std::vector<OrbitRecord> bodies;
        bodies.reserve(read);
        for (std::vector<OrbitRecord>& batch : batches)
            std::move(batch.begin(), batch.end(), std::back_inserter(bodies));
        batches.clear();
        batches.push_back(std::move(bodies));
        const std::vector<OrbitRecord>& all = batches.front();
        std::vector<std::size_t> indexes;
        if (all.size() <= kWholeFileBodies) {
            for (std::size_t k = 0; k < all.size(); ++k) indexes.push_back(k);
        } else {
            indexes = chooser_(all);
        }
        for (const std::size_t k : indexes) chosen.push_back(&all[k]);
    }
    QString report;
    AddBodies(chosen, fileName, report);
    if (result.RejectedCount > 0) {
        report += QString("\n%1 lines were not read").arg(result.RejectedCount);
        QStringList quoted;
        for (std::size_t k = 0; k < std::min(kRejectsQuoted, result.Rejected.size()); ++k)
            quoted << QString("line %1: %2")
                          .arg(result.Rejected[k].Line)
                          .arg(QString::fromStdString(result.Rejected[k].Reason));
        report += ": " + quoted.join("; ") + (result.RejectedCount > 3 ? "; …" : "") + ".";
    }
    Say(report);
}

void AddedBodies::AddBodies(const std::vector<const OrbitRecord*>& records,
                            const QString& fileName, QString& report)
{
    std::vector<AddedBody> added;
    QStringList open;
    QStringList renamed;
    QStringList copies;
    for (const OrbitRecord* record : records) {
        AddedBody body;
        std::string why;
        if (!AddedBodyOf(*record, fileName.toStdString(), body, why)) {
            open << QString::fromStdString(record->Name);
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
