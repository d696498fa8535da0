#include "platform/backing_store_warmup.h"

#include <QBackingStore>
#include <QImage>
#include <cstdint>

#if defined(__linux__)
#include <sys/mman.h>
#endif

BackingStoreWarmUp::BackingStoreWarmUp(QWidget& window)
{
#if defined(__linux__) && defined(MADV_POPULATE_WRITE)
    QBackingStore* store = window.backingStore();
    if (store == nullptr) return;
    // The size Qt gives it at the first paint: made now, it is found made then.
    if (store->size() != window.size()) store->resize(window.size());
    QPaintDevice* device = store->paintDevice();
    if (device == nullptr || device->devType() != QInternal::Image) return;
    const auto* image = static_cast<const QImage*>(device);
    const std::uintptr_t page = 4096;
    const auto first = reinterpret_cast<std::uintptr_t>(image->constBits()) / page * page;
    const auto end = reinterpret_cast<std::uintptr_t>(image->constBits()) +
                     static_cast<std::uintptr_t>(image->sizeInBytes());
    if (first == 0 || end <= first) return;
    // Mapping ahead leaves the memory's contents as they are, so it may run
    // beside anything the window does; should Qt make a new image meanwhile (the
    // window resized) the old range is merely gone, and the call fails.
    thread_ = std::thread([first, end] {
        madvise(reinterpret_cast<void*>(first), end - first, MADV_POPULATE_WRITE);
    });
#else
    (void)window;
#endif
}

BackingStoreWarmUp::~BackingStoreWarmUp()
{
    if (thread_.joinable()) thread_.join();
}
