// Fills a DrawList's triangles and texts into a 0xAARRGGBB pixel buffer on the CPU, in horizontal bands on a few
// threads. The window uses it to keep its picture in memory and send only the part that changed to the screen:
// far cheaper than a generic (often software) GL pipeline for the many small triangles of a board.
// Triangles follow the top-left fill rule (a pixel whose centre lies on an edge shared by two triangles is drawn
// once), colours and texture coordinates are interpolated over the triangle, textures are sampled bilinearly and
// tinted by the vertex colour, and everything is blended source-over.
#pragma once

#include "platform/math/Color.h"
#include "platform/render/detail/DrawList.h"

#include <condition_variable>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>
#include <unordered_map>
#include <vector>

namespace platform::sdl {

// Half-open pixel rectangle [x0, x1) x [y0, y1).
struct PixelRect {
    int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    bool Empty() const { return x1 <= x0 || y1 <= y0; }
    PixelRect Intersect(const PixelRect& o) const;
    // The smallest rectangle holding both (an empty one adds nothing).
    PixelRect Union(const PixelRect& o) const;
};

// A set of pixels held as one span [x0, x1) per row: what changed between two frames, say. A row's span may hold
// more than the row's changed pixels (the gap between two of them), never less.
class RowSpans {
public:
    // Empty, for a picture of this size.
    void Reset(int width, int height);
    // Adds a rectangle (clipped to the picture).
    void Add(const PixelRect& r);
    // Adds another set of the same picture size.
    void Add(const RowSpans& other);
    bool Empty() const { return bounds_.Empty(); }
    // The pixels its spans cover.
    std::int64_t Area() const;
    // The smallest rectangle holding the set.
    const PixelRect& bounds() const { return bounds_; }
    int height() const { return static_cast<int>(x0_.size()); }
    // Row y's span (x0 >= x1: none).
    int x0(int y) const { return x0_[static_cast<std::size_t>(y)]; }
    int x1(int y) const { return x1_[static_cast<std::size_t>(y)]; }
    // Rectangles `rows` rows high (fewer at the end) that cover the set, top to bottom.
    void Rects(int rows, std::vector<PixelRect>& out) const;

private:
    int width_ = 0;
    std::vector<int> x0_, x1_;
    PixelRect bounds_;
};

struct PixelBuffer {
    std::uint32_t* pixels = nullptr;
    int width = 0, height = 0; // the row pitch is `width`
};

// A text item ready to blit: its glyphs as 0xAARRGGBB rows (white, the shape in alpha) and its top-left corner.
struct RasterText {
    const std::uint32_t* pixels = nullptr;
    int width = 0, height = 0, pitch = 0; // pitch in pixels
    int x = 0, y = 0;
    Color32 color;
};

class CpuRaster {
public:
    // `threads` helpers beside the calling thread (0: all bands on the caller).
    explicit CpuRaster(int threads);
    ~CpuRaster();
    CpuRaster(const CpuRaster&) = delete;
    CpuRaster& operator=(const CpuRaster&) = delete;

    // Draws commands [from, to) of `list` over `target`, touching only pixels inside `area` (and inside `spans`
    // when given, of the target's height). `texts[i]` is the prepared text of `list.texts[i]` (no pixels: not drawn).
    void Draw(const DrawList& list, std::size_t from, std::size_t to, const std::vector<RasterText>& texts,
              PixelBuffer target, PixelRect area, const RowSpans* spans = nullptr);

    // What one triangle or text of a list draws (its data and the clip it is drawn in), and where.
    struct Print {
        std::uint64_t hash = 0;
        PixelRect box;
    };
    // The prints of commands [from, to), in drawing order (what draws nothing is left out), made on the threads.
    void Prints(const DrawList& list, std::size_t from, std::size_t to, const std::vector<RasterText>& texts, int width,
                int height, std::vector<Print>& out);
    // Where two drawings made of these prints may differ (adds to `out` the boxes of the prints that differ):
    // outside it every pixel is drawn by the same triangles and texts in the same order.
    // `lookAhead` > 0 also matches prints around a run taken out or put in, looking that far ahead.
    static void Changed(const std::vector<Print>& before, const std::vector<Print>& after, RowSpans& out,
                        std::size_t lookAhead = 0);

    struct Texture {
        const Color32* pixels = nullptr;
        int width = 0, height = 0;
    };

private:
    void DrawBand(const DrawList& list, std::size_t from, std::size_t to, const std::vector<RasterText>& texts,
                  PixelBuffer target, PixelRect band, const RowSpans* spans) const;
    void Run(int jobs, const std::function<void(int)>& job);
    void Worker();

    // A run of one command's prints: a text, or the triangles of indices [first, end).
    struct Piece {
        std::size_t command = 0, first = 0, end = 0;
        PixelRect clip;
        std::uint32_t textureVersion = 0;
    };
    std::vector<Piece> pieces_;
    std::vector<std::vector<Print>> parts_;
    std::unordered_map<std::int32_t, Texture> textures_;
    std::vector<std::shared_ptr<const void>> holders_;
    std::vector<std::thread> threads_;
    std::mutex mutex_;
    std::condition_variable wake_, done_;
    const std::function<void(int)>* job_ = nullptr;
    int jobs_ = 0, next_ = 0, running_ = 0;
    std::uint64_t generation_ = 0;
    bool stop_ = false;
};

} // namespace platform::sdl
