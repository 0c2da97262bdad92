#include "content/levels/LevelPreviewScene.h"
#include "levels/LevelsFixture.h"
#include "levels/loader/LevelLoader.h"
#include "platform/core/Find.h"
#include "platform/render/RecordingRenderer.h"

#include <algorithm>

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
    int boxes = 0, walls = 0;
    recorder.RenderFrame();
    for (const auto& r : recorder.records()) {
        if (r.objectName != "Visual") continue;
        // Boxes are 1.3 units wide, wall pieces 1.5 (35.6 pixels a unit on the 960-pixel screen).
        if (r.max.x - r.min.x < 50.0f)
            ++boxes;
        else
            ++walls;
    }
    EXPECT_EQ(boxes, 45);
    EXPECT_GE(walls, 50);
    recorder.Uninstall();
}

} // namespace
