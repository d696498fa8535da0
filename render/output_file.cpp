// One output file of kestrova-render, written safely wherever it points.
#include "render/output_file.h"

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <fstream>
#include <linux/fs.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>

#include "render/run_signals.h"

namespace {

// Permission bits of a new file before the umask takes its part.
constexpr mode_t kNewFileMode = 0666;
// Permission bits of a mode (the file type bits left out).
constexpr mode_t kPermissionBits = 07777;
// Folders whose entries stand for open files or devices, never replaced.
constexpr const char* kDirectFolders[] = {"/dev/", "/proc/"};
// Most symbolic links followed from a name, as the system follows (MAXSYMLINKS).
constexpr int kMostLinks = 40;

// The process's umask, read without changing it (the "Umask:" line of
// /proc/self/status); where that is missing, set and restored at once.
mode_t CurrentUmask()
{
    std::ifstream status("/proc/self/status");
    std::string key;
    while (status >> key) {
        if (key == "Umask:") {
            std::string octal;
            status >> octal;
            return static_cast<mode_t>(std::strtoul(octal.c_str(), nullptr, 8));
        }
    }
    const mode_t mask = ::umask(0);
    ::umask(mask);
    return mask;
}

bool UnderDirectFolder(const std::string& path)
{
    for (const char* folder : kDirectFolders)
        if (path.rfind(folder, 0) == 0) return true;
    return false;
}

// The folder part of a path ("." when it has none) and the file's own name.
std::pair<std::string, std::string> SplitPath(const std::string& path)
{
    const auto slash = path.find_last_of('/');
    if (slash == std::string::npos) return {".", path};
    return {slash == 0 ? "/" : path.substr(0, slash), path.substr(slash + 1)};
}

// The descriptor of this process that a name stands for: /dev/stdin,
// /dev/stdout, /dev/stderr, /dev/fd/N, /proc/self/fd/N, /proc/thread-self/fd/N
// or /proc/PID/fd/N of this process; -1 for any other name.
int OwnDescriptorNamed(const std::string& path)
{
    if (path == "/dev/stdin") return STDIN_FILENO;
    if (path == "/dev/stdout") return STDOUT_FILENO;
    if (path == "/dev/stderr") return STDERR_FILENO;
    const std::string prefixes[] = {"/dev/fd/", "/proc/self/fd/", "/proc/thread-self/fd/",
                                    "/proc/" + std::to_string(::getpid()) + "/fd/"};
    for (const std::string& prefix : prefixes) {
        if (path.rfind(prefix, 0) != 0) continue;
        const std::string number = path.substr(prefix.size());
        int descriptor = -1;
        const auto [end, error] =
            std::from_chars(number.data(), number.data() + number.size(), descriptor);
        if (error == std::errc() && end == number.data() + number.size() && descriptor >= 0)
            return descriptor;
    }
    return -1;
}

// Where a name leads after every symbolic link of its last part, each read
// relative to its own folder: an existing file or the name a new one would get.
// A name under /proc or /dev is left to the system to follow (its links may
// stand for open files). Returns false with ELOOP for a loop or a chain longer
// than the system follows.
bool FollowLinks(const std::string& name, std::string& path)
{
    path = name;
    for (int links = 0; links <= kMostLinks; ++links) {
        struct stat link {};
        if (OwnDescriptorNamed(path) >= 0 || UnderDirectFolder(path) ||
            ::lstat(path.c_str(), &link) != 0 || !S_ISLNK(link.st_mode))
            return true;
        std::string target(PATH_MAX, '\0');
        const ssize_t length = ::readlink(path.c_str(), target.data(), target.size());
        if (length <= 0) return true;
        target.resize(static_cast<std::size_t>(length));
        path = target.front() == '/' ? target : SplitPath(path).first + "/" + target;
    }
    errno = ELOOP;
    return false;
}

// Whether this user may rename over an existing file: not when it is immutable
// or append-only, nor when it is another user's in a sticky folder that is not
// this user's either (root may).
int ReplaceError(const std::string& path, const struct stat& file)
{
    const int descriptor = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
    if (descriptor >= 0) {
        int flags = 0;
        const bool kept = ::ioctl(descriptor, FS_IOC_GETFLAGS, &flags) == 0 &&
                          (flags & (FS_IMMUTABLE_FL | FS_APPEND_FL)) != 0;
        ::close(descriptor);
        if (kept) return EPERM;
    }
    struct stat folder {};
    const uid_t user = ::geteuid();
    if (::stat(SplitPath(path).first.c_str(), &folder) == 0 && (folder.st_mode & S_ISVTX) != 0 &&
        user != 0 && user != file.st_uid && user != folder.st_uid)
        return EPERM;
    return 0;
}

// The temporary file's pattern beside path: ".NAME.XXXXXX", with NAME cut so
// that the whole stays within the longest file name.
std::string TemporaryPattern(const std::string& path)
{
    const auto [folder, file] = SplitPath(path);
    constexpr std::size_t kAdded = 8;   // the dot before, ".XXXXXX" after
    return folder + "/." + file.substr(0, NAME_MAX - kAdded) + ".XXXXXX";
}

bool standardOutputClosed = false;

}  // namespace

void KeepStandardDescriptors()
{
    for (int descriptor = STDIN_FILENO; descriptor <= STDERR_FILENO; ++descriptor) {
        if (::fcntl(descriptor, F_GETFD) >= 0) continue;
        if (descriptor == STDOUT_FILENO) standardOutputClosed = true;
        // The lowest free descriptor is this one: those below it are open.
        ::open("/dev/null", descriptor == STDIN_FILENO ? O_RDONLY : O_WRONLY);
    }
}

std::string OneLine(const std::string& text)
{
    std::string line;
    for (const char c : text) {
        const auto byte = static_cast<unsigned char>(c);
        if (c == '\n') {
            line += "\\n";
        } else if (byte < 0x20 || byte == 0x7f) {
            char escape[8];
            std::snprintf(escape, sizeof escape, "\\x%02x", byte);
            line += escape;
        } else {
            line += c;
        }
    }
    return line;
}

OutputFile::OutputFile(std::string name) : name_(std::move(name)) {}

OutputFile::~OutputFile()
{
    if (isOpen()) Cancel();
}

bool OutputFile::Start()
{
    if (name_ == kStandardOutput) return StartDirect(STDOUT_FILENO, false);
    std::string path;
    if (!FollowLinks(name_, path)) {
        Fail(errno);
        return false;
    }
    if (const int own = OwnDescriptorNamed(path); own >= 0) return StartDirect(own, false);
    struct stat existing {};
    const bool exists = ::stat(path.c_str(), &existing) == 0;
    if (exists) {
        if (S_ISDIR(existing.st_mode)) {
            Fail(EISDIR);
            return false;
        }
        if (S_ISFIFO(existing.st_mode)) return OpenFifo(path);
        if (!S_ISREG(existing.st_mode) || UnderDirectFolder(name_) || UnderDirectFolder(path)) {
            const int descriptor = ::open(path.c_str(), O_WRONLY | O_CLOEXEC | O_NOCTTY);
            if (descriptor < 0) {
                Fail(errno);
                return false;
            }
            return StartDirect(descriptor, true);
        }
        // Refused rather than replaced: the shell's > would not write it either.
        if (::faccessat(AT_FDCWD, path.c_str(), W_OK, AT_EACCESS) != 0) {
            Fail(errno);
            return false;
        }
        if (const int error = ReplaceError(path, existing); error != 0) {
            Fail(error);
            return false;
        }
    }
    target_ = path;
    std::string pattern = TemporaryPattern(target_);
    descriptor_ = ::mkostemp(pattern.data(), O_CLOEXEC);
    if (descriptor_ < 0) {
        Fail(errno);
        return false;
    }
    temporary_ = pattern;
    ownsDescriptor_ = true;
    // The owner first: a change of owner may clear the set-user-ID bits.
    if (exists && ::fchown(descriptor_, existing.st_uid, existing.st_gid) != 0)
        [[maybe_unused]] const int keptGroup = ::fchown(descriptor_, static_cast<uid_t>(-1),
                                                        existing.st_gid);
    const mode_t mode =
        exists ? existing.st_mode & kPermissionBits : kNewFileMode & ~CurrentUmask();
    if (::fchmod(descriptor_, mode) != 0) {
        Fail(errno);
        RemoveTemporary();
        return false;
    }
    return open(QIODevice::WriteOnly | QIODevice::Unbuffered);
}

bool OutputFile::StartDirect(int descriptor, bool owned)
{
    const int flags = ::fcntl(descriptor, F_GETFL);
    if ((descriptor == STDOUT_FILENO && standardOutputClosed) || flags < 0 ||
        (flags & O_ACCMODE) == O_RDONLY) {
        if (owned) ::close(descriptor);
        Fail(EBADF);
        return false;
    }
    descriptor_ = descriptor;
    ownsDescriptor_ = owned;
    direct_ = true;
    return open(QIODevice::WriteOnly | QIODevice::Unbuffered);
}

bool OutputFile::OpenFifo(const std::string& path)
{
    int descriptor = ::open(path.c_str(), O_WRONLY | O_NONBLOCK | O_CLOEXEC);
    if (descriptor < 0 && errno == ENXIO) {
        // No reader yet: wait for one, saying so, for as long as it takes.
        std::fprintf(stderr, "kestrova-render: waiting for a reader of '%s'\n",
                     OneLine(name_).c_str());
        std::fflush(stderr);
        const StopEndsProcess stop("interrupted while waiting for a reader of '" +
                                   OneLine(name_) + "'; nothing was written to it");
        do {
            descriptor = ::open(path.c_str(), O_WRONLY | O_CLOEXEC);
        } while (descriptor < 0 && errno == EINTR);
    }
    if (descriptor < 0) {
        Fail(errno);
        return false;
    }
    const int flags = ::fcntl(descriptor, F_GETFL);
    if (flags >= 0) ::fcntl(descriptor, F_SETFL, flags & ~O_NONBLOCK);
    return StartDirect(descriptor, true);
}

qint64 OutputFile::readData(char*, qint64) { return -1; }

qint64 OutputFile::writeData(const char* data, qint64 size)
{
    if (Failed() || descriptor_ < 0) return -1;
    qint64 done = 0;
    while (done < size) {
        SignalPoint("write");
        // A direct target (a pipe, a terminal) may block: it is written only when
        // it has room, PIPE_BUF bytes at a time, so that a stop signal is seen
        // however long its reader keeps it full.
        if (direct_ ? !WaitToWrite(descriptor_) : StopSignalled()) {
            interrupted_ = true;
            Fail(EINTR);
            return -1;
        }
        const qint64 part = direct_ ? std::min<qint64>(size - done, PIPE_BUF) : size - done;
        const ssize_t written = ::write(descriptor_, data + done, static_cast<std::size_t>(part));
        if (written < 0) {
            if (errno == EINTR) continue;
            Fail(errno);
            return -1;
        }
        done += written;
        bytesWritten_ += written;
    }
    return done;
}

bool OutputFile::Commit()
{
    if (!isOpen()) return false;
    QIODevice::close();
    if (ownsDescriptor_ && !Failed()) {
        const int descriptor = std::exchange(descriptor_, -1);
        // On disk before it takes the target's name, so that a crash cannot
        // leave an empty file under it.
        if (!temporary_.empty() && ::fsync(descriptor) != 0 && errno != EINVAL) Fail(errno);
        if (::close(descriptor) != 0) Fail(errno);
    }
    if (!Failed() && !temporary_.empty() &&
        std::rename(temporary_.c_str(), target_.c_str()) != 0)
        Fail(errno);
    if (Failed()) {
        RemoveTemporary();
        return false;
    }
    temporary_.clear();
    return true;
}

void OutputFile::Cancel()
{
    if (isOpen()) QIODevice::close();
    RemoveTemporary();
}

std::string OutputFile::Error() const
{
    return Failed() ? "cannot write '" + name_ + "': " + error_ : std::string();
}

void OutputFile::Fail(int error)
{
    if (!Failed()) error_ = std::strerror(error);
    setErrorString(QString::fromStdString(error_));
}

void OutputFile::RemoveTemporary()
{
    if (ownsDescriptor_ && descriptor_ >= 0) ::close(descriptor_);
    descriptor_ = -1;
    if (!temporary_.empty()) ::unlink(temporary_.c_str());
    temporary_.clear();
}
