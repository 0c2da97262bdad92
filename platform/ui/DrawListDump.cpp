/*
 * Turns a draw list into readable text, one entry per command in draw order. Commands refer to
 * vertices and texts by index, and the helpers check those indexes before reading, so a list with
 * bad references still gives a dump.
 */
#include "platform/ui/DrawListDump.h"

#include <algorithm>
#include <cstdio>
#include <limits>

namespace platform::ui {

namespace {
std::string Fmt(const char* format, double a, double b) {
    char buf[64];
    // Text longer than the buffer is cut short, not written past its end.
    std::snprintf(buf, sizeof buf, format, a, b);
    return buf;
}

std::string Hex(Color32 c) {
    char buf[16];
    std::snprintf(buf, sizeof buf, "#%02x%02x%02x%02x", c.r, c.g, c.b, c.a);
    return buf;
}

std::string Triangles(const DrawList& list, const DrawCommand& cmd) {
    // The box starts inside out, so the first vertex read sets all four sides.
    float x0 = std::numeric_limits<float>::max(), y0 = x0, x1 = -x0, y1 = -x0;
    Color32 first{};
    for (std::uint32_t i = 0; i < cmd.indexCount; ++i) {
        std::size_t at = cmd.firstIndex + i;
        // Stops at the first index out of range; the box then covers only the vertices before it.
        if (at >= list.indices.size() || list.indices[at] >= list.vertices.size()) break;
        const DrawVertex& v = list.vertices[list.indices[at]];
        if (i == 0) first = v.color;
        x0 = std::min(x0, v.position.x);
        y0 = std::min(y0, v.position.y);
        x1 = std::max(x1, v.position.x);
        y1 = std::max(y1, v.position.y);
    }
    if (cmd.indexCount == 0) return "triangles 0";
    // The count comes from the command, not from the vertices read. A white opaque quad of 6
    // indices gives "triangles 2 (0.0,0.0)-(10.0,20.0) #ffffffff" when it spans 10 by 20 from the
    // origin.
    return "triangles " + std::to_string(cmd.indexCount / 3) + " " + Fmt("(%.1f,%.1f)", x0, y0) + "-" +
           Fmt("(%.1f,%.1f)", x1, y1) + " " + Hex(first) +
           (cmd.texture >= 0 ? " texture " + std::to_string(cmd.texture) : "");
}

std::string Text(const DrawText& t) {
    return "text \"" + t.text + "\" at " + Fmt("(%.1f,%.1f)", t.position.x, t.position.y) +
           Fmt(" size %.1f", t.size, 0) + " " + Hex(t.color) + (t.bold ? " bold" : "") + (t.italic ? " italic" : "") +
           (t.align == TextAlign::Center  ? " centre"
            : t.align == TextAlign::Right ? " right"
                                          : "");
}
} // namespace

std::string DumpDrawList(const DrawList& list) {
    std::string out;
    for (const DrawCommand& cmd : list.commands) {
        switch (cmd.kind) {
        case DrawCommand::Kind::Triangles:
            out += Triangles(list, cmd);
            break;
        case DrawCommand::Kind::Text:
            // A text index out of range still gets an entry, so later entries keep their place.
            out += cmd.text < list.texts.size() ? Text(list.texts[cmd.text]) : std::string("text ?");
            break;
        case DrawCommand::Kind::PushClip:
            out += "clip " + Fmt("(%.1f,%.1f)", cmd.clipMin.x, cmd.clipMin.y) + "-" +
                   Fmt("(%.1f,%.1f)", cmd.clipMax.x, cmd.clipMax.y);
            break;
        case DrawCommand::Kind::PopClip:
            out += "pop clip";
            break;
        }
        out += '\n';
    }
    return out;
}

} // namespace platform::ui
