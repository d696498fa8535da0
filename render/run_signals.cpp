// How signals end a kestrova-render run.
#include "render/run_signals.h"

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <poll.h>
#include <pthread.h>
#include <string_view>
#include <unistd.h>

#include "render/exit_status.h"

namespace {

// The signals that ask a run to stop.
constexpr int kStopSignals[] = {SIGINT, SIGTERM, SIGHUP};
// The signals whose default would end the process where a failed write is meant.
constexpr int kIgnoredSignals[] = {SIGPIPE, SIGXFSZ};
// The environment variable of the test hook, and the signals it may name.
constexpr const char* kSignalAtVariable = "KESTROVA_RENDER_SIGNAL_AT";
struct SignalName {
    std::string_view Name;
    int Signal;
};
constexpr SignalName kSignalNames[] = {
    {"INT", SIGINT}, {"TERM", SIGTERM}, {"HUP", SIGHUP}, {"PIPE", SIGPIPE}};
// Room for the line written from the signal handler, bytes.
constexpr std::size_t kLineRoom = 1024;

std::atomic<int> stopSignal{0};
std::atomic<bool> endAtOnce{false};
static_assert(std::atomic<int>::is_always_lock_free && std::atomic<bool>::is_always_lock_free);
pthread_t mainThread;
// The line of a StopEndsProcess, ready before the handler may need it.
char atOnceLine[kLineRoom];
std::size_t atOnceLength = 0;

extern "C" void OnStopSignal(int signal)
{
    stopSignal.store(signal);
    if (endAtOnce.load()) {
        [[maybe_unused]] const ssize_t written = ::write(STDERR_FILENO, atOnceLine, atOnceLength);
        ::_exit(kExitInterrupted);
    }
    // A blocked call of the main thread returns only when the signal is
    // delivered to that thread: hand it on when another thread took it.
    if (pthread_equal(pthread_self(), mainThread) == 0) pthread_kill(mainThread, signal);
}

}  // namespace

void InstallRunSignals()
{
    mainThread = pthread_self();
    struct sigaction action {};
    action.sa_handler = OnStopSignal;
    sigemptyset(&action.sa_mask);
    for (const int signal : kStopSignals) sigaddset(&action.sa_mask, signal);
    // No SA_RESTART: an open or write blocked on a FIFO or a pipe returns EINTR.
    action.sa_flags = 0;
    for (const int signal : kStopSignals) sigaction(signal, &action, nullptr);
    struct sigaction ignore {};
    ignore.sa_handler = SIG_IGN;
    sigemptyset(&ignore.sa_mask);
    for (const int signal : kIgnoredSignals) sigaction(signal, &ignore, nullptr);
    sigset_t stops;
    sigemptyset(&stops);
    for (const int signal : kStopSignals) sigaddset(&stops, signal);
    pthread_sigmask(SIG_UNBLOCK, &stops, nullptr);
}

bool StopSignalled() { return stopSignal.load() != 0; }

bool WaitToWrite(int descriptor)
{
    sigset_t stops;
    sigemptyset(&stops);
    for (const int signal : kStopSignals) sigaddset(&stops, signal);
    sigset_t previous;
    pthread_sigmask(SIG_BLOCK, &stops, &previous);
    bool ready = false;
    while (!ready && !StopSignalled()) {
        pollfd target{descriptor, POLLOUT, 0};
        const int result = ::ppoll(&target, 1, nullptr, &previous);
        // An error or a hang-up is the write's to report.
        ready = result > 0 || (result < 0 && errno != EINTR);
    }
    pthread_sigmask(SIG_SETMASK, &previous, nullptr);
    return ready && !StopSignalled();
}

StopEndsProcess::StopEndsProcess(const std::string& message)
{
    const std::string line = "kestrova-render: " + message + "\n";
    atOnceLength = std::min(line.size(), sizeof atOnceLine);
    std::memcpy(atOnceLine, line.data(), atOnceLength);
    endAtOnce.store(true);
    if (StopSignalled()) OnStopSignal(stopSignal.load());
}

StopEndsProcess::~StopEndsProcess() { endAtOnce.store(false); }

void SignalPoint(const char* point)
{
    // The hook as read once: the signal, the point and the pass that raises it.
    struct Hook {
        int Signal = 0;
        std::string Point;
        long Pass = 1;
        long Passed = 0;
    };
    static Hook hook = [] {
        Hook read;
        const char* text = std::getenv(kSignalAtVariable);
        if (text == nullptr) return read;
        const std::string_view value(text);
        const auto at = value.find('@');
        if (at == std::string_view::npos) return read;
        for (const SignalName& name : kSignalNames)
            if (value.substr(0, at) == name.Name) read.Signal = name.Signal;
        std::string_view rest = value.substr(at + 1);
        if (const auto hash = rest.find('#'); hash != std::string_view::npos) {
            read.Pass = std::atol(std::string(rest.substr(hash + 1)).c_str());
            rest = rest.substr(0, hash);
        }
        read.Point = rest;
        return read;
    }();
    if (hook.Signal == 0 || hook.Point != point) return;
    if (++hook.Passed == hook.Pass) std::raise(hook.Signal);
}
