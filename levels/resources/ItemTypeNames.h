// The names of the item types as logs and files spell them ("Color3_Yellow"), and back.
#pragma once

#include "foundation/kinds/ItemTypesEnum.h"

#include <optional>
#include <string>
#include <string_view>

namespace Dravelin::Common {

// The enumeration member's name, or the number for a value without one.
std::string ItemTypeName(ItemTypesEnum type);
std::optional<ItemTypesEnum> ParseItemTypeName(std::string_view name);

} // namespace Dravelin::Common
