// Sections: pixel helpers (blending, rounding, sampling); text blits and clipping; row spans and pixel rectangles;
// the worker threads; drawing a list in bands; the prints of the draw commands and what changed between frames.

#include "platform/sdl/detail/CpuRaster.h"

#include "platform/render/detail/Texture2D.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace platform::sdl {

namespace {

// Bands shorter than this are not worth a thread.
constexpr int kMinBandRows = 32;
// A frame's shapes gather in a few rows: more bands than threads, taken in turn, share the work evenly.
constexpr int kBandsPerThread = 4;
// Triangles whose prints one thread makes in a go.
constexpr std::size_t kPrintRun = 2048;
// Coordinates are clamped to this before they become ints, because converting a float outside
// int's range is undefined. It also leaves room for the +1 and the sums done on pixel bounds
// later.
constexpr float kCoordLimit = 1.0e6f;

// Division by 255 rounded to nearest, without a divide, for products of two 8-bit values (x up to
// 255 * 255). For 100 * 200 = 20000: 20128 >> 8 is 78, and (20128 + 78) >> 8 is 78, where 20000 /
// 255 is 78.4.
std::uint32_t Div255(std::uint32_t x) {
    x += 128;
    return (x + (x >> 8)) >> 8;
}

// Alpha goes in the top byte, then red, green and blue. BlitText reads glyph pixels in this layout
// too, and the SDL side names it ARGB8888.
std::uint32_t Pack(std::uint32_t r, std::uint32_t g, std::uint32_t b, std::uint32_t a) {
    return (a << 24) | (r << 16) | (g << 8) | b;
}

// Source-over of a straight-alpha colour on a pixel.
void Blend(std::uint32_t& dst, std::uint32_t r, std::uint32_t g, std::uint32_t b, std::uint32_t a) {
    if (a == 0) return;
    if (a == 255) {
        dst = Pack(r, g, b, 255);
        return;
    }
    // The two weights a and 255 - a add up to 255, so each sum stays within 255 * 255 and no
    // channel spills into its neighbour. The colour formula takes the pixel underneath as opaque.
    // An opaque pixel stays opaque, since a + (255 - a) is 255.
    const std::uint32_t inv = 255 - a;
    const std::uint32_t d = dst;
    dst = Pack(Div255(r * a + ((d >> 16) & 0xff) * inv), Div255(g * a + ((d >> 8) & 0xff) * inv),
               Div255(b * a + (d & 0xff) * inv), a + Div255((d >> 24) * inv));
}

// Blends one colour over the pixels [x0, x1) of a row. Nothing is checked here: the caller has
// already cut the span to the picture. An opaque colour needs no reading of the old pixels, so it
// becomes a plain fill.
void BlendSpan(std::uint32_t* row, int x0, int x1, Color32 c) {
    if (c.a == 0) return;
    if (c.a == 255) {
        std::fill(row + x0, row + x1, Pack(c.r, c.g, c.b, 255));
        return;
    }
    for (int x = x0; x < x1; ++x)
        Blend(row[x], c.r, c.g, c.b, c.a);
}

int ToPixelFloor(float v) {
    return static_cast<int>(std::floor(std::clamp(v, -kCoordLimit, kCoordLimit)));
}
int ToPixelCeil(float v) {
    return static_cast<int>(std::ceil(std::clamp(v, -kCoordLimit, kCoordLimit)));
}

// One edge of a triangle as E(x, y) = a*x + b*y + c, positive inside. `c` is anchored at the edge's
// lexicographically smaller end, so that the two triangles sharing an edge get exactly negated functions and the
// fill rule splits the pixels on it between them without gap or overlap.
// `inverse` is 1 / a (exactly negated for the other triangle too), so that a row's bound is a product.
struct Edge {
    float a, b, c, inverse;
    // With y pointing down and the triangle wound as FillTriangle orders it, the inside is where E
    // > 0. The top edge from (0,0) to (10,0) gives a = 0, b = 10, c = 0, so E = 10 * y grows
    // downwards. A horizontal edge has no inverse; its 0 is not used, because FillTriangle tests a
    // first.
    Edge(Vector2 p, Vector2 q) : a(p.y - q.y), b(q.x - p.x), inverse(a != 0 ? 1.0f / a : 0.0f) {
        // Swapping p and q negates a and b but picks the same anchor, so c is negated exactly as
        // well. Anchoring at p instead would round differently in the two triangles and could
        // leave a seam or blend a pixel twice.
        const Vector2 anchor = (p.x < q.x || (p.x == q.x && p.y < q.y)) ? p : q;
        c = -(a * anchor.x + b * anchor.y);
    }
};

// Bilinear lookup with the edge texels repeated outside 0..1. Texel centres lie at half positions,
// hence the - 0.5. In a texture 4 wide, u = 0.5 gives fx = 1.5, an even mix of texels 1 and 2,
// while u = 0 gives -0.5, where both neighbours clamp to texel 0.
Color32 Sample(const CpuRaster::Texture& t, float u, float v) {
    const float fx = u * static_cast<float>(t.width) - 0.5f, fy = v * static_cast<float>(t.height) - 0.5f;
    // Clamped before the cast to int below, so that a far-off coordinate cannot overflow it. One
    // step outside on either side is enough, as the indices are clamped to the edge texels anyway.
    const float flx = std::floor(std::clamp(fx, -1.0f, static_cast<float>(t.width)));
    const float fly = std::floor(std::clamp(fy, -1.0f, static_cast<float>(t.height)));
    const float tx = std::clamp(fx - flx, 0.0f, 1.0f), ty = std::clamp(fy - fly, 0.0f, 1.0f);
    const int x0 = std::clamp(static_cast<int>(flx), 0, t.width - 1),
              x1 = std::clamp(static_cast<int>(flx) + 1, 0, t.width - 1);
    const int y0 = std::clamp(static_cast<int>(fly), 0, t.height - 1),
              y1 = std::clamp(static_cast<int>(fly) + 1, 0, t.height - 1);
    const Color32 p00 = t.pixels[static_cast<std::size_t>(y0) * t.width + x0];
    const Color32 p10 = t.pixels[static_cast<std::size_t>(y0) * t.width + x1];
    const Color32 p01 = t.pixels[static_cast<std::size_t>(y1) * t.width + x0];
    const Color32 p11 = t.pixels[static_cast<std::size_t>(y1) * t.width + x1];
    auto mix = [&](std::uint8_t a, std::uint8_t b, std::uint8_t c, std::uint8_t d) {
        const float top = a + (b - a) * tx, bottom = c + (d - c) * tx;
        return static_cast<std::uint8_t>(std::clamp(top + (bottom - top) * ty + 0.5f, 0.0f, 255.0f));
    };
    return {mix(p00.r, p10.r, p01.r, p11.r), mix(p00.g, p10.g, p01.g, p11.g), mix(p00.b, p10.b, p01.b, p11.b),
            mix(p00.a, p10.a, p01.a, p11.a)};
}

// Fills the pixels whose centres lie in the triangle, row by row. Each row starts as the clip's
// width, is narrowed by the dirty spans and by the three edges, and what remains is filled without
// a test per pixel. Shapes sharing an edge rely on the half-open spans: changing a rounding on one
// side only breaks that.
void FillTriangle(PixelBuffer& target, const PixelRect& clip, const RowSpans* spans, const DrawVertex* v0,
                  const DrawVertex* v1, const DrawVertex* v2, const CpuRaster::Texture* texture) {
    Vector2 p0 = v0->position, p1 = v1->position, p2 = v2->position;
    // Most triangles of a band lie outside it: rows first, before anything else is worked out.
    const float top = std::min({p0.y, p1.y, p2.y}), bottom = std::max({p0.y, p1.y, p2.y});
    // Written as a negated condition so that a NaN in either bound returns too. A NaN can also get
    // lost in min and max, which is why every vertex is still checked below.
    if (!(bottom + 1 >= static_cast<float>(clip.y0) && top <= static_cast<float>(clip.y1))) return;
    for (const DrawVertex* v : {v0, v1, v2})
        if (!std::isfinite(v->position.x) || !std::isfinite(v->position.y)) return;
    // Twice the signed area; its sign tells the winding. The negated test below drops degenerate
    // triangles and a NaN area before anything is divided by it.
    float area = (p1.x - p0.x) * (p2.y - p0.y) - (p2.x - p0.x) * (p1.y - p0.y);
    if (!(std::abs(area) > 0)) return;
    // Both windings are drawn: swapping two corners makes all edge functions positive inside.
    // (0,0), (0,10), (10,0) has area -100 and becomes (0,0), (10,0), (0,10) with +100. The vertex
    // pointers are swapped along with the positions, or colours would end up on the wrong corners.
    if (area < 0) {
        std::swap(v1, v2);
        std::swap(p1, p2);
        area = -area;
    }
    // Only a loose bound, one pixel wider on the right and at the bottom. The edges decide the
    // exact pixels.
    const PixelRect box = clip.Intersect({ToPixelFloor(std::min({p0.x, p1.x, p2.x})), ToPixelFloor(top),
                                          ToPixelCeil(std::max({p0.x, p1.x, p2.x})) + 1, ToPixelCeil(bottom) + 1});
    if (box.Empty()) return;
    // The weight of each vertex is the edge across from it over the area.
    const Edge edges[3] = {Edge(p1, p2), Edge(p2, p0), Edge(p0, p1)};
    const DrawVertex* verts[3] = {v0, v1, v2};
    const bool flat = !texture && v0->color == v1->color && v1->color == v2->color;
    const float inv = 1.0f / area;
    for (int y = box.y0; y < box.y1; ++y) {
        int xs = box.x0, xe = box.x1; // [xs, xe)
        if (spans) {
            // With dirty spans, pixels outside them must stay untouched: they were not reset to
            // the background, so blending there again would darken or thicken what is already
            // drawn.
            xs = std::max(xs, spans->x0(y)), xe = std::min(xe, spans->x1(y));
            if (xs >= xe) continue;
        }
        const float cy = static_cast<float>(y) + 0.5f;
        float k[3];
        // Solves E = 0 for x on the line through the row's pixel centres. The loop stops as soon
        // as the span is empty, which leaves the rest of k unset; the check after the loop leaves
        // the row before k is read again.
        for (int i = 0; i < 3 && xs < xe; ++i) {
            const Edge& e = edges[i];
            k[i] = e.b * cy + e.c;
            if (e.a > 0) {
                // A left edge: a centre on it is inside.
                const float t = -k[i] * e.inverse;
                // The first pixel whose centre x + 0.5 is at or past t. For t = 2.5 this is
                // ceil(2.0) = 2, so pixel 2, whose centre is right on the edge, belongs to this
                // triangle.
                xs = std::max(xs, ToPixelCeil(t - 0.5f));
            } else if (e.a < 0) {
                // A right edge: a centre on it is outside.
                const float t = -k[i] * e.inverse;
                // The same rounding gives the first pixel left out. For t = 2.5 the span ends
                // before pixel 2, which the neighbour with the negated edge takes as its first.
                xe = std::min(xe, ToPixelCeil(t - 0.5f));
            } else if (!(k[i] > 0 || (k[i] == 0 && e.b > 0))) {
                // A horizontal edge: the row is inside it, on it when it is a top edge, or outside.
                xe = xs;
            }
        }
        if (xs >= xe) continue;
        std::uint32_t* row = target.pixels + static_cast<std::size_t>(y) * static_cast<std::size_t>(target.width);
        if (flat) {
            BlendSpan(row, xs, xe, v0->color);
            continue;
        }
        // Colour and texture coordinates are affine over the triangle: their value at the span's first centre and
        // their step per pixel.
        const float cx = static_cast<float>(xs) + 0.5f;
        // Six values are carried along the row: red, green, blue, alpha, u and v. Each is the sum
        // of the corners' values times their weights, and its step is the same sum with the
        // weights' steps.
        float q[6] = {}, dq[6] = {};
        for (int i = 0; i < 3; ++i) {
            const float w = (edges[i].a * cx + k[i]) * inv, dw = edges[i].a * inv;
            const DrawVertex& v = *verts[i];
            const float attr[6] = {static_cast<float>(v.color.r),
                                   static_cast<float>(v.color.g),
                                   static_cast<float>(v.color.b),
                                   static_cast<float>(v.color.a),
                                   v.uv.x,
                                   v.uv.y};
            for (int j = 0; j < 6; ++j) {
                q[j] += w * attr[j];
                dq[j] += dw * attr[j];
            }
        }
        // Rounds to nearest and clamps, since repeated adding of the step can drift a little below
        // 0 or above 255.
        auto channel = [](float f) { return static_cast<std::uint32_t>(std::clamp(f + 0.5f, 0.0f, 255.0f)); };
        for (int x = xs; x < xe; ++x) {
            std::uint32_t r = channel(q[0]), g = channel(q[1]), bl = channel(q[2]), al = channel(q[3]);
            if (texture) {
                // The vertex colour multiplies the texel, so white vertices show the texture as it
                // is: Div255(255 * t) is t.
                const Color32 t = Sample(*texture, q[4], q[5]);
                r = Div255(r * t.r), g = Div255(g * t.g), bl = Div255(bl * t.b), al = Div255(al * t.a);
            }
            Blend(row[x], r, g, bl, al);
            for (int j = 0; j < 6; ++j)
                q[j] += dq[j];
        }
    }
}

// Blends a rendered text into the picture, one glyph pixel to one picture pixel, without scaling.
// A null pixel pointer marks a text that could not be rendered and is skipped.
void BlitText(PixelBuffer& target, const PixelRect& clip, const RowSpans* spans, const RasterText& text) {
    if (!text.pixels || text.color.a == 0) return;
    // The intersection also keeps y - text.y and x - text.x within the glyph picture when the text
    // hangs over the left or top border. The pitch counts pixels, not bytes.
    const PixelRect box = clip.Intersect({text.x, text.y, text.x + text.width, text.y + text.height});
    for (int y = box.y0; y < box.y1; ++y) {
        const int xs = spans ? std::max(box.x0, spans->x0(y)) : box.x0;
        const int xe = spans ? std::min(box.x1, spans->x1(y)) : box.x1;
        const std::uint32_t* src = text.pixels + static_cast<std::size_t>(y - text.y) * text.pitch;
        std::uint32_t* row = target.pixels + static_cast<std::size_t>(y) * static_cast<std::size_t>(target.width);
        for (int x = xs; x < xe; ++x) {
            const std::uint32_t s = src[x - text.x];
            // White glyphs tinted by the colour: the colour itself, with the glyph's coverage.
            Blend(row[x], Div255(((s >> 16) & 0xff) * text.color.r), Div255(((s >> 8) & 0xff) * text.color.g),
                  Div255((s & 0xff) * text.color.b), Div255((s >> 24) * text.color.a));
        }
    }
}

// Rounds outwards, so a pixel the clip covers in part stays drawable: 10.2 to 19.6 becomes [10,
// 20).
PixelRect ClipRect(Vector2 min, Vector2 max) {
    return {ToPixelFloor(min.x), ToPixelFloor(min.y), ToPixelCeil(max.x), ToPixelCeil(max.y)};
}

// FNV-1a over 32-bit words.
struct Hasher {
    std::uint64_t h = 1469598103934665603ull;
    // The multiplication after each word makes the order of the words count, so the same values in
    // other fields give another hash.
    void Add(std::uint32_t word) { h = (h ^ word) * 1099511628211ull; }
    // Hashes the bits of the float, not its value, so any change counts, even 0.0 turning into
    // -0.0. With this overload beside the integer one, an int argument would be ambiguous, hence
    // the casts to uint32_t at the calls.
    void Add(float f) {
        std::uint32_t w;
        std::memcpy(&w, &f, sizeof w);
        Add(w);
    }
    void Add(const DrawVertex& v) {
        Add(v.position.x), Add(v.position.y), Add(v.uv.x), Add(v.uv.y);
        Add(static_cast<std::uint32_t>(v.color.r) | (std::uint32_t{v.color.g} << 8) | (std::uint32_t{v.color.b} << 16) |
            (std::uint32_t{v.color.a} << 24));
    }
    void Add(const PixelRect& r) {
        Add(static_cast<std::uint32_t>(r.x0)), Add(static_cast<std::uint32_t>(r.y0));
        Add(static_cast<std::uint32_t>(r.x1)), Add(static_cast<std::uint32_t>(r.y1));
    }
};

} // namespace

// An empty row is stored as [width, 0), so the first Add can take a plain min and max without a
// special case. Negative sizes count as zero.
void RowSpans::Reset(int width, int height) {
    width_ = std::max(width, 0);
    x0_.assign(static_cast<std::size_t>(std::max(height, 0)), width_);
    x1_.assign(x0_.size(), 0);
    bounds_ = {};
}

// A row holds a single span, so what lies between two rectangles is included too: adding [10, 20)
// and [50, 60) on one row gives [10, 60). The spans may therefore cover more than was added, but
// not less. Parts outside the picture are cut off.
void RowSpans::Add(const PixelRect& r) {
    const PixelRect c = r.Intersect({0, 0, width_, height()});
    if (c.Empty()) return;
    for (int y = c.y0; y < c.y1; ++y) {
        int& a = x0_[static_cast<std::size_t>(y)];
        int& b = x1_[static_cast<std::size_t>(y)];
        a = std::min(a, c.x0), b = std::max(b, c.x1);
    }
    bounds_ = bounds_.Union(c);
}

void RowSpans::Add(const RowSpans& other) {
    if (other.Empty()) return;
    // Rows of a differently sized picture do not line up with these, so its whole bounding box is
    // added, cut to this size.
    if (other.height() != height() || other.width_ != width_) {
        Add(other.bounds_);
        return;
    }
    for (int y = other.bounds_.y0; y < other.bounds_.y1; ++y)
        if (other.x0(y) < other.x1(y)) Add(PixelRect{other.x0(y), y, other.x1(y), y + 1});
}

// Counts the pixels covered. A row inside the bounds may still be empty, and its x1 - x0 is then
// negative, hence the max with 0.
std::int64_t RowSpans::Area() const {
    std::int64_t area = 0;
    for (int y = bounds_.y0; y < bounds_.y1; ++y)
        area += std::max(x1(y) - x0(y), 0);
    return area;
}

// Covers the spans with rectangles by taking the bounding box of each group of `rows` rows. With
// bounds 5 to 40 and 16 rows a group, the groups are [5, 21), [21, 37) and [37, 40). Fewer
// rectangles cost some unchanged pixels.
void RowSpans::Rects(int rows, std::vector<PixelRect>& out) const {
    out.clear();
    rows = std::max(rows, 1);
    for (int top = bounds_.y0; top < bounds_.y1; top += rows) {
        PixelRect r;
        for (int y = top; y < std::min(top + rows, bounds_.y1); ++y)
            if (x0(y) < x1(y)) r = r.Union({x0(y), y, x1(y), y + 1});
        if (r.Empty()) continue;
        // One rectangle for a run of groups as wide as each other.
        PixelRect* last = out.empty() ? nullptr : &out.back();
        // Grows the previous rectangle only when it touches this one and has the same sides. After
        // an empty group the y test fails, so gaps are not bridged.
        if (last && last->y1 == r.y0 && last->x0 == r.x0 && last->x1 == r.x1)
            last->y1 = r.y1;
        else
            out.push_back(r);
    }
}

// Every empty result becomes the default rectangle, so that callers do not carry on with inverted
// bounds.
PixelRect PixelRect::Intersect(const PixelRect& o) const {
    PixelRect r{std::max(x0, o.x0), std::max(y0, o.y0), std::min(x1, o.x1), std::min(y1, o.y1)};
    if (r.Empty()) return {};
    return r;
}

PixelRect PixelRect::Union(const PixelRect& o) const {
    // An empty rectangle must not take part in the min and max, or its corner would stretch the
    // result.
    if (Empty()) return o;
    if (o.Empty()) return *this;
    return {std::min(x0, o.x0), std::min(y0, o.y0), std::max(x1, o.x1), std::max(y1, o.y1)};
}

// Zero or fewer threads is allowed: Run then does all the work on the calling thread.
CpuRaster::CpuRaster(int threads) {
    for (int i = 0; i < threads; ++i)
        threads_.emplace_back([this] { Worker(); });
}

CpuRaster::~CpuRaster() {
    {
        // The flag is set under the mutex, so a worker that has just tested it and is about to
        // sleep cannot miss the wake-up. The threads are joined before the members they use go
        // away.
        std::lock_guard lock(mutex_);
        stop_ = true;
    }
    wake_.notify_all();
    for (std::thread& t : threads_)
        t.join();
}

// Waits for a new generation, then takes job numbers until none are left. The mutex guards next_,
// jobs_ and running_ and is released only while a job runs.
void CpuRaster::Worker() {
    std::uint64_t seen = 0;
    std::unique_lock lock(mutex_);
    for (;;) {
        // Comparing generations, rather than trusting the wake-up, covers spurious wake-ups and a
        // batch that started before this thread got to wait. A worker that wakes after the batch
        // is over finds jobs_ at 0 and takes nothing.
        wake_.wait(lock, [&] { return stop_ || generation_ != seen; });
        if (stop_) return;
        seen = generation_;
        while (next_ < jobs_) {
            const int job = next_++;
            // Counted before the lock is released: Run keeps job_ and the caller's function alive
            // until running_ is back at zero.
            ++running_;
            lock.unlock();
            (*job_)(job);
            lock.lock();
            --running_;
        }
        if (running_ == 0) done_.notify_all();
    }
}

// Calls job(0) to job(jobs - 1) once each and returns when all are done. The order across threads
// is open, so jobs must not depend on each other. There is one set of batch fields, so a job must
// not call Run itself.
void CpuRaster::Run(int jobs, const std::function<void(int)>& job) {
    if (jobs <= 1 || threads_.empty()) {
        for (int i = 0; i < jobs; ++i)
            job(i);
        return;
    }
    std::unique_lock lock(mutex_);
    job_ = &job;
    jobs_ = jobs;
    next_ = 0;
    // Set last, after the job, its count and the restart of next_, all under one lock, so a worker
    // that sees the new number sees the whole batch.
    ++generation_;
    wake_.notify_all();
    // The caller takes bands as well.
    while (next_ < jobs_) {
        const int mine = next_++;
        ++running_;
        lock.unlock();
        job(mine);
        lock.lock();
        --running_;
    }
    // All jobs have been handed out by now, but workers may still be busy with theirs. Returning
    // earlier would leave them with a dangling function and half-drawn bands.
    done_.wait(lock, [&] { return running_ == 0 && next_ >= jobs_; });
    job_ = nullptr;
    jobs_ = 0;
}

// Draws the commands [from, to) into `target`, only within `area` and, if given, `spans`. The
// range starts with no clip set, so `from` must not lie between a PushClip and its PopClip. Pixels
// are blended over what the target holds; resetting them is up to the caller.
void CpuRaster::Draw(const DrawList& list, std::size_t from, std::size_t to, const std::vector<RasterText>& texts,
                     PixelBuffer target, PixelRect area, const RowSpans* spans) {
    area = area.Intersect({0, 0, target.width, target.height});
    // Spans are looked up by row, so spans of another height cannot be used. The area is then
    // drawn without them.
    if (spans && spans->height() != target.height) spans = nullptr;
    if (spans) area = area.Intersect(spans->bounds());
    to = std::min(to, list.commands.size());
    if (area.Empty() || from >= to || !target.pixels) return;
    // Texture pixels are looked up here, on the calling thread, and held until the bands are done.
    textures_.clear();
    holders_.clear();
    for (std::size_t i = from; i < to; ++i) {
        const DrawCommand& cmd = list.commands[i];
        if (cmd.kind != DrawCommand::Kind::Triangles || cmd.texture < 0 || textures_.count(cmd.texture)) continue;
        auto source = render::Texture2D::FromId(cmd.texture);
        Texture t;
        if (source && source->width() > 0 && source->height() > 0 &&
            source->GetPixels32().size() >= static_cast<std::size_t>(source->width()) * source->height()) {
            t = {source->GetPixels32().data(), source->width(), source->height()};
            holders_.push_back(source);
        }
        // Stored even when the lookup failed: the null pixels tell DrawBand to skip the command,
        // and the id is not looked up again for later commands.
        textures_[cmd.texture] = t;
    }
    const int rows = area.y1 - area.y0;
    // With 3 workers and 1080 rows, 1080 / 32 = 33 is capped at (3 + 1) * 4 = 16 bands. With 20
    // rows the division gives 0, raised to one band.
    const int bands = std::clamp(rows / kMinBandRows, 1, (static_cast<int>(threads_.size()) + 1) * kBandsPerThread);
    const std::function<void(int)> job = [&](int band) {
        PixelRect part = area;
        // Multiplying before dividing makes each band end where the next begins: 100 rows in 3
        // bands give 0-33, 33-66 and 66-100. No two threads write the same row, so the pixels need
        // no lock.
        part.y0 = area.y0 + rows * band / bands;
        part.y1 = area.y0 + rows * (band + 1) / bands;
        DrawBand(list, from, to, texts, target, part, spans);
    };
    Run(bands, job);
    // From here on the pixel pointers left in textures_ may dangle; the next Draw clears them
    // before use.
    holders_.clear();
}

// Each band walks all the commands in list order, so overlapping shapes blend in the same order on
// every row, however the bands are shared out. It is const and keeps its clip stack local, because
// several threads run it at once.
void CpuRaster::DrawBand(const DrawList& list, std::size_t from, std::size_t to, const std::vector<RasterText>& texts,
                         PixelBuffer target, PixelRect band, const RowSpans* spans) const {
    std::vector<PixelRect> clips;
    PixelRect clip = band;
    for (std::size_t i = from; i < to; ++i) {
        const DrawCommand& cmd = list.commands[i];
        switch (cmd.kind) {
        case DrawCommand::Kind::Triangles: {
            const std::size_t first = cmd.firstIndex, count = cmd.indexCount;
            // `first` is compared before the subtraction, which would wrap around for a start
            // beyond the end. Adding first + count instead could overflow.
            if (clip.Empty() || count < 3 || first > list.indices.size() || count > list.indices.size() - first) break;
            const Texture* texture = nullptr;
            if (cmd.texture >= 0) {
                auto it = textures_.find(cmd.texture);
                // A texture that is gone draws nothing, as on the GPU path.
                if (it == textures_.end() || !it->second.pixels) break;
                texture = &it->second;
            }
            const std::size_t vertexCount = list.vertices.size();
            // An incomplete triple at the end is dropped: 7 indices give 2 triangles. An index out
            // of range skips just its own triangle.
            for (std::size_t k = first; k + 2 < first + count; k += 3) {
                const std::uint32_t a = list.indices[k], b = list.indices[k + 1], c = list.indices[k + 2];
                if (a >= vertexCount || b >= vertexCount || c >= vertexCount) continue;
                FillTriangle(target, clip, spans, &list.vertices[a], &list.vertices[b], &list.vertices[c], texture);
            }
            break;
        }
        case DrawCommand::Kind::Text:
            if (cmd.text < texts.size()) BlitText(target, clip, spans, texts[cmd.text]);
            break;
        case DrawCommand::Kind::PushClip: {
            // The stack holds clips for the whole picture, each already cut to the one around it.
            // The band is applied only to the working copy.
            const PixelRect outer = clips.empty() ? PixelRect{0, 0, target.width, target.height} : clips.back();
            clips.push_back(outer.Intersect(ClipRect(cmd.clipMin, cmd.clipMax)));
            clip = clips.back().Intersect(band);
            break;
        }
        case DrawCommand::Kind::PopClip:
            // A pop without a push is ignored, and the clip goes back to the whole band.
            if (!clips.empty()) clips.pop_back();
            clip = clips.empty() ? band : clips.back().Intersect(band);
            break;
        }
    }
}

// Makes one print, a hash and a pixel box, for each triangle and text that can show, in drawing
// order. Changed compares two such lists, so everything that affects the pixels has to go into the
// hash or the box.
void CpuRaster::Prints(const DrawList& list, std::size_t from, std::size_t to, const std::vector<RasterText>& texts,
                       int width, int height, std::vector<Print>& out) {
    out.clear();
    to = std::min(to, list.commands.size());
    // The commands' clips and textures, in order on this thread; the triangles' prints, in runs on all threads.
    pieces_.clear();
    const PixelRect screen{0, 0, width, height};
    std::vector<PixelRect> clips;
    PixelRect clip = screen;
    for (std::size_t i = from; i < to; ++i) {
        const DrawCommand& cmd = list.commands[i];
        if (cmd.kind == DrawCommand::Kind::PushClip) {
            clips.push_back((clips.empty() ? screen : clips.back()).Intersect(ClipRect(cmd.clipMin, cmd.clipMax)));
            clip = clips.back();
        } else if (cmd.kind == DrawCommand::Kind::PopClip) {
            if (!clips.empty()) clips.pop_back();
            clip = clips.empty() ? screen : clips.back();
        } else if (cmd.kind == DrawCommand::Kind::Text) {
            if (cmd.text >= texts.size() || !texts[cmd.text].pixels || cmd.text >= list.texts.size()) continue;
            pieces_.push_back({i, 0, 0, clip, 0});
        } else {
            const std::size_t first = cmd.firstIndex, count = cmd.indexCount;
            if (count < 3 || first > list.indices.size() || count > list.indices.size() - first) continue;
            // A texture's pixels are part of what its triangles draw.
            std::uint32_t textureVersion = 0;
            // The + 1 keeps a texture at version 0 apart from one that does not exist, which stays
            // 0.
            if (cmd.texture >= 0)
                if (auto texture = render::Texture2D::FromId(cmd.texture)) textureVersion = texture->version() + 1;
            const std::size_t end = first + count / 3 * 3;
            // Long commands are cut into runs of 2048 triangles, or 6144 indices, so threads can
            // share them: 10000 triangles make 5 pieces. Each piece carries its clip, as the jobs
            // do not walk the clip commands.
            for (std::size_t k = first; k < end; k += kPrintRun * 3)
                pieces_.push_back({i, k, std::min(end, k + kPrintRun * 3), clip, textureVersion});
        }
    }
    // Grows but does not shrink, so the inner vectors keep their memory between frames. Entries
    // past pieces_.size() are stale and are not read.
    if (parts_.size() < pieces_.size()) parts_.resize(pieces_.size());
    // Each job writes only the part with its own number, so the parts need no lock.
    const std::function<void(int)> job = [&](int j) {
        const Piece& piece = pieces_[static_cast<std::size_t>(j)];
        std::vector<Print>& part = parts_[static_cast<std::size_t>(j)];
        part.clear();
        const DrawCommand& cmd = list.commands[piece.command];
        if (cmd.kind == DrawCommand::Kind::Text) {
            const RasterText& t = texts[cmd.text];
            const platform::DrawText& item = list.texts[cmd.text];
            Hasher h;
            for (char c : item.text)
                h.Add(static_cast<std::uint32_t>(static_cast<unsigned char>(c)));
            h.Add(item.position.x), h.Add(item.position.y), h.Add(item.size);
            h.Add(static_cast<std::uint32_t>(item.color.r) | (std::uint32_t{item.color.g} << 8) |
                  (std::uint32_t{item.color.b} << 16) | (std::uint32_t{item.color.a} << 24));
            h.Add(static_cast<std::uint32_t>(item.align) | (item.bold ? 0x100u : 0u) | (item.italic ? 0x200u : 0u));
            // The clip is hashed besides the box cut by it, so a moved clip changes the print even
            // where the box stays the same.
            h.Add(piece.clip);
            const PixelRect box = piece.clip.Intersect({t.x, t.y, t.x + t.width, t.y + t.height});
            if (!box.Empty()) part.push_back({h.h, box});
            return;
        }
        const std::size_t vertexCount = list.vertices.size();
        for (std::size_t k = piece.first; k < piece.end; k += 3) {
            const std::uint32_t a = list.indices[k], b = list.indices[k + 1], c = list.indices[k + 2];
            if (a >= vertexCount || b >= vertexCount || c >= vertexCount) continue;
            const DrawVertex* v[3] = {&list.vertices[a], &list.vertices[b], &list.vertices[c]};
            // Starts inverted, so the first vertex sets all four bounds.
            float x0 = kCoordLimit, y0 = kCoordLimit, x1 = -kCoordLimit, y1 = -kCoordLimit;
            bool finite = true;
            Hasher h;
            for (const DrawVertex* p : v) {
                finite = finite && std::isfinite(p->position.x) && std::isfinite(p->position.y);
                x0 = std::min(x0, p->position.x), y0 = std::min(y0, p->position.y);
                x1 = std::max(x1, p->position.x), y1 = std::max(y1, p->position.y);
                h.Add(*p);
            }
            if (!finite) continue;
            h.Add(static_cast<std::uint32_t>(cmd.texture));
            h.Add(piece.textureVersion);
            h.Add(piece.clip);
            // Rounded like the box in FillTriangle, so that every pixel the triangle can touch is
            // inside. A triangle fully outside its clip gets no print.
            const PixelRect box =
                piece.clip.Intersect({ToPixelFloor(x0), ToPixelFloor(y0), ToPixelCeil(x1) + 1, ToPixelCeil(y1) + 1});
            if (!box.Empty()) part.push_back({h.h, box});
        }
    };
    Run(static_cast<int>(pieces_.size()), job);
    std::size_t total = 0;
    for (std::size_t j = 0; j < pieces_.size(); ++j)
        total += parts_[j].size();
    out.reserve(total);
    // Joined by piece number, not by which thread finished first, which restores the drawing
    // order.
    for (std::size_t j = 0; j < pieces_.size(); ++j)
        out.insert(out.end(), parts_[j].begin(), parts_[j].end());
}

// Adds to `out` the boxes of prints that are only in one of the lists. A box from `before` marks
// where something must be erased, one from `after` where something must be drawn. `out` is added
// to, not reset.
void CpuRaster::Changed(const std::vector<Print>& before, const std::vector<Print>& after, RowSpans& out,
                        std::size_t lookAhead) {
    // The prints both drawings share, in the same order, are matched; what is left on either side is where they
    // differ. With `lookAhead`, a run of prints taken out or put in (a box that grew in its animation, say) is
    // matched around by looking that far ahead, within a bound on the work for drawings that differ throughout.
    std::size_t budget = lookAhead * 4096;
    // The box is compared as well as the hash, which also keeps apart two different shapes whose
    // hashes happen to agree, unless their boxes match too.
    const auto same = [](const Print& a, const Print& b) {
        return a.hash == b.hash && a.box.x0 == b.box.x0 && a.box.y0 == b.box.y0 && a.box.x1 == b.box.x1 &&
               a.box.y1 == b.box.y1;
    };
    std::size_t i = 0, j = 0;
    while (i < before.size() && j < after.size()) {
        if (same(before[i], after[j])) {
            ++i, ++j;
            continue;
        }
        std::size_t put = 0, taken = 0;
        // A mismatch may cost two searches of `lookAhead` steps. With 256 the budget is 1048576,
        // enough for 2048 full mismatches; after that, prints are compared pair by pair. With 0 it
        // is pair by pair from the start.
        const std::size_t ahead = std::min(lookAhead, budget / 2);
        budget -= ahead * 2;
        // Looks for the old print further on in the new list. For A B C against A X B C, B meets X
        // and is found one step on, so put = 1: only X is marked, and B and C match again.
        for (std::size_t k = 1; k <= ahead && j + k < after.size(); ++k)
            if (same(before[i], after[j + k])) {
                put = k;
                break;
            }
        // The other way round: the new print further on in the old list means shapes were taken
        // out. It wins only when it is the shorter skip.
        for (std::size_t k = 1; k <= ahead && i + k < before.size() && (put == 0 || k < put); ++k)
            if (same(before[i + k], after[j])) {
                taken = k;
                break;
            }
        if (taken > 0) {
            for (; taken > 0; --taken, ++i)
                out.Add(before[i].box);
        } else if (put > 0) {
            for (; put > 0; --put, ++j)
                out.Add(after[j].box);
        } else {
            // No match nearby: the print is taken as replaced, so both the old place and the new
            // one are redrawn.
            out.Add(before[i++].box);
            out.Add(after[j++].box);
        }
    }
    for (; i < before.size(); ++i)
        out.Add(before[i].box);
    for (; j < after.size(); ++j)
        out.Add(after[j].box);
}

} // namespace platform::sdl
