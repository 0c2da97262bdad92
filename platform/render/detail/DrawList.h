// A frame's 2D drawing as data: the world renderer and the interface toolkit append shapes and text in screen
// pixels (origin top-left, y down); a backend (SDL_Renderer, or the recorder in tests) consumes the list in order.
#pragma once

#include "platform/math/Color.h"
#include "platform/math/Vector2.h"

#include <cstdint>
#include <string>
#include <vector>

namespace platform {

struct DrawVertex {
    Vector2 position;
    Color32 color;
    Vector2 uv;
};

enum class TextAlign : std::uint8_t { Left, Center, Right };

struct DrawText {
    std::string text; // plain UTF-8: markup is resolved before it gets here
    Vector2 position; // top-left of the first line's box for Left, top-centre for Center, top-right for Right
    float size = 16;  // font size in pixels
    Color32 color;
    TextAlign align = TextAlign::Left;
    bool bold = false;
    bool italic = false;
};

struct DrawCommand {
    enum class Kind : std::uint8_t { Triangles, Text, PushClip, PopClip };
    Kind kind = Kind::Triangles;
    std::uint32_t firstIndex = 0, indexCount = 0; // Triangles: range in DrawList::indices
    std::int32_t texture = -1;                    // Triangles: backend texture id, -1 for none
    std::uint32_t text = 0;                       // Text: index in DrawList::texts
    Vector2 clipMin, clipMax;                     // PushClip: screen rectangle
};

class DrawList {
public:
    std::vector<DrawVertex> vertices;
    std::vector<std::uint32_t> indices;
    std::vector<DrawText> texts;
    std::vector<DrawCommand> commands;
    // The first `backgroundCommands` commands are the frame's background: the same drawing in every list that has
    // the same `backgroundVersion` (not 0). A backend may keep the background's pixels and draw only the rest.
    std::size_t backgroundCommands = 0;
    std::uint64_t backgroundVersion = 0;
    // Set by the scene renderer to the frame it built into this list; Clear() resets it. A list handed back to the
    // scene renderer as it was left (cleared or not touched at all) lets it keep the leading shapes in place.
    std::uint64_t builtFrame = 0;

    void Clear();
    // Ends the background where the list held `commandCount` commands and `indexCount` indices (a command that
    // runs across that point is split there).
    void MarkBackground(std::size_t commandCount, std::size_t indexCount, std::uint64_t version);
    bool Empty() const { return commands.empty(); }
    // The same drawing: equal vertices, indices, texts and commands, in the same order.
    bool SameAs(const DrawList& other) const;

    void AddRect(Vector2 min, Vector2 max, Color color);
    void AddRectOutline(Vector2 min, Vector2 max, Color color, float thickness);
    // Anti-aliasing is a one-pixel transparent fringe around filled shapes. A shape drawn inside another one that
    // already smooths the outer edge (a ball's body on its rim, a box's inside) leaves it out with Edge::Hard.
    enum class Edge : std::uint8_t { Smooth, Hard };
    void AddRoundedRect(Vector2 min, Vector2 max, float radius, Color color, Edge edge = Edge::Smooth);
    void AddCircle(Vector2 center, float radius, Color color, int segments = 0, Edge edge = Edge::Smooth);
    void AddRing(Vector2 center, float outerRadius, float innerRadius, Color color, int segments = 0);
    // Pie or arc fill from startAngle over sweep (radians, counter-clockwise on screen) for radial fills.
    void AddSector(Vector2 center, float radius, float startAngle, float sweep, Color color, int segments = 0);
    void AddConvexPolygon(const Vector2* points, int count, Color color);
    void AddLine(Vector2 a, Vector2 b, float width, Color color);
    // Arbitrary triangles; indices are relative to the given vertices.
    void AddTriangles(const DrawVertex* verts, int vertexCount, const std::uint32_t* idx, int indexCount,
                      std::int32_t texture = -1);
    // Triangles already checked (every index below `vertexCount`), re-emitted as they were made: a block that an
    // earlier frame tessellated, its indices relative to its first vertex. Always untextured.
    void AddBlock(const DrawVertex* verts, std::size_t vertexCount, const std::uint32_t* idx, std::size_t indexCount);
    void AddText(DrawText text);
    void PushClip(Vector2 min, Vector2 max);
    void PopClip();

private:
    DrawCommand& TrianglesCommand(std::int32_t texture);
    std::uint32_t AddVertex(Vector2 p, Color32 c, Vector2 uv = {});
    // Room for `count` more indices in the untextured command; the caller writes them all.
    std::uint32_t* AppendIndices(std::size_t count);
    // A filled fan around `center`; `outward` (optional) gives each rim point's unit direction for the fringe.
    void AddFan(Vector2 center, const Vector2* rim, std::size_t count, Color color, bool closed,
                const Vector2* outward = nullptr, Edge edge = Edge::Smooth);

    // Reused between shapes so that building a frame does not allocate once the list has grown.
    std::vector<Vector2> rim_;
};

// Measures text the way the active backend will draw it (SDL_ttf when a font is loaded, a fixed estimate otherwise).
class ITextMeasurer {
public:
    virtual ~ITextMeasurer() = default;
    virtual Vector2 Measure(const std::string& utf8, float size, bool bold) const = 0;
    virtual float LineHeight(float size) const = 0;
};

} // namespace platform
