#pragma once
#include <QImage>

// A new, uninitialised image of width × height pixels. One of a megabyte or more
// lives on memory the kernel may back with huge pages (2 MiB), where it offers
// them: filling such an image for the first time then costs a few page faults
// instead of one for every 4 KiB, which on a virtual machine is most of what a
// chart-sized bitmap costs to make (about 10 ms of faults for 872 × 778 pixels
// against well under 1 ms). Smaller images, and any the kernel cannot place so,
// are ordinary QImages. Either way the image is an ordinary writable QImage to
// everything that uses it.
QImage LargeImage(int width, int height, QImage::Format format);
