// Random version-4 GUIDs in the 8-4-4-4-12 lower-case text form. Local generator until the crypto module's one is
// wired in.
#pragma once

#include <string>

namespace platform::device::detail {

std::string NewGuidText();

}
