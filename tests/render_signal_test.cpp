// kestrova-render's signal policy and its streams: SIGINT, SIGTERM and SIGHUP
// sent at chosen points of a run (the tool raises them itself where
// KESTROVA_RENDER_SIGNAL_AT says), a FIFO without a reader, a pipe closed early
// and a full one, and the names of the run's own descriptors.
#include <gtest/gtest.h>

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QProcess>
#include <QTemporaryDir>
#include <algorithm>
#include <csignal>
#include <fcntl.h>
#include <string>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "tests/render_tool.h"
#include "tests/tool_files.h"

namespace {

// The interrupted status the manual page gives (128 + SIGINT) for every stop signal.
constexpr int kInterrupted = 130;
// A pipe's smallest capacity, bytes (one page): a second write of a table's
// rows finds it full.
constexpr int kOnePage = 4096;

// The environment of a run with a signal raised at a point; Qt's temporary
// files go to tmp (the run's private runtime folder among them: no
// XDG_RUNTIME_DIR), so that the test sees what a run leaves there.
QProcessEnvironment HookedEnvironment(const QString& hook, const QString& tmp)
{
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    if (!hook.isEmpty()) environment.insert("KESTROVA_RENDER_SIGNAL_AT", hook);
    environment.insert("TMPDIR", tmp);
    environment.remove("XDG_RUNTIME_DIR");
    return environment;
}

struct SignalCase {
    const char* What;
    const char* Hook;          // KESTROVA_RENDER_SIGNAL_AT
    QStringList Arguments;
    const char* Message;       // the one line, after "kestrova-render: "
    QStringList Left;          // the folder's entries afterwards, besides tmp
};

void PrintTo(const SignalCase& c, std::ostream* os) { *os << c.What; }

class SignalAtPointTest : public ::testing::TestWithParam<SignalCase> {};

// Faults: SIGHUP left a hidden partial file and Qt's temporary folder; SIGINT and
// SIGTERM were ignored while a table was made; a signal before the handlers
// were in place killed the run (143). Each signal ends the run with status 130,
// one line, complete frames only, and nothing else left.
TEST_P(SignalAtPointTest, EndsWithTheInterruptedStatusAndLeavesOnlyWholeFiles)
{
    const SignalCase& c = GetParam();
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    ASSERT_TRUE(QDir(folder.path()).mkdir("tmp"));
    ASSERT_TRUE(QFile(folder.filePath("kept.csv")).open(QIODevice::WriteOnly));
    const ToolRun run =
        RunTool(QStringList{"--date", "2026-12-15", "--size", "300x200"} + c.Arguments,
                folder.path(), HookedEnvironment(c.Hook, folder.filePath("tmp")));
    ASSERT_FALSE(run.Crashed) << "ended by the signal itself";
    EXPECT_EQ(run.ExitCode, kInterrupted) << run.Err;
    EXPECT_EQ(run.Err, "kestrova-render: " + std::string(c.Message) + "\n");
    QStringList left = QStringList{"kept.csv", "tmp"} + c.Left;
    left.sort();
    EXPECT_EQ(Entries(folder.path()), left);
    EXPECT_EQ(Entries(folder.filePath("tmp")), QStringList{}) << "Qt's temporary folder";
    EXPECT_EQ(ReadAll(folder.filePath("kept.csv")), QByteArray()) << "a replaced file stays";
    for (const QString& frame : c.Left)
        EXPECT_FALSE(QImage(folder.filePath(frame)).isNull()) << frame.toStdString();
}

INSTANTIATE_TEST_SUITE_P(
    Points, SignalAtPointTest,
    ::testing::Values(
        SignalCase{"TERM before the output is opened", "TERM@start", {"-o", "c.png"},
                   "interrupted; nothing was written", {}},
        SignalCase{"INT once the output is opened", "INT@opened", {"-o", "c.png"},
                   "interrupted; nothing was written", {}},
        SignalCase{"HUP once the output is opened", "HUP@opened", {"-o", "c.png"},
                   "interrupted; nothing was written", {}},
        SignalCase{"HUP in the middle of a PNG", "HUP@write#2", {"-o", "c.png"},
                   "interrupted; nothing was written", {}},
        SignalCase{"INT after a JPEG is drawn", "INT@drawn", {"-o", "c.jpg"},
                   "interrupted; nothing was written", {}},
        SignalCase{"HUP after two of five frames", "HUP@frame#2", {"--frames", "5", "-o", "f.png"},
                   "interrupted; 2 frames were written", {"f-0001.png", "f-0002.png"}},
        SignalCase{"TERM after two frames of a GIF", "TERM@frame#2",
                   {"--frames", "5", "-o", "a.gif"}, "interrupted; nothing was written", {}},
        SignalCase{"HUP while an SVG is written", "HUP@write#1", {"-o", "c.svg"},
                   "interrupted; nothing was written", {}},
        SignalCase{"INT in the middle of a table", "INT@date#3",
                   {"--bodies", "all", "--frames", "10", "-o", "t.csv"},
                   "interrupted; nothing was written", {}},
        SignalCase{"TERM in the middle of a table that replaces a file", "TERM@date#2",
                   {"--frames", "10", "-o", "kept.csv"}, "interrupted; nothing was written", {}},
        SignalCase{"HUP in the middle of a JSON table", "HUP@date#1",
                   {"--frames", "3", "-o", "t.json"}, "interrupted; nothing was written", {}}),
    [](const auto& info) { return "Case" + std::to_string(info.index); });

// A pipe of the test's own on the tool's standard output (dup2 in the child):
// closed before the run, or left unread with one page of room.
class StandardOutputPipe {
public:
    StandardOutputPipe() { ok_ = ::pipe2(ends_, O_CLOEXEC) == 0; }
    ~StandardOutputPipe()
    {
        for (int& end : ends_)
            if (end >= 0) ::close(end);
    }
    bool Ok() const { return ok_; }
    void CloseReadEnd() { CloseEnd(0); }
    bool ShrinkToOnePage() { return ::fcntl(ends_[1], F_SETPIPE_SZ, kOnePage) == kOnePage; }
    // Runs in the child: the write end becomes its standard output.
    std::function<void()> AsStandardOutput() const
    {
        const int end = ends_[1];
        return [end] { ::dup2(end, STDOUT_FILENO); };
    }
    // What the tool wrote, once it has ended.
    QByteArray Drain()
    {
        CloseEnd(1);
        QByteArray read;
        char buffer[kOnePage];
        for (ssize_t n; ends_[0] >= 0 && (n = ::read(ends_[0], buffer, sizeof buffer)) > 0;)
            read.append(buffer, n);
        return read;
    }

private:
    void CloseEnd(int k)
    {
        if (ends_[k] >= 0) ::close(ends_[k]);
        ends_[k] = -1;
    }
    int ends_[2] = {-1, -1};
    bool ok_ = false;
};

struct PipeCase {
    const char* What;
    QStringList Arguments;
};

void PrintTo(const PipeCase& c, std::ostream* os) { *os << c.What; }

class ClosedPipeTest : public ::testing::TestWithParam<PipeCase> {};

// Fault: writing into a closed pipe killed the run by SIGPIPE (status 141, no
// message). Now a write that fails: one line, status 1.
TEST_P(ClosedPipeTest, IsAWriteThatFails)
{
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    StandardOutputPipe pipe;
    ASSERT_TRUE(pipe.Ok());
    pipe.CloseReadEnd();
    const ToolRun run = RunTool(QStringList{"--date", "2026-12-15", "-o", "-"} + GetParam().Arguments,
                                folder.path(), QProcessEnvironment::systemEnvironment(),
                                pipe.AsStandardOutput());
    ASSERT_FALSE(run.Crashed) << "ended by SIGPIPE";
    EXPECT_EQ(run.ExitCode, 1);
    EXPECT_EQ(run.Err, "kestrova-render: cannot write '-': Broken pipe\n");
    EXPECT_EQ(Entries(folder.path()), QStringList{});
}

INSTANTIATE_TEST_SUITE_P(
    Kinds, ClosedPipeTest,
    ::testing::Values(PipeCase{"PNG", {}}, PipeCase{"GIF", {"--format", "gif", "--frames", "3"}},
                      PipeCase{"SVG", {"--format", "svg"}},
                      PipeCase{"table", {"--format", "csv", "--frames", "50"}}),
    [](const auto& info) { return std::string(info.param.What); });

// Fault: SIGINT while blocked on a full pipe did nothing until the reader
// drained it, then said "nothing was written" although the reader had the
// image. Now the stop comes at once and says how much went out; a table stops
// after a whole row, each of its writes one a pipe takes whole.
TEST(FullPipe, StopSaysWhatTheReaderGot)
{
    struct Row {
        const char* What;
        QStringList Arguments;
        const char* Says;   // the message up to the count of bytes
    };
    const Row rows[] = {
        {"a table", {"--format", "csv", "--bodies", "all", "--frames", "400"},
         "kestrova-render: interrupted; the table on '-' ends after its last whole row ("},
        {"an image", {"--pixel-ratio", "2"}, "kestrova-render: interrupted; '-' got only its first "},
    };
    for (const Row& row : rows) {
        QTemporaryDir folder;
        ASSERT_TRUE(folder.isValid());
        StandardOutputPipe pipe;
        ASSERT_TRUE(pipe.Ok());
        if (!pipe.ShrinkToOnePage()) GTEST_SKIP() << "the pipe's size cannot be set";
        // The second write finds the pipe full; the signal comes as it is made.
        const ToolRun run = RunTool(QStringList{"--date", "2026-12-15", "-o", "-"} + row.Arguments,
                                    folder.path(), HookedEnvironment("INT@write#2", folder.path()),
                                    pipe.AsStandardOutput());
        const QByteArray got = pipe.Drain();
        ASSERT_FALSE(run.Crashed) << row.What;
        EXPECT_EQ(run.ExitCode, kInterrupted) << row.What;
        EXPECT_EQ(Lines(run.Err), 1) << run.Err;
        EXPECT_EQ(run.Err.rfind(row.Says, 0), 0u) << run.Err;
        EXPECT_NE(run.Err.find(std::to_string(got.size()) + " bytes"), std::string::npos)
            << run.Err << " but the reader got " << got.size();
        EXPECT_GT(got.size(), 0) << row.What;
        if (row.Arguments.contains("csv")) {
            EXPECT_TRUE(got.endsWith('\n')) << "a whole row last";
            for (const QByteArray& line : got.trimmed().split('\n'))
                EXPECT_EQ(line.count(','), 8) << line.toStdString();
        }
    }
}

// Fault: -o /dev/stdout (and /dev/fd/1, /proc/self/fd/1) opened the file again
// at offset 0, overwriting what a shared redirect or >> held. Each name of the
// run's own standard output writes where "-" does: after what is there.
TEST(OwnDescriptor, WritesAtTheOffsetOfTheRunsStandardOutput)
{
    const char* names[] = {"-", "/dev/stdout", "/dev/fd/1", "/proc/self/fd/1"};
    for (const char* name : names) {
        for (const bool append : {true, false}) {
            QTemporaryDir folder;
            ASSERT_TRUE(folder.isValid());
            const QString log = folder.filePath("log.txt");
            {
                QFile file(log);
                ASSERT_TRUE(file.open(QIODevice::WriteOnly));
                file.write("before\n");
            }
            const QByteArray path = QFile::encodeName(log);
            // As `>> log.txt` (append), or a `> log.txt` that an earlier command
            // of the same redirect has written to (the offset at its end).
            const auto redirect = [path, append] {
                const int descriptor =
                    ::open(path.constData(), O_WRONLY | (append ? O_APPEND : 0));
                if (!append) ::lseek(descriptor, 0, SEEK_END);
                ::dup2(descriptor, STDOUT_FILENO);
            };
            const ToolRun run = RunTool({"--date", "2026-12-15", "--format", "csv", "-o", name},
                                        folder.path(), QProcessEnvironment::systemEnvironment(),
                                        redirect);
            EXPECT_EQ(run.ExitCode, 0) << name << ": " << run.Err;
            const QByteArray text = ReadAll(log);
            EXPECT_TRUE(text.startsWith("before\ndate,body,model,")) << name << " append " << append;
            EXPECT_EQ(text.count('\n'), 1 + 1 + 9) << name << ": the header and 9 default bodies";
            EXPECT_EQ(Entries(folder.path()), QStringList{"log.txt"});
        }
    }
}

// Fault: with standard output closed, -o - wrote 16 bytes into the descriptor
// Qt had taken for its events. Now it is refused before drawing.
TEST(OwnDescriptor, ClosedStandardOutputIsRefused)
{
    for (const char* name : {"-", "/dev/stdout"}) {
        QTemporaryDir folder;
        ASSERT_TRUE(folder.isValid());
        const ToolRun run = RunTool({"--date", "2026-12-15", "-o", name}, folder.path(),
                                    QProcessEnvironment::systemEnvironment(),
                                    [] { ::close(STDOUT_FILENO); });
        ASSERT_FALSE(run.Crashed);
        EXPECT_EQ(run.ExitCode, 2) << name;
        EXPECT_EQ(run.Err, "kestrova-render: cannot write '" + std::string(name) +
                               "': Bad file descriptor\n");
        EXPECT_EQ(Entries(folder.path()), QStringList{});
    }
}

// Reads the tool's standard error until it holds text (the tool is running).
bool WaitForError(QProcess& process, const QByteArray& text, QByteArray& error)
{
    process.setReadChannel(QProcess::StandardError);
    while (!error.contains(text)) {
        if (!process.waitForReadyRead(-1)) return false;
        error += process.readAllStandardError();
    }
    return true;
}

// Fault: a FIFO with no reader waited for ever, saying nothing, and SIGINT or
// SIGTERM did not end the wait (the open was restarted). Now the wait is said,
// and each stop signal ends it at whatever moment it comes.
TEST(Fifo, StopSignalEndsTheWaitForAReader)
{
    for (const int signal : {SIGINT, SIGTERM, SIGHUP}) {
        QTemporaryDir folder;
        ASSERT_TRUE(folder.isValid());
        const QString fifo = folder.filePath("pipe.png");
        ASSERT_EQ(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
        QProcess process;
        process.setWorkingDirectory(folder.path());
        process.start(KESTROVA_RENDER, {"--date", "2026-12-15", "-o", "pipe.png"});
        ASSERT_TRUE(process.waitForStarted());
        QByteArray error;
        ASSERT_TRUE(WaitForError(process, "waiting for a reader of 'pipe.png'\n", error));
        ::kill(static_cast<pid_t>(process.processId()), signal);
        ASSERT_TRUE(process.waitForFinished(-1));
        error += process.readAllStandardError();
        EXPECT_EQ(process.exitStatus(), QProcess::NormalExit) << signal;
        EXPECT_EQ(process.exitCode(), kInterrupted) << signal;
        EXPECT_EQ(error,
                  "kestrova-render: waiting for a reader of 'pipe.png'\n"
                  "kestrova-render: interrupted while waiting for a reader of 'pipe.png'; "
                  "nothing was written to it\n");
        struct stat s {};
        ASSERT_EQ(::lstat(QFile::encodeName(fifo).constData(), &s), 0);
        EXPECT_TRUE(S_ISFIFO(s.st_mode));
        EXPECT_EQ(Entries(folder.path()), QStringList{"pipe.png"});
    }
}

// A reader that comes after the wait was said gets the whole image.
TEST(Fifo, ReaderThatComesLateGetsTheImage)
{
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const QString fifo = folder.filePath("pipe.png");
    ASSERT_EQ(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
    QProcess process;
    process.setWorkingDirectory(folder.path());
    process.start(KESTROVA_RENDER, {"--date", "2026-12-15", "-o", "pipe.png"});
    ASSERT_TRUE(process.waitForStarted());
    QByteArray error;
    ASSERT_TRUE(WaitForError(process, "waiting for a reader", error));
    const QByteArray image = ReadAll(fifo);
    ASSERT_TRUE(process.waitForFinished(-1));
    EXPECT_EQ(process.exitCode(), 0) << error.toStdString();
    EXPECT_EQ(QImage::fromData(image, "PNG").size(), QSize(872, 778));
}

}  // namespace
