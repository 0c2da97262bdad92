/*
 * Turns the argument list into an Options plus an error text. ParseOptions walks the arguments
 * once, with a local helper that fetches an option's value and with ParseNumber and ParseUtc to
 * convert it, and stops at the first error. Only after a clean pass does DeveloperOnlyOption check
 * the finished result as a whole. Options may be partly filled when an error is set, so callers
 * must test the error first.
 */
#include "Options.h"

#include <charconv>
#include <cmath>
#include <regex>

namespace app {

namespace {
// Succeeds only when the whole text is one number that fits T. from_chars skips no leading spaces
// and stops at the first character it can't use, hence the end check: "12x" fails, although out
// already holds 12 by then.
template <typename T> bool ParseNumber(const std::string& text, T& out) {
    if (text.empty()) return false;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
    return ec == std::errc() && end == text.data() + text.size();
}
// ISO 8601 with a time: "2026-03-02T09:00:00Z"; without a designator the time is taken as UTC, with an offset it is
// converted to UTC.
bool ParseUtc(const std::string& text, platform::DateTime& out) {
    // Static, so the pattern is compiled once, on the first call. It fixes only the shape, with
    // seconds and fraction optional; a month of 13 matches here and is left to TryParse.
    static const std::regex iso(R"(\d{4}-\d{2}-\d{2}T\d{2}:\d{2}(:\d{2}(\.\d{1,7})?)?(Z|[+-]\d{2}:?\d{2})?)");
    platform::DateTime parsed;
    // The longest accepted form is 33 characters; the bound also keeps the matcher's recursion short.
    if (text.size() > 40 || !std::regex_match(text, iso) ||
        !platform::DateTime::TryParse(text, parsed, platform::DateTimeStyles::AdjustToUniversal))
        return false;
    // Labels the result as UTC without shifting it again: "09:00:00+02:00" has already become
    // 07:00, while a time without a designator stays 09:00.
    out = platform::DateTime::SpecifyKind(parsed, platform::DateTimeKind::Utc);
    return true;
}

// The options that change what a player would see of time and remote data: refused unless --dev-tools is given.
std::string DeveloperOnlyOption(const Options& o) {
    // Looks at the values, not at the arguments, so an option counts as given when it differs from
    // its default: level index 0 counts because the default is -1, and a rate of 0 counts because
    // the optional is set. An empty result means nothing is refused; otherwise the first match in
    // this order is named.
    if (o.devTools) return {};
    if (o.utc) return "--utc";
    if (o.utcRate) return "--utc-rate";
    if (!o.remoteConfig.empty()) return "--remote-config";
    if (!o.liveOperations) return "--no-live-operations";
    if (o.autoplayLoseLevel >= 0) return "--autoplay-lose-level";
    return {};
}
} // namespace

const char* UsageText() {
    // The adjacent literals join into one static string, so the caller has nothing to free. The
    // text is kept by hand beside the chain in ParseOptions: an option added there needs its own
    // line here.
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
           "  --demo liveops     the live-operations client's sample scene over the shipped offers\n"
           "  --dump             headless: print the last frame's draw commands\n"
           "  --until-interactive quit at the first frame on which the board takes taps\n"
           "  --autoplay         the game plays itself: the bot on the board, the first way on in windows and menus\n"
           "  --autoplay-levels N  autoplay until N levels are won, checking the main road; exit 1 on a breach\n"
           "  --autoplay-lose-level N with --dev-tools: autoplay, the first try of level index N lost through LOSE\n"
           "  --frame-stats      window: print the frame rate, 95th percentile and slowest frame at the end\n"
           "  --deeplink=URL     open the game through a link\n"
           "  --campaign=NAME    the install campaign the SDK reports at start (none: an organic install)\n"
           "  --utc TIME         with --dev-tools: the UTC clock starts at TIME (ISO 8601, e.g. 2026-03-02T09:00:00Z)\n"
           "  --utc-rate R       with --dev-tools: the UTC clock advances R seconds per second of frame time\n"
           "  --remote-config FILE with --dev-tools: the SDK's remote records come from FILE\n"
           "  --no-live-operations with --dev-tools: the live-operations client is not started (no offers, no shop)\n"
           "  --help             show this text\n";
}

ParseResult ParseOptions(const std::vector<std::string>& args) {
    ParseResult r;
    Options& o = r.options;
    // Stops at the first error, so the message names the leftmost problem.
    for (std::size_t i = 0; i < args.size() && r.error.empty(); ++i) {
        const std::string& a = args[i];
        // Takes the next argument as the value and moves i past it, so the loop doesn't read it as
        // an option. The value isn't inspected: "--data-dir --headless" makes "--headless" the
        // folder. With no argument left it sets the error and leaves out untouched.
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
        else if (a == "--no-live-operations")
            o.liveOperations = false;
        else if (a.rfind("--deeplink=", 0) == 0)
            o.deeplink = a.substr(std::string("--deeplink=").size());
        else if (a.rfind("--campaign=", 0) == 0) {
            // rfind with position 0 is a starts-with test. The optional tells an absent option
            // from an empty name, and the empty name is an error.
            o.campaign = a.substr(std::string("--campaign=").size());
            if (o.campaign->empty())
                r.error = "option --campaign= needs a campaign name (leave it out for an organic install)";
        } else if (a == "--demo") {
            // The && matters in this and the following branches: the checks on v run only when a
            // value was fetched, so "needs a value" is not replaced by a second message.
            if (value(v) && v != "ui" && v != "levels" && v != "board" && v != "liveops")
                r.error = "option --demo knows only 'ui', 'levels', 'board' and 'liveops', not '" + v + "'";
            o.demo = v;
        } else if (a == "--data-dir") {
            // Catches an explicitly empty argument, which the helper accepts as a value.
            if (value(v) && v.empty()) r.error = "option --data-dir needs a folder";
            o.dataDir = v;
        } else if (a == "--screenshot") {
            if (value(v) && v.empty()) r.error = "option --screenshot needs a file name";
            o.screenshot = v;
        } else if (a == "--size") {
            if (value(v)) {
                // Splits at the first lower-case x: "540x960" gives 540 and 960, while "540x960x2"
                // fails because "960x2" is not a whole number.
                const std::size_t x = v.find('x');
                int w = 0, h = 0;
                if (x == std::string::npos || !ParseNumber(v.substr(0, x), w) || !ParseNumber(v.substr(x + 1), h) ||
                    w < 64 || h < 64 || w > 8192 || h > 8192)
                    r.error = "option --size needs WIDTHxHEIGHT in pixels, 64 to 8192 each, not '" + v + "'";
                o.width = w;
                o.height = h;
            }
        } else if (a == "--frames") {
            // 0 is accepted and is distinct from the default -1, which means no limit and cannot
            // be asked for here.
            if (value(v) && (!ParseNumber(v, o.frames) || o.frames < 0))
                r.error = "option --frames needs a whole number of frames, not '" + v + "'";
        } else if (a == "--autoplay-levels") {
            if (value(v) && (!ParseNumber(v, o.autoplayLevels) || o.autoplayLevels < 1))
                r.error = "option --autoplay-levels needs a whole number of levels above 0, not '" + v + "'";
            // A level target implies autoplay, so --autoplay need not be given as well.
            o.autoplay = true;
        } else if (a == "--autoplay-lose-level") {
            if (value(v) && (!ParseNumber(v, o.autoplayLoseLevel) || o.autoplayLoseLevel < 0))
                r.error = "option --autoplay-lose-level needs a level index, a whole number from 0, not '" + v + "'";
            o.autoplay = true;
        } else if (a == "--log-level") {
            if (value(v) && v != "debug" && v != "info" && v != "warning" && v != "error")
                r.error = "option --log-level knows only 'debug', 'info', 'warning' and 'error', not '" + v + "'";
            o.logLevel = v;
        } else if (a == "--seed") {
            std::uint64_t seed = 0;
            if (value(v)) {
                // With an unsigned type from_chars refuses a minus sign, so "-1" is an error and
                // does not wrap to a huge seed.
                if (ParseNumber(v, seed))
                    o.seed = seed;
                else
                    r.error = "option --seed needs a non-negative whole number, not '" + v + "'";
            }
        } else if (a == "--utc") {
            platform::DateTime utc;
            if (value(v)) {
                // Parsed into a local first, so o.utc is set only by a valid time.
                if (ParseUtc(v, utc))
                    o.utc = utc;
                else
                    r.error = "option --utc needs a UTC time in ISO 8601, like 2026-03-02T09:00:00Z, not '" + v + "'";
            }
        } else if (a == "--utc-rate") {
            // from_chars of a double: no locale, no leading '+'.
            double rate = 0;
            if (value(v)) {
                // from_chars also reads "inf" and "nan" as numbers, so a successful parse alone is
                // not enough. Both limits are included; at 0 the clock stands still.
                if (ParseNumber(v, rate) && std::isfinite(rate) && rate >= 0 && rate <= 1e6)
                    o.utcRate = rate;
                else
                    r.error = "option --utc-rate needs a number of seconds per second, 0 to 1000000, not '" + v + "'";
            }
        } else if (a == "--remote-config") {
            if (value(v) && v.empty()) r.error = "option --remote-config needs a file name";
            o.remoteConfig = v;
        } else {
            // Stray words without dashes end up here too; there are no positional arguments.
            r.error = "unknown option '" + a + "'";
        }
    }
    // Runs after the loop so that --dev-tools may stand anywhere: "--utc-rate 2 --dev-tools" is
    // valid. An earlier error is kept and this check skipped.
    if (r.error.empty())
        if (const std::string option = DeveloperOnlyOption(o); !option.empty())
            r.error = "option " + option + " is accepted only with --dev-tools";
    return r;
}

} // namespace app
