/*
 * Rebuilds the scene's draw list and shape records each frame, as a system registered with the
 * engine. The system holds a pointer to this object, so the destructor unregisters it.
 */
#include "platform/render/RecordingRenderer.h"

namespace platform::render {

RecordingRenderer::~RecordingRenderer() {
    Uninstall();
}

void RecordingRenderer::Install(Engine& engine) {
    // Removing any earlier registration first keeps a second Install from rendering twice per
    // frame.
    Uninstall();
    engine_ = &engine;
    system_ = engine.AddSystem(Phase::Render, 0, [this] { RenderFrame(); });
}

void RecordingRenderer::Uninstall() {
    // The pointer is compared with the current engine before use, because the engine may already
    // have been destroyed.
    if (engine_ && Engine::Instance() == engine_) engine_->RemoveSystem(system_);
    engine_ = nullptr;
}

void RecordingRenderer::RenderFrame() {
    records_.clear();
    background_ = SceneRenderer::BuildFrame(drawList_, &records_);
    ++frames_;
}

// Returns copies, which outlast the next RenderFrame; references into records() do not.
std::vector<RenderRecord> RecordingRenderer::RecordsOf(std::string_view objectName) const {
    std::vector<RenderRecord> out;
    for (const auto& r : records_)
        if (r.objectName == objectName) out.push_back(r);
    return out;
}

std::optional<RenderRecord> RecordingRenderer::Find(std::string_view objectName, std::string_view kind) const {
    for (const auto& r : records_)
        if (r.objectName == objectName && r.kind == kind) return r;
    return std::nullopt;
}

} // namespace platform::render
