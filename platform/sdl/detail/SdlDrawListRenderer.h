// Draws a DrawList on an SDL_Renderer: triangles with SDL_RenderGeometry (textures uploaded from Texture2D by id),
// text with SDL2_ttf (one cached white texture per string, size and weight, tinted per draw), and clip rectangles.
// Works the same on a window's renderer and on a software renderer over a surface.
#pragma once

#include "platform/math/Color.h"
#include "platform/render/detail/DrawList.h"
#include "platform/sdl/SdlFonts.h"
#include "platform/sdl/detail/CpuRaster.h"

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <tuple>
#include <unordered_map>
#include <vector>

struct SDL_Rect;
struct SDL_Renderer;
struct SDL_Surface;
struct SDL_Texture;
struct SDL_Vertex;
struct SDL_Window;

namespace platform::sdl {

class SdlDrawListRenderer {
public:
    // `fonts` may be shared with the interface for measuring; null creates its own.
    explicit SdlDrawListRenderer(SDL_Renderer* renderer, std::shared_ptr<SdlFonts> fonts = nullptr);
    // Without a renderer: fills every frame on the CPU (on `threads` helper threads) and shows it on the window's
    // own surface, sending the screen only the part that changed. The window's surface must be of its pixel size.
    SdlDrawListRenderer(SDL_Window* window, int threads, std::shared_ptr<SdlFonts> fonts = nullptr);
    ~SdlDrawListRenderer();
    SdlDrawListRenderer(const SdlDrawListRenderer&) = delete;
    SdlDrawListRenderer& operator=(const SdlDrawListRenderer&) = delete;

    void Clear(Color background);
    void Draw(const DrawList& list);
    // Keeps a list's background (see DrawList::backgroundCommands) in a texture of the output's size and draws it
    // from there while its version stays: the window does, the one-shot screenshot canvas does not.
    void SetKeepsBackground(bool keep) { keepBackground_ = keep; }
    // Fills the frame on the CPU (CpuRaster, on `threads` helper threads) into a picture kept in memory, and sends
    // the renderer only the part that changed since the last frame, as one streaming texture drawn over the whole
    // output. Falls back to drawing through the renderer when that texture cannot be made.
    void SetRastersOnCpu(bool on, int threads = 2);
    bool rastersOnCpu() const { return raster_ != nullptr; }
    // Shows the frame drawn: presents the renderer, or sends the window's surface the part that changed since the
    // last present (all of it when `whole`: the screen lost the picture). False when the window has no surface.
    bool Present(bool whole = false);
    // Drops cached text textures not drawn for a while; call once a frame.
    void EndFrame();
    // The output's size in pixels (0 x 0 when unknown).
    void OutputSize(int& width, int& height) const;

    const std::shared_ptr<SdlFonts>& fonts() const { return fonts_; }

private:
    struct CachedText {
        SDL_Texture* texture = nullptr;
        SDL_Surface* surface = nullptr; // 0xAARRGGBB, kept for the CPU path
        int w = 0, h = 0;
        std::uint64_t lastUsed = 0;
    };
    struct CachedTexture {
        SDL_Texture* texture = nullptr;
        std::uint32_t version = 0;
    };
    void DrawTriangles(const DrawList& list, const DrawCommand& cmd);
    void DrawCommands(const DrawList& list, std::size_t from, std::size_t to);
    // Draws the list's background from its texture (rendering it there first when it changed); the commands it
    // covers, 0 when it could not.
    std::size_t DrawBackground(const DrawList& list);
    void DrawTextItem(const platform::DrawText& text);
    // The cached text of an item (rendered on first use), null when it draws nothing; `x`, `y` its top-left.
    CachedText* TextFor(const platform::DrawText& text, float& x, float& y);
    bool DrawOnCpu(const DrawList& list);
    void DropCpuPicture();
    SDL_Texture* TextureFor(std::int32_t id);
    void PushClip(Vector2 min, Vector2 max);
    void PopClip();
    void ApplyClip();

    SDL_Renderer* renderer_;
    std::shared_ptr<SdlFonts> fonts_;
    std::map<std::tuple<std::string, int, bool, int>, CachedText> texts_; // text, pixel size, bold, alignment
    std::unordered_map<std::int32_t, CachedTexture> textures_;
    std::vector<std::tuple<int, int, int, int>> clips_;
    std::vector<SDL_Vertex> vertexScratch_;
    std::vector<int> indexScratch_;
    std::uint64_t frame_ = 0;
    Color clear_;
    bool keepBackground_ = false;
    SDL_Texture* background_ = nullptr;
    int backgroundWidth_ = 0, backgroundHeight_ = 0;
    std::uint64_t backgroundVersion_ = 0, seenVersion_ = 0;
    int seenFrames_ = 0;
    Color backgroundClear_;

    // The CPU path: the kept background's pixels, the picture as last sent, the streaming texture it goes through,
    // and what the kept background and the last frame's foreground draw (to redraw only where a frame differs).
    std::unique_ptr<CpuRaster> raster_;
    std::vector<std::uint32_t> cpuBackground_, cpuFrame_;
    std::vector<RasterText> cpuTexts_;
    SDL_Texture* stream_ = nullptr;
    int cpuWidth_ = 0, cpuHeight_ = 0;
    // Without a renderer: the window whose surface shows the picture, the part of the picture not sent to it yet,
    // and whether it must be sent whole (a new picture or surface).
    SDL_Window* window_ = nullptr;
    RowSpans unsent_;
    std::vector<SDL_Rect> surfaceRects_;
    bool sendWhole_ = true;
    const SDL_Surface* sentTo_ = nullptr;
    bool cpuFrameValid_ = false;
    std::uint64_t cpuBackgroundVersion_ = 0;
    Color cpuBackgroundClear_;
    std::vector<CpuRaster::Print> cpuBackgroundPrints_, cpuForegroundPrints_, cpuNewPrints_, cpuNewBackgroundPrints_;
    std::vector<CpuRaster::Print> cpuShownAll_, cpuNewAll_;
    Color cpuFrameClear_;
    // What a frame changes in the picture and in the kept background; the rectangles that send a change.
    RowSpans dirty_, backgroundDirty_, wholeDirty_;
    std::vector<PixelRect> sendRects_;
};

} // namespace platform::sdl
