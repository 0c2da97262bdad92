// The interface toolkit's demo screen: a panel with a title, rich text with a link, a scrolling list of fifty rows,
// a grid of icons, buttons, a toggle and an input field, and a status line that says what was used last.
// Paths: "DemoCanvas/Panel/<Title|Rich|List|Icons|Buttons/PlayButton|Buttons/ShopButton|SoundToggle|NameField|Status>",
// list rows "DemoCanvas/Panel/List/Viewport/Content/Row07".
#pragma once

#include "platform/core/SceneObject.h"
#include "platform/ui/RectTransform.h"

namespace content::demo {

inline constexpr int kDemoRowCount = 50;

// Hangs a child from the parent's top edge: `top` down from it, `height` tall, inset left and right (the demo
// screens' layout).
platform::ui::RectTransform* PlaceFromTop(platform::SceneObject* o, float top, float height, float left = 40,
                                          float right = 40);

// Builds the screen in the active scene and returns its canvas object.
platform::SceneObject* BuildDemoUiScreen();

} // namespace content::demo
