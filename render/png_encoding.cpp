// PNG files of chart frames.
#include "render/png_encoding.h"

#include <png.h>
#include <zlib.h>

#include <array>
#include <csetjmp>
#include <cstring>
#include <cstdint>
#include <vector>

namespace {

// Colours of a palette image at most.
constexpr int kPaletteSize = 256;
// zlib level with the run-length strategy: the level hardly matters for runs,
// the lowest is the quickest.
constexpr int kZlibLevel = 1;
// Pixels per byte of a chart's PNG, about: the output buffer is reserved for it.
constexpr qsizetype kExpectedRatio = 32;

}  // namespace

int ColourIndex::Find(QRgb colour, QList<QRgb>& palette)
{
    std::size_t slot = static_cast<std::size_t>((colour * 0x9E3779B1u) >> 20) & (kSlots - 1);
    while (true) {
        if (keys_[slot] == colour) return values_[slot];
        if (keys_[slot] == kEmpty) break;
        slot = (slot + 1) & (kSlots - 1);
    }
    if (palette.size() >= kPaletteSize) return -1;
    keys_[slot] = colour;
    values_[slot] = static_cast<std::uint8_t>(palette.size());
    palette.append(colour);
    return values_[slot];
}

namespace {

QImage AsRgb32(const QImage& image)
{
    return image.format() == QImage::Format_RGB32 ? image
                                                  : image.convertToFormat(QImage::Format_RGB32);
}

// Converts row y of source into indexed; false when the palette overflows.
bool IndexRow(const QImage& source, int y, QImage& indexed, ColourIndex& index,
              QList<QRgb>& palette)
{
    const auto* in = reinterpret_cast<const QRgb*>(source.constScanLine(y));
    uchar* out = indexed.scanLine(y);
    const int width = source.width();
    QRgb last = 0;   // never a pixel: frames are opaque
    int lastIndex = 0;
    for (int x = 0; x < width; ++x) {
        const QRgb c = in[x] | 0xFF000000u;
        if (c != last) {
            lastIndex = index.Find(c, palette);
            if (lastIndex < 0) return false;
            last = c;
        }
        out[x] = static_cast<uchar>(lastIndex);
    }
    return true;
}

}  // namespace

PaletteBackground::PaletteBackground(const QImage& background) : background_(AsRgb32(background))
{
    QImage indexed(background_.size(), QImage::Format_Indexed8);
    if (indexed.isNull()) return;
    for (int y = 0; y < background_.height(); ++y)
        if (!IndexRow(background_, y, indexed, index_, palette_)) return;
    indexed_ = indexed;
}

QImage ExactPaletteImage(const QImage& frame, const PaletteBackground* background)
{
    const QImage source = AsRgb32(frame);
    QImage indexed(source.size(), QImage::Format_Indexed8);
    if (indexed.isNull()) return {};
    const bool useBackground = background != nullptr && background->Valid() &&
                               background->background_.size() == source.size();
    QList<QRgb> palette = useBackground ? background->palette_ : QList<QRgb>();
    ColourIndex index = useBackground ? background->index_ : ColourIndex();
    const auto rowBytes = static_cast<std::size_t>(source.width()) * sizeof(QRgb);
    for (int y = 0; y < source.height(); ++y) {
        if (useBackground && std::memcmp(source.constScanLine(y),
                                         background->background_.constScanLine(y), rowBytes) == 0) {
            std::memcpy(indexed.scanLine(y), background->indexed_.constScanLine(y),
                        static_cast<std::size_t>(source.width()));
            continue;
        }
        if (!IndexRow(source, y, indexed, index, palette)) return {};
    }
    indexed.setColorTable(palette);
    return indexed;
}

namespace {

void AppendBytes(png_structp png, png_bytep data, png_size_t length)
{
    auto* bytes = static_cast<QByteArray*>(png_get_io_ptr(png));
    bytes->append(reinterpret_cast<const char*>(data), static_cast<qsizetype>(length));
}

void FlushNothing(png_structp) {}

// Writes the image (Indexed8 or RGB888) into bytes; false when libpng failed.
bool WritePng(const QImage& image, QByteArray& bytes)
{
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    if (png == nullptr) return false;
    png_infop info = png_create_info_struct(png);
    if (info == nullptr) {
        png_destroy_write_struct(&png, nullptr);
        return false;
    }
    // libpng reports its errors by a long jump back here; nothing below owns
    // memory that the jump would leak (the palette vector is made before).
    const bool indexed = image.format() == QImage::Format_Indexed8;
    std::vector<png_color> palette;
    for (const QRgb c : image.colorTable())
        palette.push_back(png_color{static_cast<png_byte>(qRed(c)),
                                    static_cast<png_byte>(qGreen(c)),
                                    static_cast<png_byte>(qBlue(c))});
    if (setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        return false;
    }
    png_set_write_fn(png, &bytes, AppendBytes, FlushNothing);
    png_set_IHDR(png, info, static_cast<png_uint_32>(image.width()),
                 static_cast<png_uint_32>(image.height()), 8,
                 indexed ? PNG_COLOR_TYPE_PALETTE : PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE,
                 PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    if (indexed) png_set_PLTE(png, info, palette.data(), static_cast<int>(palette.size()));
    png_set_filter(png, PNG_FILTER_TYPE_BASE, PNG_FILTER_NONE);
    png_set_compression_strategy(png, Z_RLE);
    png_set_compression_level(png, kZlibLevel);
    png_write_info(png, info);
    for (int y = 0; y < image.height(); ++y)
        png_write_row(png, const_cast<png_bytep>(image.constScanLine(y)));
    png_write_end(png, info);
    png_destroy_write_struct(&png, &info);
    return true;
}

}  // namespace

QByteArray EncodePng(const QImage& frame, const PaletteBackground* background)
{
    QImage image = ExactPaletteImage(frame, background);
    if (image.isNull()) image = frame.convertToFormat(QImage::Format_RGB888);
    QByteArray bytes;
    bytes.reserve(static_cast<qsizetype>(image.width()) * image.height() / kExpectedRatio);
    if (image.isNull() || !WritePng(image, bytes)) return {};
    return bytes;
}
