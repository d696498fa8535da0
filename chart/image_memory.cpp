#include "chart/image_memory.h"

#include <cstddef>
#include <cstdint>

#if defined(__linux__)
#include <sys/mman.h>
#endif

namespace {

#if defined(__linux__) && defined(MADV_HUGEPAGE)
// Below this an image gains little: its pages are few, and it would waste most
// of a huge page.
constexpr std::size_t kLargeBytes = std::size_t{1} << 20;
constexpr std::size_t kHugePage = std::size_t{2} << 20;

struct Mapping {
    void* Address;
    std::size_t Length;
};

void Unmap(void* info)
{
    auto* mapping = static_cast<Mapping*>(info);
    munmap(mapping->Address, mapping->Length);
    delete mapping;
}

// Anonymous memory of at least `bytes`, a whole number of huge pages starting on
// a huge page's boundary (the kernel backs only such whole pages with huge ones),
// marked as wanting them; nullptr when there is none.
Mapping* MapHuge(std::size_t bytes)
{
    const std::size_t length = (bytes + kHugePage - 1) / kHugePage * kHugePage;
    // One huge page more than needed, so that an aligned stretch fits; the
    // unaligned ends are given back.
    const std::size_t reserved = length + kHugePage;
    void* raw = mmap(nullptr, reserved, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (raw == MAP_FAILED) return nullptr;
    const auto start = reinterpret_cast<std::uintptr_t>(raw);
    const std::uintptr_t aligned = (start + kHugePage - 1) / kHugePage * kHugePage;
    const std::size_t head = aligned - start;
    if (head > 0) munmap(raw, head);
    const std::size_t tail = reserved - head - length;
    if (tail > 0) munmap(reinterpret_cast<void*>(aligned + length), tail);
    void* address = reinterpret_cast<void*>(aligned);
    // Without huge pages (a kernel that has them off) the memory is still good.
    madvise(address, length, MADV_HUGEPAGE);
    return new Mapping{address, length};
}
#endif

}  // namespace

QImage LargeImage(int width, int height, QImage::Format format)
{
#if defined(__linux__) && defined(MADV_HUGEPAGE)
    if (width > 0 && height > 0) {
        const int depth = QImage::toPixelFormat(format).bitsPerPixel();
        // Rows padded to 32 bits, as QImage pads its own.
        const qsizetype line = ((qsizetype{width} * depth + 31) / 32) * 4;
        const auto bytes = static_cast<std::size_t>(line) * static_cast<std::size_t>(height);
        if (depth > 0 && bytes >= kLargeBytes) {
            if (Mapping* mapping = MapHuge(bytes)) {
                QImage image(static_cast<uchar*>(mapping->Address), width, height, line, format,
                             Unmap, mapping);
                if (!image.isNull()) return image;
                Unmap(mapping);
            }
        }
    }
#endif
    return QImage(width, height, format);
}
