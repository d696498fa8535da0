#pragma once
// The program's own pictures, drawn in code: the orange star of the icon and
// the three zoom buttons.
#include <QImage>

// An orange, solid, five-pointed star on a transparent square of the given size.
QImage StarPicture(int size);
// Four arrows pointing out to the corners (zoom in), 20 × 20.
QImage ZoomInPicture();
// Four arrows pointing in from the corners (zoom out), 20 × 20.
QImage ZoomOutPicture();
// A blue anticlockwise circular arrow (reset), 16 × 16.
QImage ResetPicture();
