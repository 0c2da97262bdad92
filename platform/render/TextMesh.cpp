/*
 * Clamps both factors first, so negative ones give zero; 10 x 1 gives one unit.
 */
#include "platform/render/TextMesh.h"

#include <algorithm>

namespace platform::render {

float TextMesh::lineHeight() const {
    return static_cast<float>(std::clamp(fontSize, 0, 1000)) * std::max(characterSize, 0.0f) * 0.1f;
}

} // namespace platform::render
