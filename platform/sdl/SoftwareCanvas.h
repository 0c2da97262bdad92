// An off-screen RGBA image drawn by SDL's software renderer: the same pixels under every video driver (also with
// SDL_VIDEODRIVER=dummy), for screenshots, golden images and benchmarks.
#pragma once

#include "platform/math/Color.h"
#include "platform/render/detail/DrawList.h"
#include "platform/sdl/detail/SdlDrawListRenderer.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

struct SDL_Surface;
struct SDL_Renderer;

namespace platform::sdl {

// An image as plain RGBA8 rows, top row first.
struct Image {
    int width = 0, height = 0;
    std::vector<Color32> pixels;
    Color32 At(int x, int y) const { return pixels[static_cast<size_t>(y) * static_cast<size_t>(width) + x]; }
};

// Reads a PNG; false with `error` set when the file is missing or not an image.
bool LoadPng(const std::string& path, Image& out, std::string& error);
bool SavePng(const Image& image, const std::string& path, std::string& error);

class SoftwareCanvas {
public:
    // Sizes are clamped to [1, 8192].
    SoftwareCanvas(int width, int height, std::shared_ptr<SdlFonts> fonts = nullptr);
    ~SoftwareCanvas();
    SoftwareCanvas(const SoftwareCanvas&) = delete;
    SoftwareCanvas& operator=(const SoftwareCanvas&) = delete;

    bool ok() const { return renderer_ != nullptr; }
    const std::string& error() const { return error_; }
    int width() const { return width_; }
    int height() const { return height_; }

    void Render(const DrawList& list, Color background);
    // Keeps the lists' backgrounds between renders, as the window does (off by default).
    void SetKeepsBackground(bool keep) {
        if (drawer_) drawer_->SetKeepsBackground(keep);
    }
    // Fills the frames on the CPU as the window does (off by default).
    void SetRastersOnCpu(bool on, int threads = 2) {
        if (drawer_) drawer_->SetRastersOnCpu(on, threads);
    }
    Image Read() const;
    // Writes the current image as PNG; false with error() set on failure.
    bool SavePng(const std::string& path);

private:
    SDL_Surface* surface_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
    std::unique_ptr<SdlDrawListRenderer> drawer_;
    std::string error_;
    int width_, height_;
};

} // namespace platform::sdl
