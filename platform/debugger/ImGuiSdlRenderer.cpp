/*
 * Bridges Dear ImGui's draw data to an SDL renderer. Init uploads the font atlas as a texture and
 * stores its pointer as the atlas's texture ID; ImGui puts that ID into its draw commands, and
 * RenderDrawData casts it back to a texture for each draw. Until Init succeeds, and again after
 * Shutdown, the null renderer pointer makes RenderDrawData return at once.
 */
#include "platform/debugger/detail/ImGuiSdlRenderer.h"

#include "platform/log/Log.h"

#include <SDL.h>
#include <cstdint>
#include <imgui.h>

namespace platform::debugger {

bool ImGuiSdlRenderer::Init(SDL_Renderer* renderer) {
    // Releases the texture of an earlier Init, so calling Init again does not leak it; a failed
    // call leaves the object empty.
    Shutdown();
    if (!renderer || !ImGui::GetCurrentContext()) return false;
    ImGuiIO& io = ImGui::GetIO();
    io.BackendRendererName = "tessaloop-sdl-geometry";
    // Tells ImGui that commands may carry a vertex offset, which lets one list outgrow the range
    // of 16-bit indices. RenderDrawData must therefore keep honouring VtxOffset.
    io.BackendFlags |= ImGuiBackendFlags_RendererHasVtxOffset;
    unsigned char* pixels = nullptr;
    int w = 0, h = 0;
    io.Fonts->GetTexDataAsRGBA32(&pixels, &w, &h);
    // RGBA bytes in memory are ABGR8888 in SDL's packed naming on little-endian machines.
    SDL_Texture* tex = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC, w, h);
    if (!tex) {
        Log::Error(std::string("Debugger overlay: font texture failed: ") + SDL_GetError());
        return false;
    }
    // The pitch is in bytes, four per pixel: an atlas 512 wide has rows of 2048.
    SDL_UpdateTexture(tex, nullptr, pixels, w * 4);
    SDL_SetTextureBlendMode(tex, SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(tex, SDL_ScaleModeLinear);
    io.Fonts->SetTexID(static_cast<ImTextureID>(tex));
    renderer_ = renderer;
    font_ = tex;
    return true;
}

// Safe to repeat, as the pointers are cleared. It must run while the SDL renderer is alive,
// because destroying that frees its textures too.
void ImGuiSdlRenderer::Shutdown() {
    if (font_) {
        SDL_DestroyTexture(font_);
        if (ImGui::GetCurrentContext()) ImGui::GetIO().Fonts->SetTexID(nullptr);
    }
    font_ = nullptr;
    renderer_ = nullptr;
}

void ImGuiSdlRenderer::RenderDrawData(const ImDrawData* data) {
    if (!renderer_ || !data || data->CmdListsCount == 0) return;
    float sx = 1, sy = 1;
    SDL_RenderGetScale(renderer_, &sx, &sy);
    // SDL applies its own render scale to the clip rectangle, so that part is divided out: a
    // framebuffer scale of 2 on a renderer scaled by 2 gives 1.
    ImVec2 scale{data->FramebufferScale.x > 0 ? data->FramebufferScale.x / sx : 1.0f,
                 data->FramebufferScale.y > 0 ? data->FramebufferScale.y / sy : 1.0f};
    SDL_Rect oldClip;
    SDL_bool hadClip = SDL_RenderIsClipEnabled(renderer_);
    SDL_RenderGetClipRect(renderer_, &oldClip);

    for (int n = 0; n < data->CmdListsCount; ++n) {
        const ImDrawList* list = data->CmdLists[n];
        const ImDrawVert* vertices = list->VtxBuffer.Data;
        const ImDrawIdx* indices = list->IdxBuffer.Data;
        for (const ImDrawCmd& cmd : list->CmdBuffer) {
            if (cmd.UserCallback) {
                // The reset value is a marker, not a real function, so it must not be called.
                if (cmd.UserCallback != ImDrawCallback_ResetRenderState) cmd.UserCallback(list, &cmd);
                continue;
            }
            float x0 = (cmd.ClipRect.x - data->DisplayPos.x) * scale.x;
            float y0 = (cmd.ClipRect.y - data->DisplayPos.y) * scale.y;
            float x1 = (cmd.ClipRect.z - data->DisplayPos.x) * scale.x;
            float y1 = (cmd.ClipRect.w - data->DisplayPos.y) * scale.y;
            if (x1 <= x0 || y1 <= y0) continue;
            SDL_Rect clip{static_cast<int>(x0), static_cast<int>(y0), static_cast<int>(x1 - x0),
                          static_cast<int>(y1 - y0)};
            SDL_RenderSetClipRect(renderer_, &clip);
            const ImDrawVert* v = vertices + cmd.VtxOffset;
            const int stride = static_cast<int>(sizeof(ImDrawVert));
            // The vertex count is what remains after the offset: 1000 vertices with an offset of
            // 600 leave 400.
            SDL_RenderGeometryRaw(renderer_, static_cast<SDL_Texture*>(cmd.GetTexID()), &v->pos.x, stride,
                                  reinterpret_cast<const SDL_Color*>(&v->col), stride, &v->uv.x, stride,
                                  list->VtxBuffer.Size - static_cast<int>(cmd.VtxOffset), indices + cmd.IdxOffset,
                                  static_cast<int>(cmd.ElemCount), static_cast<int>(sizeof(ImDrawIdx)));
        }
    }
    // A null rectangle turns clipping off, which restores a renderer that had none before.
    SDL_RenderSetClipRect(renderer_, hadClip ? &oldClip : nullptr);
}

} // namespace platform::debugger
