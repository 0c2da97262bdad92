// Draws Dear ImGui's frame with SDL_Renderer: the font atlas as one SDL texture, every draw command as clipped
// SDL_RenderGeometryRaw triangles. Works with any SDL renderer, the software one included.
#pragma once

struct SDL_Renderer;
struct SDL_Texture;
struct ImDrawData;

namespace platform::debugger {

class ImGuiSdlRenderer {
public:
    ImGuiSdlRenderer() = default;
    ImGuiSdlRenderer(const ImGuiSdlRenderer&) = delete;
    ImGuiSdlRenderer& operator=(const ImGuiSdlRenderer&) = delete;
    ~ImGuiSdlRenderer() { Shutdown(); }

    // Needs a current ImGui context; builds the font texture. False (and an error in the log) on failure.
    bool Init(SDL_Renderer* renderer);
    void Shutdown();
    void RenderDrawData(const ImDrawData* data);

private:
    SDL_Renderer* renderer_ = nullptr;
    SDL_Texture* font_ = nullptr;
};

} // namespace platform::debugger
