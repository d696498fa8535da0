#pragma once
// --elements FILE of kestrova-render: the orbit files whose bodies join the run,
// taken out of the command line before the other options are read, so that
// --bodies and --centre can name the bodies they add.
#include <string>
#include <vector>

#include "core/added_body.h"

// What the --elements options of a command line give.
struct ElementsOptions {
    std::vector<std::string> Rest;       // the other arguments, in their order
    std::vector<AddedBody> Bodies;       // the files' bodies, in order, named apart
                                         // from the catalogue and from one another
    std::vector<std::string> Warnings;   // one line per rejected line: "FILE:LINE: reason"
    bool BodiesNamed = false;            // --bodies is among the other arguments
    std::string Error;                   // not empty: a file that cannot be read, is no
                                         // orbit file or has no valid line (exit 2)
};

// Takes every "--elements FILE" and "--elements=FILE" (before a "--") out of the
// arguments and reads the files.
//
// Given:  arguments  the command line without the program name
//         names      the catalogue's body names
//
// Notes:
//  1. A line the reader rejects, and an open orbit (e >= 1, which the chart does
//     not draw), is a warning with its line number; a file with no body left is
//     an error, and so is --elements without a file.
//  2. A body whose name is taken gets the first free suffix " (2)", " (3)" …;
//     one that an earlier line or file has given already (SameBody) is left
//     out with the warning "already added".
ElementsOptions TakeElementsOptions(const std::vector<std::string>& arguments,
                                    const std::vector<std::string>& names);
