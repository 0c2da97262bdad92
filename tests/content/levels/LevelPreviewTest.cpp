#include "content/levels/LevelPreviewScene.h"
#include "levels/LevelsFixture.h"
#include "levels/loader/LevelLoader.h"
#include "platform/core/Find.h"
#include "platform/render/RecordingRenderer.h"

namespace {

class LevelPreview : public levels::testing::LevelsTest {};

TEST_F(LevelPreview, TheSavedShippedLevelIsBuiltAndDrawn) {
    progression->view.CurrentLevel = 26; // L022, the last main level: a full board with walls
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
