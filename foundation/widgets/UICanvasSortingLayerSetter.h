// Puts the canvas on its object on a named sorting layer on its first frame.
#pragma once

#include "foundation/Essentials.h"
#include "platform/core/Component.h"
#include "platform/core/Handle.h"
#include "platform/ui/Canvas.h"

#include <string>

namespace Kettlevane::Essentials {

class UICanvasSortingLayerSetter : public platform::Component {
public:
    std::string sortingLayer = "UI";
    platform::ui::Canvas* Canvas();

protected:
    void Start() override;

private:
    platform::Handle<platform::ui::Canvas> _canvas;
};

} // namespace Kettlevane::Essentials
