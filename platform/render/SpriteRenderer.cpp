/*
 * Builds sprites from a shape or a texture, and gives a renderer the local box its current sprite
 * fills.
 */
#include "platform/render/SpriteRenderer.h"

#include <algorithm>

namespace platform::render {

const char* SpriteShapeName(SpriteShape shape) {
    switch (shape) {
    case SpriteShape::Square:
        return "Square";
    case SpriteShape::RoundedSquare:
        return "RoundedSquare";
    case SpriteShape::Circle:
        return "Circle";
    case SpriteShape::Ring:
        return "Ring";
    case SpriteShape::Triangle:
        return "Triangle";
    case SpriteShape::Diamond:
        return "Diamond";
    }
    return "Unknown";
}

std::shared_ptr<Sprite> Sprite::Shape(SpriteShape shape, Vector2 size, std::string name) {
    auto s = std::make_shared<Sprite>();
    s->shape = shape;
    s->size = size;
    // An empty name falls back to the shape's own, such as "Ring".
    s->name = name.empty() ? SpriteShapeName(shape) : std::move(name);
    return s;
}

std::shared_ptr<Sprite> Sprite::FromTexture(std::shared_ptr<Texture2D> texture, float pixelsPerUnit) {
    auto s = std::make_shared<Sprite>();
    // The floor keeps the division below finite for zero or negative input. At 100 pixels per
    // unit, a 200x50 texture becomes 2x0.5 units.
    float ppu = std::max(pixelsPerUnit, 1e-3f);
    if (texture) {
        s->size = {static_cast<float>(texture->width()) / ppu, static_cast<float>(texture->height()) / ppu};
        s->name = texture->name();
    }
    // Moved last, because the size and name are read through this pointer above.
    s->texture = std::move(texture);
    return s;
}

Bounds SpriteRenderer::localBounds() const {
    Vector2 size = sprite ? sprite->size : Vector2{};
    return Bounds({}, {size.x, size.y, 0});
}

} // namespace platform::render
