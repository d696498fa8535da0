// PNG files of chart frames.
#include "render/png_encoding.h"

#include <png.h>
#include <zlib.h>

#include <array>
#include <csetjmp>
#include <cstdint>
#include <vector>

namespace {

// Colours of a palette image at most.
constexpr int kPaletteSize = 256;
// zlib level with the run-length strategy: the level hardly matters for runs,
// the lowest is the quickest.
constexpr int kZlibLevel = 1;
// Slots of the colour lookup table, a power of two well above 256 colours.
constexpr std::size_t kSlots = 4096;

// Open addressing from colour to palette index.
class ColourIndex {
public:
    ColourIndex() { keys_.fill(kEmpty); }

    // The colour's index, a new one when it is new; -1 when the palette is full.
    int Find(QRgb colour, QList<QRgb>& palette)
    {
        std::size_t slot = Hash(colour);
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

private:
    // Frames are opaque: a key with alpha 0 is never a pixel.
    static constexpr std::uint64_t kEmpty = 0;
    static std::size_t Hash(QRgb c)
    {
        return static_cast<std::size_t>((c * 0x9E3779B1u) >> 20) & (kSlots - 1);
    }
    std::array<std::uint64_t, kSlots> keys_{};
    std::array<std::uint8_t, kSlots> values_{};
};

}  // namespace

QImage ExactPaletteImage(const QImage& frame)
{
    const QImage source = frame.format() == QImage::Format_RGB32
                              ? frame
                              : frame.convertToFormat(QImage::Format_RGB32);
    QImage indexed(source.size(), QImage::Format_Indexed8);
    if (indexed.isNull()) return {};
    QList<QRgb> palette;
    ColourIndex index;
    for (int y = 0; y < source.height(); ++y) {
        const auto* in = reinterpret_cast<const QRgb*>(source.constScanLine(y));
        uchar* out = indexed.scanLine(y);
        QRgb last = 0;   // never a pixel: frames are opaque
        int lastIndex = 0;
        for (int x = 0; x < source.width(); ++x) {
            const QRgb c = in[x] | 0xFF000000u;
            if (c != last) {
                lastIndex = index.Find(c, palette);
                if (lastIndex < 0) return {};
                last = c;
            }
            out[x] = static_cast<uchar>(lastIndex);
        }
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

QByteArray EncodePng(const QImage& frame)
{
    QImage image = ExactPaletteImage(frame);
    if (image.isNull()) image = frame.convertToFormat(QImage::Format_RGB888);
    QByteArray bytes;
    if (image.isNull() || !WritePng(image, bytes)) return {};
    return bytes;
}
