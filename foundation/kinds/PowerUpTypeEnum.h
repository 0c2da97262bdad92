// The three boosters.
#pragma once

#include <cstdint>

namespace Dravelin::Common {

enum class PowerUpTypeEnum : std::int32_t {
    Shuffle = 0,
    Magnet = 1,
    Cannon = 2,
};

} // namespace Dravelin::Common
