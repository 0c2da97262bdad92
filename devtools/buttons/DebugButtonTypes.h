// Every concrete debug button type, one line each in DebugButtonTypes.cpp: the layer makes one button per entry, in
// this order, named after its type. Adding a button type is adding its line.
#pragma once

#include "devtools/buttons/BaseDebugButton.h"

#include <string>
#include <vector>

namespace platform {
class SceneObject;
}

namespace devtools {

struct DebugButtonType {
    std::string name;
    BaseDebugButton* (*add)(platform::SceneObject& object);
};

const std::vector<DebugButtonType>& DebugButtonTypes();

} // namespace devtools
