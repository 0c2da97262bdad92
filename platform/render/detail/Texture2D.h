// An RGBA8 image in memory (row 0 is the top row). Each texture has a process-unique id that backends key their
// uploaded copies by; `version` changes whenever the pixels do.
#pragma once

#include "platform/math/Color.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace platform::render {

class Texture2D {
public:
    // Sizes are clamped to [1, 8192]. Backends find a texture by id only when it was made with Create.
    Texture2D(int width, int height, std::string name = {});

    int width() const { return width_; }
    int height() const { return height_; }
    const std::string& name() const { return name_; }
    std::int32_t id() const { return id_; }
    std::uint32_t version() const { return version_; }

    // Out-of-range coordinates are clamped to the edge.
    Color32 GetPixel(int x, int y) const;
    void SetPixel(int x, int y, Color32 c);
    void Fill(Color32 c);
    const std::vector<Color32>& GetPixels32() const { return pixels_; }
    // Ignored unless the count matches width x height.
    void SetPixels32(std::vector<Color32> pixels);

    // The live texture with this id, or null.
    static std::shared_ptr<Texture2D> FromId(std::int32_t id);
    static std::shared_ptr<Texture2D> Create(int width, int height, std::string name = {});

private:
    std::vector<Color32> pixels_;
    std::string name_;
    int width_, height_;
    std::int32_t id_;
    std::uint32_t version_ = 1;
};

} // namespace platform::render
