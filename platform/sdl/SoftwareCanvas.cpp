/*
 * Turns DrawLists into pixels in memory and moves pictures between SDL surfaces, Image and PNG
 * files. The canvas builds a chain in which each link needs the one before: a surface, a software
 * renderer drawing into it, and a drawer using that renderer. If a link fails, the later ones stay
 * null and Render does nothing. Loading a PNG and reading the canvas both go through the same
 * surface-to-Image conversion.
 */
#include "platform/sdl/SoftwareCanvas.h"

#include <SDL.h>
#include <SDL_image.h>
#include <algorithm>

namespace platform::sdl {

namespace {
// Leaves `s` to the caller to free. A failed conversion gives an Image without pixels, which
// LoadPng takes as its failure sign.
Image FromSurface(SDL_Surface* s) {
    Image img;
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_RGBA32, 0);
    if (!rgba) return img;
    img.width = rgba->w;
    img.height = rgba->h;
    img.pixels.resize(static_cast<size_t>(img.width) * static_cast<size_t>(img.height));
    SDL_LockSurface(rgba);
    for (int y = 0; y < img.height; ++y) {
        // Rows are stepped by pitch, not width * 4, because SDL may pad them. RGBA32 names the
        // byte order in memory, so p[0] is red on any endianness.
        const auto* row = static_cast<const std::uint8_t*>(rgba->pixels) + static_cast<ptrdiff_t>(y) * rgba->pitch;
        for (int x = 0; x < img.width; ++x) {
            const std::uint8_t* p = row + x * 4;
            img.pixels[static_cast<size_t>(y) * static_cast<size_t>(img.width) + static_cast<size_t>(x)] = {p[0], p[1],
                                                                                                            p[2], p[3]};
        }
    }
    SDL_UnlockSurface(rgba);
    SDL_FreeSurface(rgba);
    return img;
}
} // namespace

bool LoadPng(const std::string& path, Image& out, std::string& error) {
    SDL_Surface* s = IMG_Load(path.c_str());
    if (!s) {
        error = std::string("cannot read image: ") + IMG_GetError();
        return false;
    }
    out = FromSurface(s);
    SDL_FreeSurface(s);
    if (out.pixels.empty()) {
        error = "cannot convert image";
        return false;
    }
    return true;
}

bool SavePng(const Image& image, const std::string& path, std::string& error) {
    if (image.width <= 0 || image.height <= 0 ||
        image.pixels.size() != static_cast<size_t>(image.width) * static_cast<size_t>(image.height)) {
        error = "empty image";
        return false;
    }
    // The surface borrows the image's pixels without copying, so freeing it leaves them alone and
    // `image` must outlive it.
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormatFrom(const_cast<Color32*>(image.pixels.data()), image.width,
                                                        image.height, 32, image.width * 4, SDL_PIXELFORMAT_RGBA32);
    if (!s) {
        error = SDL_GetError();
        return false;
    }
    bool ok = IMG_SavePNG(s, path.c_str()) == 0;
    if (!ok) error = std::string("cannot write PNG: ") + IMG_GetError();
    SDL_FreeSurface(s);
    return ok;
}

SoftwareCanvas::SoftwareCanvas(int width, int height, std::shared_ptr<SdlFonts> fonts)
    : width_(std::clamp(width, 1, 8192)), height_(std::clamp(height, 1, 8192)) {
    surface_ = SDL_CreateRGBSurfaceWithFormat(0, width_, height_, 32, SDL_PIXELFORMAT_RGBA32);
    if (!surface_) {
        error_ = SDL_GetError();
        return;
    }
    renderer_ = SDL_CreateSoftwareRenderer(surface_);
    if (!renderer_) {
        error_ = SDL_GetError();
        return;
    }
    drawer_ = std::make_unique<SdlDrawListRenderer>(renderer_, std::move(fonts));
}

SoftwareCanvas::~SoftwareCanvas() {
    // The drawer holds the renderer's pointer, so it goes first; left to member destruction it
    // would outlive the renderer.
    drawer_.reset();
    if (renderer_) SDL_DestroyRenderer(renderer_);
    if (surface_) SDL_FreeSurface(surface_);
}

void SoftwareCanvas::Render(const DrawList& list, Color background) {
    if (!drawer_) return;
    drawer_->Clear(background);
    drawer_->Draw(list);
    // SDL may queue draw calls until the present; Read takes the surface's pixels directly and
    // needs them flushed.
    SDL_RenderPresent(renderer_);
    drawer_->EndFrame();
}

Image SoftwareCanvas::Read() const {
    return surface_ ? FromSurface(surface_) : Image{};
}

bool SoftwareCanvas::SavePng(const std::string& path) {
    // The qualifier is needed because this member hides the free function of the same name.
    // Without a surface, Read gives an empty Image and the error becomes "empty image".
    return sdl::SavePng(Read(), path, error_);
}

} // namespace platform::sdl
