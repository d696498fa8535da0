// kestrova-render's writing: every output kind when the file size limit stops a
// write, and the targets an output name may point at (a regular file, a link, a
// FIFO, standard output, a device, a folder, a missing folder).
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QTemporaryDir>
#include <algorithm>
#include <csignal>
#include <fcntl.h>
#include <functional>
#include <iostream>
#include <string>
#include <grp.h>
#include <linux/fs.h>
#include <sys/ioctl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <thread>
#include <unistd.h>

#include "tests/render_tool.h"
#include "tests/tool_files.h"

namespace {

// A file size limit below every output of the default chart (its PNG is about
// 11 KB, its SVG about 40 KB), bytes.
constexpr rlim_t kSizeLimit = 8192;

// The first bytes of each kind of file (from each format's published signature).
const QByteArray kPngSignature("\x89PNG\r\n\x1a\n", 8);
const QByteArray kGifSignature("GIF89a");
const QByteArray kJpegSignature("\xff\xd8\xff", 3);

struct LimitCase {
    const char* What;
    QStringList Arguments;
    const char* Count = "";   // the frames kept, said after a frame's failure
};

void PrintTo(const LimitCase& c, std::ostream* os) { *os << c.What; }

class FileSizeLimitTest : public ::testing::TestWithParam<LimitCase> {};

// With the size limit of `ulimit -f 8` and SIGXFSZ ignored, every write past
// the limit fails with EFBIG: the run must say so and leave no stump behind.
TEST_P(FileSizeLimitTest, FailsInOneLineAndLeavesNoPartialFile)
{
    const LimitCase& c = GetParam();
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const ToolRun run = RunTool(c.Arguments, folder.path(),
                                QProcessEnvironment::systemEnvironment(), [] {
                                    const rlimit limit{kSizeLimit, kSizeLimit};
                                    ::setrlimit(RLIMIT_FSIZE, &limit);
                                    ::signal(SIGXFSZ, SIG_IGN);
                                });
    ASSERT_FALSE(run.Crashed);
    EXPECT_EQ(run.ExitCode, 1);
    EXPECT_EQ(Lines(run.Err), 1) << run.Err;
    EXPECT_EQ(run.Err.rfind("kestrova-render: cannot write '", 0), 0u) << run.Err;
    EXPECT_NE(run.Err.find("File too large"), std::string::npos) << run.Err;
    // Fault: no count of kept frames when frame 1 failed.
    EXPECT_NE(run.Err.find(c.Count), std::string::npos) << run.Err;
    EXPECT_EQ(Entries(folder.path()), QStringList{});
}

INSTANTIATE_TEST_SUITE_P(
    Kinds, FileSizeLimitTest,
    ::testing::Values(LimitCase{"one PNG", {"--date", "2026-12-15", "-o", "one.png"}},
                      LimitCase{"PNG frames", {"--date", "2026-12-15", "--frames", "3", "-o", "f.png"},
                                "(0 frames were written before it)"},
                      LimitCase{"GIF", {"--date", "2026-12-15", "--frames", "3", "-o", "a.gif"}},
                      LimitCase{"SVG", {"--date", "2026-12-15", "-o", "c.svg"}},
                      LimitCase{"PDF", {"--date", "2026-12-15", "-o", "c.pdf"}},
                      LimitCase{"JPEG", {"--date", "2026-12-15", "-o", "c.jpg"}}),
    [](const auto& info) { return "Case" + std::to_string(info.index); });

// What a target is before and after a run.
enum class Kind { Missing, Regular, Link, Fifo, CharDevice, Folder };

Kind KindOf(const QString& path)
{
    struct stat s {};
    if (::lstat(QFile::encodeName(path).constData(), &s) != 0) return Kind::Missing;
    if (S_ISLNK(s.st_mode)) return Kind::Link;
    if (S_ISFIFO(s.st_mode)) return Kind::Fifo;
    if (S_ISCHR(s.st_mode)) return Kind::CharDevice;
    if (S_ISDIR(s.st_mode)) return Kind::Folder;
    return Kind::Regular;
}

mode_t ModeOf(const QString& path)
{
    struct stat s {};
    ::stat(QFile::encodeName(path).constData(), &s);
    return s.st_mode & 07777;
}

bool WriteText(const QString& path, const QByteArray& text)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(text) == text.size();
}

// A character device with the numbers of /dev/null (1, 3) or /dev/full (1, 7)
// in the folder; false when this user may not make one.
bool MakeDevice(const QString& path, unsigned minor)
{
    return ::mknod(QFile::encodeName(path).constData(), S_IFCHR | 0666, makedev(1, minor)) == 0;
}

// The default chart of the pinned day as the tool's PNG decodes: 872 × 778.
bool IsDefaultChartPng(const QByteArray& bytes)
{
    return bytes.startsWith(kPngSignature) && QImage::fromData(bytes, "PNG").size() == QSize(872, 778);
}

TEST(OutputTargets, RegularFileKeepsItsModeAndANewFileTakesTheUmask)
{
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const QString old = folder.filePath("old.png");
    ASSERT_TRUE(WriteText(old, "old"));
    ASSERT_EQ(::chmod(QFile::encodeName(old).constData(), 0640), 0);
    // umask 027 leaves 0640 of 0666 (the usual mode of a new file).
    const auto umask027 = [] { ::umask(027); };
    const auto environment = QProcessEnvironment::systemEnvironment();
    const ToolRun replaced = RunTool({"--date", "2026-12-15", "-o", "old.png"}, folder.path(),
                                     environment, [] { ::umask(0); });
    EXPECT_EQ(replaced.ExitCode, 0) << replaced.Err;
    EXPECT_EQ(KindOf(old), Kind::Regular);
    EXPECT_EQ(ModeOf(old), 0640u) << "the replaced file's mode, not the umask's";
    EXPECT_TRUE(IsDefaultChartPng(ReadAll(old)));

    const ToolRun made =
        RunTool({"--date", "2026-12-15", "-o", "new.png"}, folder.path(), environment, umask027);
    EXPECT_EQ(made.ExitCode, 0) << made.Err;
    EXPECT_EQ(ModeOf(folder.filePath("new.png")), 0640u);
    EXPECT_EQ(Entries(folder.path()), (QStringList{"new.png", "old.png"}));
}

TEST(OutputTargets, LinkIsFollowedAndStaysALink)
{
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    ASSERT_TRUE(QDir(folder.path()).mkdir("real"));
    const QString target = folder.filePath("real/chart.png");
    ASSERT_TRUE(WriteText(target, "old"));
    ASSERT_EQ(::chmod(QFile::encodeName(target).constData(), 0600), 0);
    ASSERT_TRUE(QFile::link("real/chart.png", folder.filePath("link.png")));
    const ToolRun run = RunTool({"--date", "2026-12-15", "-o", "link.png"}, folder.path());
    EXPECT_EQ(run.ExitCode, 0) << run.Err;
    EXPECT_EQ(KindOf(folder.filePath("link.png")), Kind::Link);
    EXPECT_EQ(QFileInfo(folder.filePath("link.png")).symLinkTarget(), target);
    EXPECT_EQ(ModeOf(target), 0600u);
    EXPECT_TRUE(IsDefaultChartPng(ReadAll(target)));
    EXPECT_EQ(Entries(folder.path()), (QStringList{"link.png", "real"}));
    EXPECT_EQ(Entries(folder.filePath("real")), QStringList{"chart.png"});
}

TEST(OutputTargets, FifoIsWrittenDirectly)
{
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const QString fifo = folder.filePath("pipe.png");
    ASSERT_EQ(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
    QByteArray read;
    std::thread reader([&] {
        const int descriptor = ::open(QFile::encodeName(fifo).constData(), O_RDONLY);
        char buffer[4096];
        for (ssize_t n; descriptor >= 0 && (n = ::read(descriptor, buffer, sizeof buffer)) > 0;)
            read.append(buffer, n);
        if (descriptor >= 0) ::close(descriptor);
    });
    const ToolRun run = RunTool({"--date", "2026-12-15", "-o", "pipe.png"}, folder.path());
    reader.join();
    EXPECT_EQ(run.ExitCode, 0) << run.Err;
    EXPECT_EQ(KindOf(fifo), Kind::Fifo);
    EXPECT_TRUE(IsDefaultChartPng(read));
    EXPECT_EQ(Entries(folder.path()), QStringList{"pipe.png"});
}

TEST(OutputTargets, StandardOutputTakesEachKind)
{
    struct Row {
        QStringList Arguments;
        QByteArray Signature;
    };
    const Row rows[] = {
        {{"-o", "-"}, kPngSignature},
        {{"-o", "-", "--format", "gif", "--frames", "2"}, kGifSignature},
        {{"--output=-", "--format", "jpg"}, kJpegSignature},
        {{"-o", "-", "--format", "svg"}, "<?xml"},
        {{"-o", "-", "--format", "pdf"}, "%PDF-"},
    };
    for (const Row& row : rows) {
        QTemporaryDir folder;
        ASSERT_TRUE(folder.isValid());
        const ToolRun run = RunTool(QStringList{"--date", "2026-12-15"} + row.Arguments,
                                    folder.path());
        EXPECT_EQ(run.ExitCode, 0) << run.Err;
        EXPECT_EQ(run.Err, "");
        EXPECT_TRUE(QByteArray::fromStdString(run.Out).startsWith(row.Signature))
            << row.Arguments.join(' ').toStdString();
        EXPECT_EQ(Entries(folder.path()), QStringList{});
    }
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const ToolRun png = RunTool({"--date", "2026-12-15", "-o", "-"}, folder.path());
    EXPECT_TRUE(IsDefaultChartPng(QByteArray::fromStdString(png.Out)));
}

TEST(OutputTargets, DeviceIsWrittenAndNeverReplaced)
{
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    if (!MakeDevice(folder.filePath("null"), 3) || !MakeDevice(folder.filePath("full"), 7))
        GTEST_SKIP() << "making a device needs root";
    const ToolRun null = RunTool({"--date", "2026-12-15", "-o", "null"}, folder.path());
    EXPECT_EQ(null.ExitCode, 0) << null.Err;
    EXPECT_EQ(KindOf(folder.filePath("null")), Kind::CharDevice);

    // A device that refuses every write: ENOSPC, exit 1, the device stays.
    const ToolRun full = RunTool({"--date", "2026-12-15", "-o", "full", "--format", "png"},
                                 folder.path());
    EXPECT_EQ(full.ExitCode, 1);
    EXPECT_EQ(Lines(full.Err), 1) << full.Err;
    EXPECT_NE(full.Err.find("cannot write 'full': No space left on device"), std::string::npos)
        << full.Err;
    EXPECT_EQ(KindOf(folder.filePath("full")), Kind::CharDevice);
    EXPECT_EQ(Entries(folder.path()), (QStringList{"full", "null"}));
}

TEST(OutputTargets, FolderAndMissingFolderAreRefusedBeforeDrawing)
{
    struct Row {
        const char* Output;
        const char* Message;
    };
    const Row rows[] = {
        {"sub", "cannot write 'sub': Is a directory"},
        {"missing/chart.png", "cannot write 'missing/chart.png': No such file or directory"},
        {"missing/anim.gif", "cannot write 'missing/anim.gif': No such file or directory"},
    };
    for (const Row& row : rows) {
        QTemporaryDir folder;
        ASSERT_TRUE(folder.isValid());
        ASSERT_TRUE(QDir(folder.path()).mkdir("sub"));
        const ToolRun run = RunTool({"-o", row.Output}, folder.path());
        EXPECT_EQ(run.ExitCode, 2) << row.Output;
        EXPECT_EQ(Lines(run.Err), 1) << run.Err;
        EXPECT_NE(run.Err.find(row.Message), std::string::npos) << run.Err;
        EXPECT_EQ(Entries(folder.path()), QStringList{"sub"});
        EXPECT_EQ(Entries(folder.filePath("sub")), QStringList{});
    }
}

// The chains of symbolic links an output name may start: followed link by link
// to the file at their end, each link left as it was.
TEST(OutputTargets, LinkChainIsFollowedToItsEnd)
{
    struct Row {
        const char* What;
        std::vector<std::pair<const char*, const char*>> Links;   // name, what it points at
        bool TargetExists;   // "end.png", at the chain's end
        int Exit;
        const char* Message;
    };
    const Row rows[] = {
        {"a chain to a file", {{"a.png", "b.png"}, {"b.png", "sub/../end.png"}}, true, 0, ""},
        // Fault: a chain that ends in no file had its second link replaced.
        {"a chain to a new file", {{"a.png", "b.png"}, {"b.png", "end.png"}}, false, 0, ""},
        // Fault: a loop had one of its links replaced by a regular file.
        {"a loop", {{"a.png", "b.png"}, {"b.png", "a.png"}}, false, 2,
         "kestrova-render: cannot write 'a.png': Too many levels of symbolic links\n"},
    };
    for (const Row& row : rows) {
        QTemporaryDir folder;
        ASSERT_TRUE(folder.isValid());
        ASSERT_TRUE(QDir(folder.path()).mkdir("sub"));
        QStringList entries{"sub"};
        for (const auto& [name, target] : row.Links) {
            ASSERT_TRUE(QFile::link(target, folder.filePath(name)));
            entries << name;
        }
        if (row.TargetExists) ASSERT_TRUE(WriteText(folder.filePath("end.png"), "old"));
        if (row.Exit == 0) entries << "end.png";
        entries.sort();
        const ToolRun run = RunTool({"--date", "2026-12-15", "-o", "a.png"}, folder.path());
        EXPECT_EQ(run.ExitCode, row.Exit) << row.What << ": " << run.Err;
        if (row.Exit != 0) EXPECT_EQ(run.Err, row.Message);
        EXPECT_EQ(Entries(folder.path()), entries) << row.What;
        for (const auto& [name, target] : row.Links)
            EXPECT_EQ(KindOf(folder.filePath(name)), Kind::Link) << row.What << ": " << name;
        if (row.Exit == 0) EXPECT_TRUE(IsDefaultChartPng(ReadAll(folder.filePath("end.png"))));
    }
}

// The user nobody of Debian's passwd and group, for the runs that must not be root.
constexpr uid_t kNobody = 65534;
constexpr gid_t kNogroup = 65534;

void BecomeNobody()
{
    ::setgroups(0, nullptr);
    if (::setgid(kNogroup) != 0 || ::setuid(kNobody) != 0) ::_exit(99);
}

// Faults: a file this user may not write was replaced (and changed owner); a
// file that cannot be renamed over failed only after the drawing, with exit 1.
// Both are refused before anything is drawn, as the shell's > refuses them:
// nothing the user did not name is touched, and a run that must fail fails at
// once.
TEST(OutputTargets, FileThatMayNotBeReplacedIsRefusedBeforeDrawing)
{
    if (::geteuid() != 0) GTEST_SKIP() << "another user's files need root to be made";
    struct Row {
        const char* What;
        mode_t FolderMode;
        mode_t FileMode;
        unsigned Flags;   // the file's inode flags (chattr)
        bool AsNobody;
        const char* Reason;
    };
    const Row rows[] = {
        {"another user's file, not writable", 0777, 0644, 0, true, "Permission denied"},
        {"a writable file of another user in a sticky folder", 01777, 0666, 0, true,
         "Operation not permitted"},
        {"an immutable file", 0755, 0644, FS_IMMUTABLE_FL, false, "Operation not permitted"},
        {"an append-only file", 0755, 0644, FS_APPEND_FL, false, "Operation not permitted"},
    };
    for (const Row& row : rows) {
        QTemporaryDir folder;
        ASSERT_TRUE(folder.isValid());
        const QByteArray path = QFile::encodeName(folder.filePath("old.png"));
        ASSERT_TRUE(WriteText(folder.filePath("old.png"), "old"));
        ASSERT_EQ(::chmod(path.constData(), row.FileMode), 0);
        ASSERT_EQ(::chmod(QFile::encodeName(folder.path()).constData(), row.FolderMode), 0);
        const auto setFlags = [&](unsigned flags) {
            const int descriptor = ::open(path.constData(), O_RDONLY);
            const bool set = descriptor >= 0 && ::ioctl(descriptor, FS_IOC_SETFLAGS, &flags) == 0;
            if (descriptor >= 0) ::close(descriptor);
            return set;
        };
        if (row.Flags != 0 && !setFlags(row.Flags)) {
            std::cout << row.What << ": skipped, the file system keeps no such flag\n";
            continue;
        }
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert("HOME", folder.path());
        const ToolRun run =
            RunTool({"--date", "2026-12-15", "-o", "old.png"}, folder.path(), environment,
                    row.AsNobody ? std::function<void()>(BecomeNobody) : std::function<void()>());
        if (row.Flags != 0) setFlags(0);
        ASSERT_FALSE(run.Crashed) << row.What;
        EXPECT_EQ(run.ExitCode, 2) << row.What << ": " << run.Err;
        EXPECT_EQ(run.Err, "kestrova-render: cannot write 'old.png': " + std::string(row.Reason) + "\n")
            << row.What;
        EXPECT_EQ(ReadAll(folder.filePath("old.png")), "old") << row.What;
        EXPECT_EQ(Entries(folder.path()), QStringList{"old.png"}) << row.What;
    }
}

// Fault: a replaced file kept its mode but not its owner and group when root
// replaced it.
TEST(OutputTargets, ReplacedFileKeepsItsOwnerAndGroup)
{
    if (::geteuid() != 0) GTEST_SKIP() << "giving a file to another user needs root";
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const QString old = folder.filePath("old.png");
    ASSERT_TRUE(WriteText(old, "old"));
    ASSERT_EQ(::chown(QFile::encodeName(old).constData(), kNobody, kNogroup), 0);
    ASSERT_EQ(::chmod(QFile::encodeName(old).constData(), 0640), 0);
    const ToolRun run = RunTool({"--date", "2026-12-15", "-o", "old.png"}, folder.path());
    EXPECT_EQ(run.ExitCode, 0) << run.Err;
    struct stat s {};
    ASSERT_EQ(::stat(QFile::encodeName(old).constData(), &s), 0);
    EXPECT_EQ(s.st_uid, kNobody);
    EXPECT_EQ(s.st_gid, kNogroup);
    EXPECT_EQ(s.st_mode & 07777, 0640u);
    EXPECT_TRUE(IsDefaultChartPng(ReadAll(old)));
}

// Fault: names of 248 to 255 bytes were refused, the temporary file's name
// being 8 bytes longer. Every name the system takes is written.
TEST(OutputTargets, NameOfTheLongestLengthIsWritten)
{
    for (const int length : {240, 247, 248, 251, 255}) {
        QTemporaryDir folder;
        ASSERT_TRUE(folder.isValid());
        const QString name = QString(length - 4, QChar('n')) + ".png";
        const ToolRun run = RunTool({"--date", "2026-12-15", "-o", name}, folder.path());
        EXPECT_EQ(run.ExitCode, 0) << length << ": " << run.Err;
        EXPECT_EQ(Entries(folder.path()), QStringList{name}) << length;
        EXPECT_TRUE(IsDefaultChartPng(ReadAll(folder.filePath(name)))) << length;
    }
}

// Fault: the message of memory that ran out named the chart's size, not the
// device pixels of the images that could not be had. Under an address space of
// 1 GB an image of 32768 × 32768 device pixels (4 GiB) cannot be allocated.
TEST(OutOfMemory, NamesTheImagesDevicePixels)
{
#if defined(__SANITIZE_ADDRESS__)
    // The address sanitizer's shadow memory needs far more address space than
    // the limit leaves, so the tool built with it cannot start under the limit.
    GTEST_SKIP() << "an address-space limit and the address sanitizer exclude each other";
#endif
    const QStringList outputs[] = {{"-o", "a.png"}, {"--frames", "2", "-o", "a.gif"}};
    for (const QStringList& output : outputs) {
        QTemporaryDir folder;
        ASSERT_TRUE(folder.isValid());
        const ToolRun run =
            RunTool(QStringList{"--size", "16384x16384", "--pixel-ratio", "2"} + output,
                    folder.path(), QProcessEnvironment::systemEnvironment(), [] {
                        constexpr rlim_t kAddressSpace = rlim_t{1} << 30;
                        const rlimit limit{kAddressSpace, kAddressSpace};
                        ::setrlimit(RLIMIT_AS, &limit);
                    });
        ASSERT_FALSE(run.Crashed);
        EXPECT_EQ(run.ExitCode, 1);
        EXPECT_EQ(run.Err, "kestrova-render: not enough memory for images of 32768x32768 pixels\n");
        EXPECT_EQ(Entries(folder.path()), QStringList{});
    }
}

}  // namespace
