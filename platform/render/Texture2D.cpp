/*
 * Keeps pixels in one row-by-row array and finds live textures by number. Create enters a texture
 * in the registry; one made through the constructor alone gets an id that FromId does not find.
 * Accepted writes raise version_, refused ones leave it as it was.
 */
#include "platform/render/detail/Texture2D.h"

#include <algorithm>
#include <unordered_map>

namespace platform::render {

namespace {
std::int32_t g_nextId = 0;
// Weak pointers, so being listed does not keep a texture alive.
std::unordered_map<std::int32_t, std::weak_ptr<Texture2D>>& Registry() {
    static std::unordered_map<std::int32_t, std::weak_ptr<Texture2D>> registry;
    return registry;
}
} // namespace

Texture2D::Texture2D(int width, int height, std::string name)
    : name_(std::move(name)), width_(std::clamp(width, 1, 8192)), height_(std::clamp(height, 1, 8192)),
      id_(g_nextId < 0x7fffffff ? ++g_nextId : g_nextId) {
    pixels_.assign(static_cast<size_t>(width_) * static_cast<size_t>(height_), Color32{255, 255, 255, 255});
}

Color32 Texture2D::GetPixel(int x, int y) const {
    // Reads outside the image return the nearest edge pixel, while SetPixel ignores writes there.
    x = std::clamp(x, 0, width_ - 1);
    y = std::clamp(y, 0, height_ - 1);
    return pixels_[static_cast<size_t>(y) * static_cast<size_t>(width_) + static_cast<size_t>(x)];
}

void Texture2D::SetPixel(int x, int y, Color32 c) {
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return;
    pixels_[static_cast<size_t>(y) * static_cast<size_t>(width_) + static_cast<size_t>(x)] = c;
    ++version_;
}

void Texture2D::Fill(Color32 c) {
    std::fill(pixels_.begin(), pixels_.end(), c);
    ++version_;
}

void Texture2D::SetPixels32(std::vector<Color32> pixels) {
    // The count must stay width x height, since the pixel index is computed from those.
    if (pixels.size() != pixels_.size()) return;
    pixels_ = std::move(pixels);
    ++version_;
}

std::shared_ptr<Texture2D> Texture2D::FromId(std::int32_t id) {
    auto it = Registry().find(id);
    if (it == Registry().end()) return nullptr;
    auto live = it->second.lock();
    // An entry outlives its texture until a lookup finds it expired and removes it here.
    if (!live) Registry().erase(it);
    return live;
}

std::shared_ptr<Texture2D> Texture2D::Create(int width, int height, std::string name) {
    auto texture = std::make_shared<Texture2D>(width, height, std::move(name));
    Registry()[texture->id()] = texture;
    return texture;
}

} // namespace platform::render
