// Text placed in the world, facing the camera. The height of a line is fontSize x characterSize / 10 world units;
// `anchor` says which point of the text box sits at the object's position; its column (left, centre, right) also
// aligns the lines of a multi-line text.
#pragma once

#include "platform/core/Component.h"
#include "platform/math/Color.h"
#include "platform/render/detail/TextAnchor.h"

#include <cstdint>
#include <string>

namespace platform::render {

enum class TextAlignment : std::uint8_t { Left, Center, Right };
using platform::TextAnchor;

class TextMesh : public Component {
public:
    TextMesh() { ListWhileEnabled(EnabledComponents<TextMesh>::List()); }

    std::string text;
    int fontSize = 10;
    float characterSize = 1.0f;
    Color color = Color::White();
    TextAlignment alignment = TextAlignment::Center;
    TextAnchor anchor = TextAnchor::MiddleCenter;
    bool bold = false;
    int sortingOrder = 0;

    // World height of one line.
    float lineHeight() const;
};

} // namespace platform::render
