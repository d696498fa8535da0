#pragma once
// One output file of kestrova-render, written safely wherever it points: a
// regular file (or a symbolic link to one) through a temporary file renamed over
// it when whole, anything else (standard output, a device, a FIFO) directly.
// Every write, and the close, is checked; the first failure is kept with the
// system's reason, and a failed or cancelled file leaves no partial regular file.
#include <QIODevice>
#include <QString>
#include <cstdint>
#include <string>

// The name that stands for standard output.
inline constexpr const char* kStandardOutput = "-";

// Makes sure descriptors 0, 1 and 2 are open (on /dev/null where they were
// closed), so that no file the run opens takes their place; standard output
// found closed is remembered, and an output to it fails with EBADF. Called first
// thing in main.
void KeepStandardDescriptors();

// A message's text on one line: a line break as \n, other control characters
// as \xHH (a file name or a value may hold any of them).
std::string OneLine(const std::string& text);

class OutputFile : public QIODevice {
public:
    // The file name as the user gave it (the messages quote it); "-" is
    // standard output.
    explicit OutputFile(std::string name);
    ~OutputFile() override;   // cancels what was not committed
    OutputFile(const OutputFile&) = delete;
    OutputFile& operator=(const OutputFile&) = delete;

    // Opens the target for writing. Returns false with Error set when it cannot
    // be: a folder, a missing folder, a loop of links, a file that may not be
    // written or replaced, a closed standard output.
    //
    // Notes:
    //  1. A regular file, existing or new, is written to a temporary file in the
    //     folder of the file that the name points at after every symbolic link
    //     of the chain; the temporary file gets the replaced file's permission
    //     bits, owner and group (as far as the system lets this user keep them),
    //     or for a new file the bits the umask leaves of 0666.
    //  2. An existing regular file is replaced only when this user may write
    //     it (as the shell's > asks) and may rename over it (not immutable or
    //     append-only, not another user's in a sticky folder).
    //  3. Standard output and every other existing non-regular file (a device, a
    //     FIFO) are written directly and never renamed or unlinked. A name of one
    //     of the run's own descriptors (/dev/stdout, /dev/fd/N, /proc/self/fd/N)
    //     is written through that descriptor, at its offset, as "-" is.
    //  4. A FIFO without a reader is waited for, after the line "waiting for a
    //     reader of 'NAME'"; a stop signal during the wait ends the run at once.
    bool Start();

    // Ends the file: the temporary file is synced, closed and renamed over the
    // target. Returns false with Error set (and nothing left) on failure.
    bool Commit();
    // Drops the file: the temporary file is removed; a direct target is left.
    void Cancel();

    // True once a write, the close or the rename failed, or a write was stopped
    // by a stop signal.
    bool Failed() const { return !error_.empty(); }
    // True when a write was stopped by a stop signal.
    bool Interrupted() const { return interrupted_; }
    // True when the target is written directly (no temporary file).
    bool Direct() const { return direct_; }
    // Bytes handed to the target so far.
    std::int64_t BytesWritten() const { return bytesWritten_; }
    // "cannot write 'NAME': REASON" for the first failure, else "".
    std::string Error() const;
    const std::string& Name() const { return name_; }

    bool isSequential() const override { return true; }

protected:
    qint64 readData(char* data, qint64 maxSize) override;
    qint64 writeData(const char* data, qint64 size) override;

private:
    bool StartDirect(int descriptor, bool owned);
    bool OpenFifo(const std::string& path);
    void Fail(int error);
    void RemoveTemporary();

    std::string name_;        // as given
    std::string target_;      // the file replaced at the end (symbolic links followed)
    std::string temporary_;   // "" when writing directly
    int descriptor_ = -1;
    bool ownsDescriptor_ = false;
    bool direct_ = false;
    bool interrupted_ = false;
    std::int64_t bytesWritten_ = 0;
    std::string error_;       // the system's reason for the first failure
};
