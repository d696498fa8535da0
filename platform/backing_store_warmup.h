#pragma once
// Has the kernel map a shown window's backing store (the image Qt paints the
// window into before it goes to the screen) on a thread of its own, while the
// window manager maps the window and the first frame is drawn, so that the first
// paint does not stop on a page fault for every 4 KiB of it (about 3.4 MB for the
// designed window, 10-15 ms on a virtual machine).
#include <QObject>
#include <QWidget>
#include <thread>

class BackingStoreWarmUp : public QObject {
public:
    // `window` is a shown top-level widget. Nothing is done where the backing
    // store is not an image in this process's memory, or where the kernel cannot
    // map memory ahead (before Linux 5.14).
    explicit BackingStoreWarmUp(QWidget& window);
    ~BackingStoreWarmUp() override;
    BackingStoreWarmUp(const BackingStoreWarmUp&) = delete;
    BackingStoreWarmUp& operator=(const BackingStoreWarmUp&) = delete;

protected:
    // Joins the thread when the window is first exposed, resized or hidden: before
    // Qt paints into the store, or could make a new one.
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void Finish();

    std::thread thread_;
};
