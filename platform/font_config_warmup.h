#pragma once
// Reads the system's font configuration on a thread of its own while the
// application starts, so that the first text the window lays out does not wait
// for it.
#include <thread>

// Starts reading at construction; Wait() (or the destructor) joins the thread.
// Qt takes the configuration read here as its own: the library keeps one
// configuration for the process, made by whoever asks first.
class FontConfigWarmUp {
public:
    FontConfigWarmUp();
    ~FontConfigWarmUp();
    FontConfigWarmUp(const FontConfigWarmUp&) = delete;
    FontConfigWarmUp& operator=(const FontConfigWarmUp&) = delete;

    // Blocks until the configuration is read; call before the first font is used.
    void Wait();

private:
    std::thread thread_;
};
