// A text form of a DrawList, one line per command, for golden files and debugging: triangle batches with their
// bounds and first colour, text entries with their style, and clip pushes and pops. Numbers have one decimal.
#pragma once

#include "platform/render/detail/DrawList.h"

#include <string>

namespace platform::ui {

std::string DumpDrawList(const DrawList& list);

} // namespace platform::ui
