// The kinds of box a level can place on the board.
#pragma once

#include <cstdint>

namespace Dravelin::Common {

enum class BoxTypeEnum : std::int32_t {
    Normal = 0,
    CustomerKey = 1,
    Hidden = 2,
    SuperHidden = 3,
    ThreeColorBox = 4,
};

} // namespace Dravelin::Common
