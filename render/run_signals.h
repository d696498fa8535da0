#pragma once
// How signals end a kestrova-render run, one policy from the first line of main:
// SIGINT, SIGTERM and SIGHUP ask the run to stop (it ends with the interrupted
// status and the files its manual page names), and a blocked open or write
// returns at once to see the request. SIGPIPE and SIGXFSZ are ignored, so that a
// write to a closed pipe or past the size limit is a write that fails (EPIPE,
// EFBIG), said in one line, rather than the end of the process.
#include <string>

// Installs the run's signal handling. Called once, before anything is opened
// or written.
void InstallRunSignals();

// True once SIGINT, SIGTERM or SIGHUP arrived.
bool StopSignalled();

// Waits until descriptor takes a write without blocking (a pipe with room for
// PIPE_BUF bytes, a reader gone, any regular file at once). Returns false when
// a stop signal came first or during the wait, at whatever moment: the signals
// are let through only inside the wait itself (ppoll), so none can slip in
// between a check and a blocking write.
bool WaitToWrite(int descriptor);

// For a wait during which nothing of the run is on disk: while one of these
// lives, a stop signal ends the process at once with the interrupted status,
// after the line "kestrova-render: " + message on standard error. The signal
// may come at any moment of a blocking call (opening a FIFO until a reader
// comes), so no check after the call could see it for sure.
class StopEndsProcess {
public:
    explicit StopEndsProcess(const std::string& message);
    ~StopEndsProcess();
    StopEndsProcess(const StopEndsProcess&) = delete;
    StopEndsProcess& operator=(const StopEndsProcess&) = delete;
};

// A point of the run at which the tests may have a signal sent. When the
// environment variable KESTROVA_RENDER_SIGNAL_AT is "NAME@POINT" or
// "NAME@POINT#N" (NAME one of INT, TERM, HUP, PIPE; N from 1, default 1), the
// process raises that signal the N-th time it passes POINT. The points:
//   start   after the signal handling is installed, before the output is opened
//   opened  after the output is opened, before any drawing
//   drawn   after a single image is drawn, before it is encoded
//   write   before each write to the output file
//   frame   after each frame is handed on
//   date    after each date's rows of a table are made
void SignalPoint(const char* point);
