// The plain look of a board object (a coloured rectangle of a given size and draw order) that a debug or software
// view can draw until the board's own renderers exist. Boxes are drawn in their item's colour when they have one.
#pragma once

#include "platform/core/Component.h"
#include "platform/math/Color.h"
#include "platform/math/Vector2.h"

namespace levels::board {

class BoardLook : public platform::Component {
public:
    enum class Kind { Box, Container, Lock, Key, Wall };
    Kind kind = Kind::Box;
    platform::Color colour = platform::Color::White();
    platform::Vector2 size{1, 1};
    int order = 0;

    BoardLook() = default;
    BoardLook(Kind k, platform::Color c, platform::Vector2 s, int o) : kind(k), colour(c), size(s), order(o) {}
};

} // namespace levels::board
