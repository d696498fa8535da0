#include "platform/backing_store_warmup.h"

#include <QBackingStore>
#include <QEvent>
#include <QImage>
#include <QWindow>
#include <cstdint>

#if defined(__linux__)
#include <sys/mman.h>
#include <unistd.h>
#endif

namespace {

#if defined(__linux__) && defined(MADV_POPULATE_WRITE)
// Maps the pages of [begin, end) for writing, then reads a byte of every page
// within it: on a virtual machine that keeps its own copy of the page tables the
// mapping alone leaves a fault per page for the first access, and the read takes
// it here. Only bytes of the store itself are read.
void MapAhead(std::uintptr_t page, std::uintptr_t begin, std::uintptr_t end)
{
    const std::uintptr_t first = begin / page * page;
    if (madvise(reinterpret_cast<void*>(first), end - first, MADV_POPULATE_WRITE) != 0) return;
    for (std::uintptr_t at = begin; at < end; at = (at / page + 1) * page) {
        (void)*reinterpret_cast<const volatile unsigned char*>(at);
    }
}
#endif

}  // namespace

BackingStoreWarmUp::BackingStoreWarmUp(QWidget& window)
{
#if defined(__linux__) && defined(MADV_POPULATE_WRITE)
    QBackingStore* store = window.backingStore();
    QWindow* handle = window.windowHandle();
    if (store == nullptr || handle == nullptr) return;
    // The size Qt gives it at the first paint: made now, it is found made then.
    if (store->size() != window.size()) store->resize(window.size());
    QPaintDevice* device = store->paintDevice();
    if (device == nullptr || device->devType() != QInternal::Image) return;
    const auto* image = static_cast<const QImage*>(device);
    const auto begin = reinterpret_cast<std::uintptr_t>(image->constBits());
    const std::uintptr_t end = begin + static_cast<std::uintptr_t>(image->sizeInBytes());
    const long pageSize = sysconf(_SC_PAGESIZE);
    if (begin == 0 || end <= begin || pageSize <= 0) return;
    const auto page = static_cast<std::uintptr_t>(pageSize);
    // The thread only reads the store, and is joined before Qt first paints into
    // it or replaces it (eventFilter).
    handle->installEventFilter(this);
    thread_ = std::thread([page, begin, end] { MapAhead(page, begin, end); });
#else
    (void)window;
#endif
}

BackingStoreWarmUp::~BackingStoreWarmUp() { Finish(); }

bool BackingStoreWarmUp::eventFilter(QObject* watched, QEvent* event)
{
    switch (event->type()) {
    case QEvent::Expose:
    case QEvent::UpdateRequest:
    case QEvent::Resize:
    case QEvent::Hide:
    case QEvent::Close:
    case QEvent::PlatformSurface:
        watched->removeEventFilter(this);
        Finish();
        break;
    default:
        break;
    }
    return false;
}

void BackingStoreWarmUp::Finish()
{
    if (thread_.joinable()) thread_.join();
}
