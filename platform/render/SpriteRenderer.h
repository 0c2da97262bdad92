// A flat image in the XY plane: a procedural shape or a texture, sized in world units, tinted by `color`.
#pragma once

#include "platform/math/Vector2.h"
#include "platform/render/detail/Renderer.h"
#include "platform/render/detail/Texture2D.h"

#include <cstdint>
#include <memory>
#include <string>

namespace platform::render {

enum class SpriteShape : std::uint8_t { Square, RoundedSquare, Circle, Ring, Triangle, Diamond };

const char* SpriteShapeName(SpriteShape shape);

struct Sprite {
    std::string name;
    SpriteShape shape = SpriteShape::Square;
    std::shared_ptr<Texture2D> texture; // drawn instead of the shape when set
    Vector2 size{1, 1};                 // world units

    static std::shared_ptr<Sprite> Shape(SpriteShape shape, Vector2 size = {1, 1}, std::string name = {});
    static std::shared_ptr<Sprite> FromTexture(std::shared_ptr<Texture2D> texture, float pixelsPerUnit = 100.0f);
};

class SpriteRenderer : public Renderer {
public:
    SpriteRenderer() { ListWhileEnabled(EnabledComponents<SpriteRenderer>::List()); }
    explicit SpriteRenderer(std::shared_ptr<Sprite> s) : SpriteRenderer() { sprite = std::move(s); }

    std::shared_ptr<Sprite> sprite;
    Color color = Color::White();
    bool flipX = false;
    bool flipY = false;

protected:
    Bounds localBounds() const override;
};

} // namespace platform::render
