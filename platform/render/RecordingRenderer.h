// The headless renderer: each frame it builds the scene's DrawList through the main camera and keeps what was
// drawn (RenderRecord per shape) for tests to read. Install registers it as a Render-phase system.
#pragma once

#include "platform/core/Engine.h"
#include "platform/render/detail/DrawList.h"
#include "platform/render/SceneRenderer.h"

#include <optional>
#include <string_view>
#include <vector>

namespace platform::render {

class RecordingRenderer {
public:
    RecordingRenderer() = default;
    ~RecordingRenderer();
    RecordingRenderer(const RecordingRenderer&) = delete;
    RecordingRenderer& operator=(const RecordingRenderer&) = delete;

    void Install(Engine& engine);
    void Uninstall();
    // Builds the frame now (the installed system calls this).
    void RenderFrame();

    const std::vector<RenderRecord>& records() const { return records_; }
    const DrawList& drawList() const { return drawList_; }
    Color background() const { return background_; }
    int framesRendered() const { return frames_; }
    // The records of one object, in drawing order.
    std::vector<RenderRecord> RecordsOf(std::string_view objectName) const;
    std::optional<RenderRecord> Find(std::string_view objectName, std::string_view kind) const;

private:
    Engine* engine_ = nullptr;
    Engine::SystemId system_ = 0;
    DrawList drawList_;
    std::vector<RenderRecord> records_;
    Color background_;
    int frames_ = 0;
};

} // namespace platform::render
