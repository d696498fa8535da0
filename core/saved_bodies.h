#pragma once
// The text of the file that keeps a user's added bodies across runs: a first line
// naming the format, then one body a line, its fields separated by tabs (name,
// designation, source file, then q, e, i, Ω, ω, T and the epoch, each with the
// 17 digits that read back to the same double). No Qt.
#include <string>
#include <string_view>
#include <vector>

#include "core/added_body.h"

// The first line of the file.
inline constexpr const char* kSavedBodiesHeader = "kestrova added bodies 1";

// The file's text of a list of bodies.
std::string SavedBodiesText(const std::vector<AddedBody>& bodies);

// Reads the file's text.
//
// Returns false with `error` (one phrase, naming the line) for a text that is
// not a saved-bodies file or is damaged anywhere (a missing field, a number
// that does not read back, an orbit the chart cannot draw); `bodies` is then
// left empty. An empty text is an empty list.
bool ParseSavedBodies(std::string_view text, std::vector<AddedBody>& bodies, std::string& error);

// The list after another one is merged into it: each body of `more` whose name
// is not in `list` is appended; a body of the same name is kept as it is.
std::vector<AddedBody> MergedBodies(std::vector<AddedBody> list, const std::vector<AddedBody>& more);
