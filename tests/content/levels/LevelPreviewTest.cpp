#include "content/levels/LevelPreviewScene.h"
#include "levels/LevelsFixture.h"
#include "levels/loader/LevelLoader.h"
#include "platform/core/Find.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/RecordingRenderer.h"
#include "levels/board/BoardComponents.h"

#include <algorithm>
#include <set>
#include <string>

namespace {

class LevelPreview : public levels::testing::LevelsTest {};

TEST_F(LevelPreview, TheSavedShippedLevelIsBuiltAndDrawn) {
    // L022: a full board with walls, wherever the track puts it.
    const auto& main = levels::LevelServices::Instance().FunnelProvider->FlatMainLevels();
    const auto at = std::find_if(main.begin(), main.end(), [](const auto& l) { return l && l->name == "L022"; });
    ASSERT_NE(at, main.end());
    progression->view.CurrentLevel = static_cast<int>(at - main.begin());
    platform::render::RecordingRenderer recorder;
    recorder.Install(harness->engine());
    content::levels::RegisterLevelPreviewScene();
    ASSERT_TRUE(harness->LoadScene(content::levels::LevelPreviewSceneName));
    harness->StepFrames(2);
    auto* loader = platform::FindObjectOfType<levels::LevelLoader>();
    ASSERT_TRUE(loader && loader->LevelRoot());
    EXPECT_EQ(loader->CurrentLevelName, "L022");
    EXPECT_TRUE(loader->LevelLoadedFrame());
    // The boxes take whichever look is registered under the box templates: the plain stand-in, or the board's own
    // once a gameplay scene has run in this process (templates live as long as the process). Each box is counted
    // once, when something of it is drawn; the walls keep their plain pieces, 1.5 units wide (35.6 pixels a unit on
    // the 960-pixel screen).
    recorder.RenderFrame();
    std::set<std::string> drawn;
    int walls = 0;
    for (const auto& r : recorder.records()) {
        drawn.insert(r.objectName);
        if (r.objectName == "Visual" && r.max.x - r.min.x >= 50.0f) ++walls;
    }
    int boxes = 0;
    for (auto* box : platform::FindObjectsOfType<levels::board::BoxComponentBase>()) {
        bool shown = false;
        for (auto* m : box->gameObject()->GetComponentsInChildren<platform::render::MeshRenderer>())
            shown = shown || (m->enabled() && drawn.count(m->gameObject()->name()) > 0);
        boxes += shown;
    }
    EXPECT_EQ(boxes, 45);
    EXPECT_GE(walls, 50);
    recorder.Uninstall();
}

} // namespace
