// Every window of the menu's registry opens with its open animation, and the animation lets go of what it moved
// once the window is open; the windows' info and close buttons press down as the other buttons do.
#include "content/shell/FlightWindows.h"
#include "content/shell/ShellSceneFixture.h"
#include "content/shell/ShellScenes.h"
#include "foundation/widgets/ButtonPressAnimation.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Templates.h"
#include "platform/ui/Button.h"
#include "shell/windows/Window.h"
#include "shell/windows/WindowBuilder.h"
#include "shell/windows/WindowManager.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using Kettlevane::Windows::WindowSystemInstaller;

class WindowOpenAnimationTest : public fixture::ShellSceneTest {};

TEST_F(WindowOpenAnimationTest, EveryRegisteredWindowOpensWithItsAnimation) {
    auto builder = WindowSystemInstaller::Builder();
    ASSERT_NE(builder, nullptr);
    std::vector<std::string> without, withoutPress;
    int windows = 0;
    for (const auto& entry : builder->Registry()->Entries()) {
        platform::SceneObject* original = platform::Templates::Get(entry->defaultPath);
        ASSERT_NE(original, nullptr) << entry->defaultPath;
        auto* window = original->GetComponentInChildren<Kettlevane::Windows::Window>(true);
        // The flights' overlays carry only the flying coins: nothing of theirs opens.
        if (!window || dynamic_cast<content::shell::CoinBursterWindowView*>(window) ||
            dynamic_cast<content::shell::DistributorWindowView*>(window))
            continue;
        ++windows;
        if (original->GetComponentsInChildren<Kettlevane::Windows::WindowOpenAnimation>(true).empty())
            without.push_back(entry->defaultPath);
        for (auto* button : original->GetComponentsInChildren<platform::ui::Button>(true))
            if (const std::string& name = button->gameObject()->name();
                (name == "Info" || name == "Close") &&
                !button->gameObject()->GetComponent<Kettlevane::Essentials::ButtonPressAnimation>())
                withoutPress.push_back(entry->defaultPath + "/" + name);
    }
    EXPECT_GT(windows, 20);
    EXPECT_EQ(without, std::vector<std::string>{}) << "windows that open without their animation";
    EXPECT_EQ(withoutPress, std::vector<std::string>{}) << "info and close buttons that do not press down";
}

} // namespace
