/*
 * Draws a DrawList with SDL in one of two ways: through an SDL_Renderer, or on the CPU into a kept
 * picture that goes to a streaming texture or straight to the window's surface. Clear sets the
 * background colour, Draw chooses the way and paints, Present shows the result, and EndFrame ages
 * the text cache, so a frame calls them in that order. On the CPU path the prints of the last
 * frame are compared with the new ones, and only rows that differ are painted and sent. Both paths
 * can keep the list's leading background commands as a picture of their own and paint only the
 * rest over it. Rendered texts sit in one cache, as surfaces for the CPU and as textures for the
 * renderer.
 */
#include "platform/sdl/detail/SdlDrawListRenderer.h"

#include "platform/render/detail/Texture2D.h"

#include <SDL.h>
#include <SDL_ttf.h>
#include <algorithm>
#include <cmath>
#include <cstring>

namespace platform::sdl {

namespace {
// Counted in calls of EndFrame. Rendering a text is costly, so one that disappears for a moment is
// not thrown away at once.
constexpr std::uint64_t kTextKeepFrames = 120;
// Measured in bytes of UTF-8. A longer text is not drawn at all.
constexpr size_t kMaxTextLength = 4096;

SDL_Vertex ToSdl(const DrawVertex& v) {
    SDL_Vertex out;
    out.position = {v.position.x, v.position.y};
    out.color = {v.color.r, v.color.g, v.color.b, v.color.a};
    out.tex_coord = {v.uv.x, v.uv.y};
    return out;
}

// Saturates instead of overflowing for huge coordinates. floor rounds down for negative values
// too: -0.5 becomes -1, not 0.
int ToPixel(float v) {
    return Mathf::SaturateCast<int>(std::floor(v));
}

// Rows of the picture sent to the screen as one rectangle: fewer, larger rectangles send a little more than changed.
constexpr int kSendRows = 16;
// How far the whole drawing's prints are searched for a run of shapes taken out or put in (a box in its animation).
constexpr std::size_t kLookAhead = 256;

// Sets the pixels of `spans` in a picture `width` wide to `from`'s (same layout), or to `clear` without it.
void FillSpans(std::uint32_t* pixels, int width, const RowSpans& spans, std::uint32_t clear,
               const std::uint32_t* from) {
    for (int y = spans.bounds().y0; y < spans.bounds().y1; ++y) {
        const int x0 = spans.x0(y), x1 = spans.x1(y);
        // An empty row has x0 beyond x1; the unsigned length for the copy would turn huge.
        if (x0 >= x1) continue;
        const std::size_t at = static_cast<std::size_t>(y) * static_cast<std::size_t>(width) + x0;
        if (from)
            std::memcpy(pixels + at, from + at, static_cast<std::size_t>(x1 - x0) * 4);
        else
            std::fill_n(pixels + at, x1 - x0, clear);
    }
}
} // namespace

SdlDrawListRenderer::SdlDrawListRenderer(SDL_Renderer* renderer, std::shared_ptr<SdlFonts> fonts)
    : renderer_(renderer), fonts_(fonts ? std::move(fonts) : std::make_shared<SdlFonts>()) {
    if (renderer_) SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
}

// Without a renderer the CPU is the only way to draw, so rasterising is switched on here, and
// SetRastersOnCpu keeps it on for a window whatever it is asked.
SdlDrawListRenderer::SdlDrawListRenderer(SDL_Window* window, int threads, std::shared_ptr<SdlFonts> fonts)
    : renderer_(nullptr), fonts_(fonts ? std::move(fonts) : std::make_shared<SdlFonts>()), window_(window) {
    SetRastersOnCpu(true, threads);
}

// Destroys the SDL textures this object made, so the SDL_Renderer they belong to must still exist
// at this point.
SdlDrawListRenderer::~SdlDrawListRenderer() {
    for (auto& [key, t] : texts_) {
        if (t.texture) SDL_DestroyTexture(t.texture);
        if (t.surface) SDL_FreeSurface(t.surface);
    }
    for (auto& [id, t] : textures_)
        SDL_DestroyTexture(t.texture);
    if (background_) SDL_DestroyTexture(background_);
    DropCpuPicture();
}

// Switches between the two ways of drawing. The kept picture is dropped first, so nothing from
// before the switch is compared with the next frame. A negative number of threads counts as none.
void SdlDrawListRenderer::SetRastersOnCpu(bool on, int threads) {
    DropCpuPicture();
    raster_.reset();
    // The window's surface shows only what is filled on the CPU.
    if ((on && renderer_) || window_) raster_ = std::make_unique<CpuRaster>(std::max(threads, 0));
}

// Forgets the CPU picture and all that describes it. The zero size makes DrawOnCpu set up its
// buffers again, the invalid frame forces a full repaint, and the background version 0 means that
// none is kept.
void SdlDrawListRenderer::DropCpuPicture() {
    cpuBackgroundPrints_.clear();
    if (stream_) SDL_DestroyTexture(stream_);
    stream_ = nullptr;
    cpuWidth_ = cpuHeight_ = 0;
    cpuFrameValid_ = false;
    cpuBackgroundVersion_ = 0;
    cpuForegroundPrints_.clear();
    sendWhole_ = true;
}

// The colour is remembered even when nothing is cleared here: the CPU path fills with it, and both
// kept backgrounds are redrawn when it changes.
void SdlDrawListRenderer::Clear(Color background) {
    clear_ = background;
    if (!renderer_) return;
    // The CPU path's picture covers the whole output.
    if (raster_) return;
    Color32 c = Color32::From(background);
    SDL_RenderSetClipRect(renderer_, nullptr);
    SDL_SetRenderDrawColor(renderer_, c.r, c.g, c.b, c.a);
    SDL_RenderClear(renderer_);
}

void SdlDrawListRenderer::Draw(const DrawList& list) {
    if (raster_ && window_) {
        DrawOnCpu(list);
        return;
    }
    if (!renderer_) return;
    if (raster_) {
        // False means the streaming texture could not be made. Dropping raster_ makes the change
        // last, and Clear has to run again because it returned early while raster_ was set.
        if (DrawOnCpu(list)) return;
        // No streaming texture here: draw through the renderer from now on.
        raster_.reset();
        DropCpuPicture();
        Clear(clear_);
    }
    // When the kept background was copied, drawing goes on after its commands. Otherwise
    // DrawBackground returns 0 and the list is drawn from the start.
    const std::size_t from = keepBackground_ && list.backgroundVersion != 0 ? DrawBackground(list) : 0;
    DrawCommands(list, from, list.commands.size());
}

// Puts the background commands on the screen from a kept texture and returns how many commands
// that covers. A return of 0 means nothing was drawn and the caller draws everything.
std::size_t SdlDrawListRenderer::DrawBackground(const DrawList& list) {
    const std::size_t count = std::min(list.backgroundCommands, list.commands.size());
    if (count == 0) return 0;
    int w = 0, h = 0;
    if (SDL_GetRendererOutputSize(renderer_, &w, &h) != 0 || w <= 0 || h <= 0) return 0;
    if (!background_ || w != backgroundWidth_ || h != backgroundHeight_) {
        if (background_) SDL_DestroyTexture(background_);
        background_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, w, h);
        // Draw does not come here with version 0, so this marks the new texture as holding no
        // background yet.
        backgroundVersion_ = 0;
        if (!background_) {
            // No render targets here: draw every frame whole.
            keepBackground_ = false;
            return 0;
        }
        // The picture replaces what is on the output, without blending.
        SDL_SetTextureBlendMode(background_, SDL_BLENDMODE_NONE);
        backgroundWidth_ = w, backgroundHeight_ = h;
    }
    if (backgroundVersion_ != list.backgroundVersion || !(backgroundClear_ == clear_)) {
        // A new background may last a few frames only (a box in its animation): it is kept from its third frame
        // on, and drawn whole until then.
        seenFrames_ = seenVersion_ == list.backgroundVersion ? seenFrames_ + 1 : 1;
        // A new version counts 1, 2, 3 over its first frames and is rendered on the third. A new
        // clear colour alone does not restart the count, so a settled background is redrawn with
        // it at once.
        seenVersion_ = list.backgroundVersion;
        if (seenFrames_ < 3) return 0;
        if (SDL_SetRenderTarget(renderer_, background_) != 0) {
            keepBackground_ = false;
            return 0;
        }
        Color32 c = Color32::From(clear_);
        SDL_RenderSetClipRect(renderer_, nullptr);
        SDL_SetRenderDrawColor(renderer_, c.r, c.g, c.b, c.a);
        SDL_RenderClear(renderer_);
        DrawCommands(list, 0, count);
        // The target must be the screen again before the copy below, which would otherwise read
        // from the texture it writes to.
        SDL_SetRenderTarget(renderer_, nullptr);
        backgroundVersion_ = list.backgroundVersion;
        backgroundClear_ = clear_;
    }
    SDL_RenderSetClipRect(renderer_, nullptr);
    SDL_RenderCopy(renderer_, background_, nullptr, nullptr);
    return count;
}

// Starts and ends without a clip, so the range must hold its pushes and pops in pairs. Ending
// without one keeps later copies to the output from being cut.
void SdlDrawListRenderer::DrawCommands(const DrawList& list, std::size_t from, std::size_t to) {
    clips_.clear();
    SDL_RenderSetClipRect(renderer_, nullptr);
    for (std::size_t i = from; i < to; ++i) {
        const DrawCommand& cmd = list.commands[i];
        switch (cmd.kind) {
        case DrawCommand::Kind::Triangles:
            DrawTriangles(list, cmd);
            break;
        case DrawCommand::Kind::Text:
            if (cmd.text < list.texts.size()) DrawTextItem(list.texts[cmd.text]);
            break;
        case DrawCommand::Kind::PushClip:
            PushClip(cmd.clipMin, cmd.clipMax);
            break;
        case DrawCommand::Kind::PopClip:
            PopClip();
            break;
        }
    }
    SDL_RenderSetClipRect(renderer_, nullptr);
}

void SdlDrawListRenderer::DrawTriangles(const DrawList& list, const DrawCommand& cmd) {
    size_t first = cmd.firstIndex, count = cmd.indexCount;
    if (count == 0 || first > list.indices.size() || count > list.indices.size() - first) return;
    // SDL wants its own vertex type: convert the vertices this command uses, re-based to the lowest one.
    std::uint32_t lo = 0xffffffffu, hi = 0;
    for (size_t i = first; i < first + count; ++i) {
        lo = std::min(lo, list.indices[i]);
        hi = std::max(hi, list.indices[i]);
    }
    // Checking the highest index is enough for all of them. One bad index drops the whole command
    // here, while the CPU path skips just that triangle.
    if (hi >= list.vertices.size()) return;
    std::vector<SDL_Vertex>& verts = vertexScratch_;
    verts.clear();
    for (std::uint32_t v = lo; v <= hi; ++v)
        verts.push_back(ToSdl(list.vertices[v]));
    indexScratch_.clear();
    for (size_t i = first; i < first + count; ++i)
        indexScratch_.push_back(static_cast<int>(list.indices[i] - lo));
    SDL_Texture* texture = cmd.texture >= 0 ? TextureFor(cmd.texture) : nullptr;
    SDL_RenderGeometry(renderer_, texture, verts.data(), static_cast<int>(verts.size()), indexScratch_.data(),
                       static_cast<int>(indexScratch_.size()));
}

// Gives the SDL copy of a texture, made at first use and uploaded again when the source's version
// has moved on. Null means the texture does not exist or SDL could not create it.
SDL_Texture* SdlDrawListRenderer::TextureFor(std::int32_t id) {
    auto source = render::Texture2D::FromId(id);
    if (!source) return nullptr;
    CachedTexture& cached = textures_[id];
    if (cached.texture && cached.version == source->version()) return cached.texture;
    if (!cached.texture) {
        cached.texture = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC, source->width(),
                                           source->height());
        if (!cached.texture) return nullptr;
        SDL_SetTextureBlendMode(cached.texture, SDL_BLENDMODE_BLEND);
    }
    // The pitch is in bytes: four for each pixel, with no padding between rows.
    SDL_UpdateTexture(cached.texture, nullptr, source->GetPixels32().data(), source->width() * 4);
    cached.version = source->version();
    return cached.texture;
}

// Finds or renders a text and sets x and y to its top-left corner. Glyphs are rendered in white
// and tinted when drawn, so one entry serves all colours. Null means there is nothing to draw.
SdlDrawListRenderer::CachedText* SdlDrawListRenderer::TextFor(const platform::DrawText& text, float& x, float& y) {
    if (text.text.empty() || text.text.size() > kMaxTextLength || text.color.a == 0) return nullptr;
    TTF_Font* font = fonts_->ForText(text.text, text.size, text.bold);
    if (!font) return nullptr;
    // The size is rounded to whole pixels from 4 to 512 for the key, so 17.6 and 18.2 share the
    // entry for 18.
    int px = std::clamp(static_cast<int>(std::lround(std::min(std::max(text.size, 0.0f), 512.0f))), 4, 512);
    // The alignment is part of the key because it changes how the lines of a wrapped text are laid
    // out within the picture.
    auto key = std::make_tuple(text.text, px, text.bold, static_cast<int>(text.align));
    CachedText& cached = texts_[key];
    if (!cached.surface && !cached.texture) {
        // Several lines are laid out by SDL2_ttf, each aligned like the whole text.
        SDL_Surface* surface = nullptr;
        if (text.text.find('\n') == std::string::npos) {
            surface = TTF_RenderUTF8_Blended(font, text.text.c_str(), SDL_Color{255, 255, 255, 255});
        } else {
            TTF_SetFontWrappedAlign(font, text.align == TextAlign::Center  ? TTF_WRAPPED_ALIGN_CENTER
                                          : text.align == TextAlign::Right ? TTF_WRAPPED_ALIGN_RIGHT
                                                                           : TTF_WRAPPED_ALIGN_LEFT);
            // A wrap width of 0 breaks lines only at the newlines in the text.
            surface = TTF_RenderUTF8_Blended_Wrapped(font, text.text.c_str(), SDL_Color{255, 255, 255, 255}, 0);
        }
        // The rasteriser reads glyphs as 32-bit ARGB words, so other formats are converted. When
        // that fails, `surface` is null and the check below handles it.
        if (surface && surface->format->format != SDL_PIXELFORMAT_ARGB8888) {
            SDL_Surface* converted = SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_ARGB8888, 0);
            SDL_FreeSurface(surface);
            surface = converted;
        }
        if (!surface) {
            // operator[] has already put an empty entry in the cache; it is removed so that failed
            // texts do not pile up.
            texts_.erase(key);
            return nullptr;
        }
        cached.surface = surface;
        cached.w = surface->w;
        cached.h = surface->h;
    }
    // Reached for a text just rendered and also for one whose surface was made while the CPU path
    // was in use.
    if (!raster_ && !cached.texture) {
        cached.texture = cached.surface ? SDL_CreateTextureFromSurface(renderer_, cached.surface) : nullptr;
        if (!cached.texture) {
            if (cached.surface) SDL_FreeSurface(cached.surface);
            texts_.erase(key);
            return nullptr;
        }
        SDL_SetTextureBlendMode(cached.texture, SDL_BLENDMODE_BLEND);
        // The renderer holds the pixels now.
        SDL_FreeSurface(cached.surface);
        cached.surface = nullptr;
    }
    cached.lastUsed = frame_;
    x = text.position.x;
    if (text.align == TextAlign::Center) x -= static_cast<float>(cached.w) * 0.5f;
    if (text.align == TextAlign::Right) x -= static_cast<float>(cached.w);
    // Placed on whole pixels, so the glyphs are not smeared between two. A centred text 41 wide at
    // x = 100 starts at 79.5, which rounds to 80.
    x = std::round(x);
    y = std::round(text.position.y);
    return &cached;
}

void SdlDrawListRenderer::DrawTextItem(const platform::DrawText& text) {
    float x = 0, y = 0;
    CachedText* cached = TextFor(text, x, y);
    if (!cached || !cached->texture) return;
    // The tint is a state of the texture, which texts of other colours share, so it is set before
    // each copy.
    SDL_SetTextureColorMod(cached->texture, text.color.r, text.color.g, text.color.b);
    SDL_SetTextureAlphaMod(cached->texture, text.color.a);
    SDL_FRect dst{x, y, static_cast<float>(cached->w), static_cast<float>(cached->h)};
    SDL_RenderCopyF(renderer_, cached->texture, nullptr, &dst);
}

// Size in real pixels, which on high-density screens differs from the window's size. A failure
// gives 0 by 0.
void SdlDrawListRenderer::OutputSize(int& width, int& height) const {
    width = height = 0;
    if (window_)
        SDL_GetWindowSizeInPixels(window_, &width, &height);
    else if (renderer_ && SDL_GetRendererOutputSize(renderer_, &width, &height) != 0)
        width = height = 0;
    width = std::max(width, 0), height = std::max(height, 0);
}

// Brings the kept picture up to date with the list: it prepares the texts, refreshes the kept
// background, works out what changed, then repaints and sends only that. False is returned only
// when the streaming texture cannot be created.
bool SdlDrawListRenderer::DrawOnCpu(const DrawList& list) {
    int w = 0, h = 0;
    OutputSize(w, h);
    // An output without area, such as that of a minimised window, has nothing to draw. This counts
    // as done, so Draw does not give up the CPU path for it.
    if (w <= 0 || h <= 0) return true;
    if ((!stream_ && !window_) || w != cpuWidth_ || h != cpuHeight_) {
        DropCpuPicture();
        if (!window_) {
            stream_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING, w, h);
            if (!stream_) return false;
            SDL_SetTextureBlendMode(stream_, SDL_BLENDMODE_NONE);
        }
        cpuWidth_ = w, cpuHeight_ = h;
        unsent_.Reset(w, h);
        const std::size_t pixels = static_cast<std::size_t>(w) * static_cast<std::size_t>(h);
        cpuFrame_.assign(pixels, 0);
        cpuBackground_.assign(pixels, 0);
    }
    // The texts' pixels, made here (SDL2_ttf is not for several threads).
    cpuTexts_.assign(list.texts.size(), RasterText{});
    for (const DrawCommand& cmd : list.commands) {
        if (cmd.kind != DrawCommand::Kind::Text || cmd.text >= list.texts.size() || cpuTexts_[cmd.text].pixels)
            continue;
        const platform::DrawText& item = list.texts[cmd.text];
        float x = 0, y = 0;
        CachedText* cached = TextFor(item, x, y);
        if (!cached || !cached->surface) continue;
        cpuTexts_[cmd.text] = {static_cast<const std::uint32_t*>(cached->surface->pixels),
                               cached->w,
                               cached->h,
                               cached->surface->pitch / 4,
                               static_cast<int>(x),
                               static_cast<int>(y),
                               item.color};
    }
    const Color32 c = Color32::From(clear_);
    // Alpha is always 255, whatever the clear colour holds, because blending takes the pixels
    // underneath as opaque.
    const std::uint32_t clear = (255u << 24) | (std::uint32_t{c.r} << 16) | (std::uint32_t{c.g} << 8) | c.b;
    const PixelRect screen{0, 0, w, h};
    const PixelBuffer frame{cpuFrame_.data(), w, h};
    const std::size_t count = std::min(list.backgroundCommands, list.commands.size());
    const bool keep = keepBackground_ && list.backgroundVersion != 0 && count > 0;
    // What this frame changes: the whole picture, or where the drawing differs from the last frame's.
    dirty_.Reset(w, h);
    const bool shownKept = cpuBackgroundVersion_ != 0; // the last frame drew over the kept background
    bool backgroundChanged = false, textured = false;
    if (keep && (cpuBackgroundVersion_ != list.backgroundVersion || !(cpuBackgroundClear_ == clear_))) {
        // A new background is redrawn where it differs from the one kept (a box in its animation, say).
        raster_->Prints(list, 0, count, cpuTexts_, w, h, cpuNewBackgroundPrints_);
        // A texture's pixels may have changed with it: such a background is redrawn whole.
        textured = std::any_of(
            list.commands.begin(), list.commands.begin() + static_cast<std::ptrdiff_t>(count),
            [](const DrawCommand& cmd) { return cmd.kind == DrawCommand::Kind::Triangles && cmd.texture >= 0; });
        backgroundDirty_.Reset(w, h);
        // The old prints describe cpuBackground_ only if the last frame kept it and used the same
        // clear colour; otherwise all of it is redrawn.
        if (shownKept && cpuBackgroundClear_ == clear_ && !textured)
            CpuRaster::Changed(cpuBackgroundPrints_, cpuNewBackgroundPrints_, backgroundDirty_);
        else
            backgroundDirty_.Add(screen);
        // The changed pixels go back to the clear colour before drawing. Blending the shapes over
        // their old selves would make translucent ones and soft text edges denser each time.
        FillSpans(cpuBackground_.data(), w, backgroundDirty_, clear, nullptr);
        raster_->Draw(list, 0, count, cpuTexts_, {cpuBackground_.data(), w, h}, screen, &backgroundDirty_);
        cpuBackgroundClear_ = clear_;
        backgroundChanged = true;
    }
    const std::size_t from = keep ? count : 0;
    // Prints only what is drawn over the kept background, or the whole list when none is kept.
    raster_->Prints(list, from, list.commands.size(), cpuTexts_, w, h, cpuNewPrints_);
    // A new clear colour shows wherever nothing is drawn, which no print records, so it rules out
    // any comparison.
    const bool sameClear = cpuFrameValid_ && cpuFrameClear_ == clear_;
    // Where the background and the foreground each changed, when the last frame drew over this background.
    const bool split = sameClear && keep && shownKept;
    if (split) {
        // A changed background shows through the frame, so its dirty spans are dirty in the frame
        // as well.
        if (backgroundChanged) dirty_.Add(backgroundDirty_);
        // Shapes that came or went (a box in its animation) shift the rest: looked around where the count changed.
        CpuRaster::Changed(cpuForegroundPrints_, cpuNewPrints_, dirty_,
                           cpuForegroundPrints_.size() != cpuNewPrints_.size() ? kLookAhead : 0);
    }
    // The whole drawing compared print by print, when the background is new or gone or changed: a background that
    // takes over what the last frame drew as foreground (a board that came to rest) changes nothing on the screen.
    if (sameClear && !textured && (!split || backgroundChanged)) {
        // Joins background and foreground in painting order, so it does not matter where the list
        // is split. If the last frame drew A B C as foreground and now A B is background and C
        // foreground, both joined lists are A B C and nothing is dirty.
        const auto join = [](bool withBackground, const std::vector<CpuRaster::Print>& background,
                             const std::vector<CpuRaster::Print>& foreground, std::vector<CpuRaster::Print>& out) {
            out.clear();
            if (withBackground) out.insert(out.end(), background.begin(), background.end());
            out.insert(out.end(), foreground.begin(), foreground.end());
        };
        join(shownKept, cpuBackgroundPrints_, cpuForegroundPrints_, cpuShownAll_);
        join(keep, backgroundChanged ? cpuNewBackgroundPrints_ : cpuBackgroundPrints_, cpuNewPrints_, cpuNewAll_);
        wholeDirty_.Reset(w, h);
        CpuRaster::Changed(cpuShownAll_, cpuNewAll_, wholeDirty_, kLookAhead);
        // Both results cover all that changed, so the one with fewer pixels is used. Without a
        // split, dirty_ is still empty and the whole comparison is the only result.
        if (!split || wholeDirty_.Area() < dirty_.Area()) std::swap(dirty_, wholeDirty_);
    } else if (!split) {
        // Nothing to compare with: the first frame, a new clear colour, or a textured background
        // that has just come in.
        dirty_.Add(screen);
    }
    // Swapped only now, as the comparisons above need the last frame's prints. The old vectors
    // stay as scratch space for the next frame.
    if (backgroundChanged) std::swap(cpuBackgroundPrints_, cpuNewBackgroundPrints_);
    std::swap(cpuForegroundPrints_, cpuNewPrints_);
    cpuBackgroundVersion_ = keep ? list.backgroundVersion : 0;
    cpuFrameClear_ = clear_;
    if (!dirty_.Empty()) {
        // Restores what lies under the foreground, from the kept background or with the clear
        // colour, in exactly the spans the drawing below is limited to. The two must match, or
        // shapes would be blended twice or be left missing.
        FillSpans(cpuFrame_.data(), w, dirty_, clear, keep ? cpuBackground_.data() : nullptr);
        raster_->Draw(list, from, list.commands.size(), cpuTexts_, frame, screen, &dirty_);
        if (stream_) {
            dirty_.Rects(kSendRows, sendRects_);
            for (const PixelRect& r : sendRects_) {
                const SDL_Rect rect{r.x0, r.y0, r.x1 - r.x0, r.y1 - r.y0};
                SDL_UpdateTexture(
                    stream_, &rect,
                    cpuFrame_.data() + static_cast<std::size_t>(r.y0) * static_cast<std::size_t>(w) + r.x0, w * 4);
            }
        } else {
            // Nothing goes to the window yet. The spans add up until Present, so several draws
            // before one Present are all sent.
            unsent_.Add(dirty_);
        }
    }
    cpuFrameValid_ = true;
    if (stream_) {
        SDL_RenderSetClipRect(renderer_, nullptr);
        // Copied even when nothing changed, since a renderer does not promise to keep its contents
        // after presenting.
        SDL_RenderCopy(renderer_, stream_, nullptr, nullptr);
    }
    return true;
}

// Shows the frame and returns whether that worked. With `whole`, the full picture is sent even
// where nothing changed.
bool SdlDrawListRenderer::Present(bool whole) {
    if (!window_) {
        if (renderer_) SDL_RenderPresent(renderer_);
        return renderer_ != nullptr;
    }
    SDL_Surface* surface = SDL_GetWindowSurface(window_);
    if (!surface) return false;
    // Nothing has been drawn since the picture was dropped, so there is nothing to send, and that
    // is no failure.
    if (cpuWidth_ <= 0 || cpuHeight_ <= 0 || !cpuFrameValid_) return true;
    // A surface of another size (the window was resized since the frame was drawn) gets what fits, and the next
    // frame whole.
    if (surface->w != cpuWidth_ || surface->h != cpuHeight_) {
        // With the frame marked invalid, the next DrawOnCpu repaints everything.
        cpuFrameValid_ = false;
        whole = true;
    }
    // A new surface holds nothing yet.
    if (surface != sentTo_) whole = true;
    sentTo_ = surface;
    if (whole || sendWhole_)
        sendRects_.assign(1, PixelRect{0, 0, cpuWidth_, cpuHeight_});
    else
        unsent_.Rects(kSendRows, sendRects_);
    // Reset only after the rectangles have been taken from it.
    unsent_.Reset(cpuWidth_, cpuHeight_);
    sendWhole_ = !cpuFrameValid_;
    std::vector<SDL_Rect>& rects = surfaceRects_;
    rects.clear();
    if (SDL_MUSTLOCK(surface) && SDL_LockSurface(surface) != 0) return false;
    bool converted = true;
    for (const PixelRect& r : sendRects_) {
        const PixelRect area = r.Intersect({0, 0, surface->w, surface->h});
        if (area.Empty()) continue;
        const std::size_t at = static_cast<std::size_t>(area.y0) * static_cast<std::size_t>(cpuWidth_) + area.x0;
        auto* target = static_cast<std::uint8_t*>(surface->pixels) +
                       static_cast<std::ptrdiff_t>(area.y0) * surface->pitch +
                       static_cast<std::ptrdiff_t>(area.x0) * surface->format->BytesPerPixel;
        // Converts from the picture's ARGB to the format of the window's surface. Source and
        // target step by their own pitch. After one failure the remaining conversions are skipped,
        // but the loop still ends normally so that the surface gets unlocked below.
        converted = converted && SDL_ConvertPixels(area.x1 - area.x0, area.y1 - area.y0, SDL_PIXELFORMAT_ARGB8888,
                                                   cpuFrame_.data() + at, cpuWidth_ * 4, surface->format->format,
                                                   target, surface->pitch) == 0;
        rects.push_back({area.x0, area.y0, area.x1 - area.x0, area.y1 - area.y0});
    }
    if (SDL_MUSTLOCK(surface)) SDL_UnlockSurface(surface);
    if (!converted) return false;
    // No rectangles means the window already shows this frame.
    return rects.empty() || SDL_UpdateWindowSurfaceRects(window_, rects.data(), static_cast<int>(rects.size())) == 0;
}

// Rounds outwards like ClipRect in the rasteriser, then cuts to the enclosing clip, so each entry
// holds the intersection of all those below it.
void SdlDrawListRenderer::PushClip(Vector2 min, Vector2 max) {
    int x0 = ToPixel(min.x), y0 = ToPixel(min.y), x1 = ToPixel(std::ceil(max.x)), y1 = ToPixel(std::ceil(max.y));
    if (!clips_.empty()) {
        auto [cx0, cy0, cx1, cy1] = clips_.back();
        x0 = std::max(x0, cx0), y0 = std::max(y0, cy0), x1 = std::min(x1, cx1), y1 = std::min(y1, cy1);
    }
    // The max keeps an empty clip at zero size: a child from 20 to 30 in a parent from 0 to 10
    // becomes 20 to 20, and a clip pushed inside it stays empty too.
    clips_.emplace_back(x0, y0, std::max(x0, x1), std::max(y0, y1));
    ApplyClip();
}

// A pop too many is ignored. Popping the last clip turns clipping off.
void SdlDrawListRenderer::PopClip() {
    if (!clips_.empty()) clips_.pop_back();
    ApplyClip();
}

void SdlDrawListRenderer::ApplyClip() {
    if (clips_.empty()) {
        SDL_RenderSetClipRect(renderer_, nullptr);
        return;
    }
    auto [x0, y0, x1, y1] = clips_.back();
    // An empty rectangle would turn clipping off in SDL: clip to a point outside the target instead.
    SDL_Rect r = x1 > x0 && y1 > y0 ? SDL_Rect{x0, y0, x1 - x0, y1 - y0} : SDL_Rect{-10, -10, 1, 1};
    SDL_RenderSetClipRect(renderer_, &r);
}

// Ends the frame and frees texts not drawn lately. One last used in frame 10 goes when the count
// reaches 131, since 130 - 10 is not yet above 120.
void SdlDrawListRenderer::EndFrame() {
    ++frame_;
    for (auto it = texts_.begin(); it != texts_.end();) {
        if (frame_ - it->second.lastUsed > kTextKeepFrames) {
            if (it->second.texture) SDL_DestroyTexture(it->second.texture);
            if (it->second.surface) SDL_FreeSurface(it->second.surface);
            // erase returns the next entry, so the iterator must not be advanced as well.
            it = texts_.erase(it);
        } else {
            ++it;
        }
    }
}

} // namespace platform::sdl
