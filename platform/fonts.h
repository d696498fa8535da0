#pragma once
#include <QFont>
#include <QString>

// A font of the given family whose size is set in pixels, as the windows' layouts give it.
inline QFont PixelFont(const QString& family, int pixels)
{
    QFont font(family);
    font.setPixelSize(pixels);
    return font;
}
