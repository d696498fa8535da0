// Writes the program's icon, the orange star, as PNG files of the given sizes:
// FOLDER/NxN/apps/kestrova.png for each size N, the layout of an icon theme.
//
//     kestrova_write_icon FOLDER SIZE...
#include <QDir>
#include <QImage>
#include <QString>
#include <cstdio>

#include "platform/pictures.h"

namespace {

// Sizes of icon, pixels.
constexpr int kSmallestIcon = 1;
constexpr int kLargestIcon = 1024;

}  // namespace

int main(int argc, char* argv[])
{
    if (argc < 3) {
        std::fprintf(stderr, "usage: kestrova_write_icon FOLDER SIZE...\n");
        return 2;
    }
    const QDir folder(QString::fromLocal8Bit(argv[1]));
    for (int k = 2; k < argc; ++k) {
        bool number = false;
        const int size = QString::fromLocal8Bit(argv[k]).toInt(&number);
        if (!number || size < kSmallestIcon || size > kLargestIcon) {
            std::fprintf(stderr, "kestrova_write_icon: bad size '%s'\n", argv[k]);
            return 2;
        }
        const QString apps = QString("%1x%1/apps").arg(size);
        const QString file = folder.filePath(apps + "/kestrova.png");
        if (!folder.mkpath(apps) || !StarPicture(size).save(file, "PNG")) {
            std::fprintf(stderr, "kestrova_write_icon: cannot write '%s'\n", qPrintable(file));
            return 1;
        }
    }
    return 0;
}
