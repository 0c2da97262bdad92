#include "Options.h"

#include <charconv>

namespace app {

namespace {
template <typename T> bool ParseNumber(const std::string& text, T& out) {
    if (text.empty()) return false;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
    return ec == std::errc() && end == text.data() + text.size();
}
} // namespace

const char* UsageText() {
    return "usage: tessaloop [options]\n"
           "  --headless         no window; the clock advances by a fixed 1/60 s step each frame\n"
           "  --frames N         stop after N frames\n"
           "  --data-dir DIR     folder for saves and settings (default $XDG_DATA_HOME/tessaloop)\n"
           "  --dev-tools        allow the developer tools\n"
           "  --screenshot FILE  save the last frame as a PNG (software renderer)\n"
           "  --size WxH         window size, also the headless screen and screenshot size (default 540x960)\n"
           "  --seed N           seed of every random draw a level's own seed does not fix\n"
           "  --log-level L      lowest log level written: debug, info, warning or error\n"
           "  --demo ui          the interface toolkit's demo screen instead of the game\n"
           "  --demo levels      the saved level built from the shipped level files, without play\n"
           "  --demo board       the renderer's demo board\n"
           "  --dump             headless: print the last frame's draw commands\n"
           "  --until-interactive quit at the first frame on which the board takes taps\n"
           "  --autoplay         the game plays itself: the bot on the board, the first way on in windows and menus\n"
           "  --autoplay-levels N  autoplay until N levels are won, checking the main road; exit 1 on a breach\n"
           "  --frame-stats      window: print the frame rate, 95th percentile and slowest frame at the end\n"
           "  --deeplink=URL     open the game through a link\n"
           "  --help             show this text\n";
}

ParseResult ParseOptions(const std::vector<std::string>& args) {
    ParseResult r;
    Options& o = r.options;
    for (std::size_t i = 0; i < args.size() && r.error.empty(); ++i) {
        const std::string& a = args[i];
        auto value = [&](std::string& out) {
            if (i + 1 >= args.size()) {
                r.error = "option " + a + " needs a value";
                return false;
            }
            out = args[++i];
            return true;
        };
        std::string v;
        if (a == "--headless")
            o.headless = true;
        else if (a == "--dev-tools")
            o.devTools = true;
        else if (a == "--help" || a == "-h")
            o.help = true;
        else if (a == "--dump")
            o.dump = true;
        else if (a == "--until-interactive")
            o.untilInteractive = true;
        else if (a == "--autoplay")
            o.autoplay = true;
        else if (a == "--frame-stats")
            o.frameStats = true;
        else if (a.rfind("--deeplink=", 0) == 0)
            o.deeplink = a.substr(std::string("--deeplink=").size());
        else if (a == "--demo") {
            if (value(v) && v != "ui" && v != "levels" && v != "board")
                r.error = "option --demo knows only 'ui', 'levels' and 'board', not '" + v + "'";
            o.demo = v;
        } else if (a == "--data-dir") {
            if (value(v) && v.empty()) r.error = "option --data-dir needs a folder";
            o.dataDir = v;
        } else if (a == "--screenshot") {
            if (value(v) && v.empty()) r.error = "option --screenshot needs a file name";
            o.screenshot = v;
        } else if (a == "--size") {
            if (value(v)) {
                const std::size_t x = v.find('x');
                int w = 0, h = 0;
                if (x == std::string::npos || !ParseNumber(v.substr(0, x), w) || !ParseNumber(v.substr(x + 1), h) ||
                    w < 64 || h < 64 || w > 8192 || h > 8192)
                    r.error = "option --size needs WIDTHxHEIGHT in pixels, 64 to 8192 each, not '" + v + "'";
                o.width = w;
                o.height = h;
            }
        } else if (a == "--frames") {
            if (value(v) && (!ParseNumber(v, o.frames) || o.frames < 0))
                r.error = "option --frames needs a whole number of frames, not '" + v + "'";
        } else if (a == "--autoplay-levels") {
            if (value(v) && (!ParseNumber(v, o.autoplayLevels) || o.autoplayLevels < 1))
                r.error = "option --autoplay-levels needs a whole number of levels above 0, not '" + v + "'";
            o.autoplay = true;
        } else if (a == "--log-level") {
            if (value(v) && v != "debug" && v != "info" && v != "warning" && v != "error")
                r.error = "option --log-level knows only 'debug', 'info', 'warning' and 'error', not '" + v + "'";
            o.logLevel = v;
        } else if (a == "--seed") {
            std::uint64_t seed = 0;
            if (value(v)) {
                if (ParseNumber(v, seed))
                    o.seed = seed;
                else
                    r.error = "option --seed needs a non-negative whole number, not '" + v + "'";
            }
        } else {
            r.error = "unknown option '" + a + "'";
        }
    }
    return r;
}

} // namespace app
