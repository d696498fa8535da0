#pragma once
// The application object of the benchmarks: the offscreen platform with one
// screen of 1920 × 1080 at 96 dots per inch, so that a maximised main window
// has a known size and fonts are those of the program under X.
#include <QApplication>

// Creates the application once; argv[0] names the program.
QApplication& OffscreenApp(const char* programName);
