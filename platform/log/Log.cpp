/*
 * Strips secrets from a message and hands the result first to the live captures and then to a sink
 * or stderr. The three redaction passes run in a fixed order, each on the output of the one
 * before. Exceptions are flattened to text, inner errors included, and then take the same way as
 * plain messages. The sink, the minimum level and the list of captures sit in one shared state; a
 * capture enters itself there when it is built and leaves when it is destroyed.
 */
#include "platform/log/Log.h"

#include "platform/core/Exceptions.h"
#include "platform/log/LogCapture.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <vector>

namespace platform {

namespace {
struct LogState {
    Log::Sink sink;
    LogLevel minimum = LogLevel::Info;
    // Not owned. The pointers stay valid because a LogCapture registers in its constructor and
    // unregisters in its destructor.
    std::vector<LogCapture*> captures;
};
LogState& state() {
    // Built on first use, so a log call made while other globals are still being initialised finds
    // it ready.
    static LogState s;
    return s;
}

// The characters of hex, base64 and base64url. The slash lets a path arrive as one run, while a
// dot or colon ends a run, so a file extension is judged apart from the name before it.
bool IsRunChar(char c) {
    return std::isalnum(static_cast<unsigned char>(c)) || c == '+' || c == '/' || c == '=' || c == '-' || c == '_';
}

// A run is opaque when it is long hex, or long base64 mixing letters of both cases and digits (so that plain long
// words and paths survive).
bool IsOpaque(std::string_view run) {
    std::size_t hex = 0, upper = 0, lower = 0, digit = 0;
    for (char c : run) {
        auto u = static_cast<unsigned char>(c);
        if (std::isxdigit(u)) ++hex;
        if (std::isupper(u)) ++upper;
        if (std::islower(u)) ++lower;
        if (std::isdigit(u)) ++digit;
    }
    // Without the digit test, 32 letters that all lie between a and f would count as hex.
    if (run.size() >= 32 && hex == run.size() && digit > 0) return true;
    return run.size() >= 40 && upper > 0 && lower > 0 && digit > 0;
}

// A path segment is opaque when it is long hex, or when one of its hyphen- or underscore-separated words is long and
// mixes both cases and digits (names people give files and folders are made of shorter or plainer words).
bool IsOpaqueSegment(std::string_view segment) {
    if (segment.size() >= 32 && std::all_of(segment.begin(), segment.end(),
                                            [](char c) { return std::isxdigit(static_cast<unsigned char>(c)); }))
        return std::any_of(segment.begin(), segment.end(),
                           [](char c) { return std::isdigit(static_cast<unsigned char>(c)); });
    std::size_t start = 0;
    while (start < segment.size()) {
        const std::size_t end = std::min(segment.find_first_of("-_", start), segment.size());
        const std::string_view word = segment.substr(start, end - start);
        const auto has = [&](int (*test)(int)) {
            return std::any_of(word.begin(), word.end(),
                               [&](char c) { return test(static_cast<unsigned char>(c)) != 0; });
        };
        // "build-2024-Release" splits into words of 5, 4 and 7 characters and stays readable.
        if (word.size() >= 20 && has(std::isupper) && has(std::islower) && has(std::isdigit)) return true;
        start = end + 1;
    }
    return false;
}

// An absolute or home path is judged segment by segment, so that its folders and file names stay readable.
std::string RedactPath(std::string_view run) {
    std::string out;
    std::size_t start = 0;
    while (start <= run.size()) {
        const std::size_t slash = std::min(run.find('/', start), run.size());
        const std::string_view segment = run.substr(start, slash - start);
        out += IsOpaqueSegment(segment) ? std::string("[redacted]") : std::string(segment);
        // Slashes are put back outside the judged segments, so the depth of the path stays visible
        // even when a segment is replaced.
        if (slash < run.size()) out += '/';
        start = slash + 1;
    }
    return out;
}

std::string RedactRuns(const std::string& text) {
    std::string out;
    out.reserve(text.size());
    std::size_t i = 0;
    while (i < text.size()) {
        if (!IsRunChar(text[i])) {
            out += text[i++];
            continue;
        }
        std::size_t j = i;
        while (j < text.size() && IsRunChar(text[j]))
            ++j;
        // Only a run with a slash at the front and another one later is treated as a path. "a/b/c"
        // is judged whole, since base64 may contain slashes too.
        std::string_view run(text.data() + i, j - i);
        // Keep a leading path or url part readable: only whole runs are judged, or a path's segments.
        if (run.size() > 1 && run.front() == '/' && run.find('/', 1) != std::string_view::npos)
            out += RedactPath(run);
        else
            out += IsOpaque(run) ? std::string("[redacted]") : std::string(run);
        i = j;
    }
    return out;
}

bool IsLocalChar(char c) {
    return std::isalnum(static_cast<unsigned char>(c)) || c == '.' || c == '_' || c == '%' || c == '+' || c == '-';
}
bool IsDomainChar(char c) {
    return std::isalnum(static_cast<unsigned char>(c)) || c == '.' || c == '-';
}
bool IsWordChar(char c) {
    return std::isalnum(static_cast<unsigned char>(c)) || c == '_' || c == '-';
}
// Covers the ends of values in prose, JSON, query strings and cookie lists: in "token=abc&lang=en"
// the value stops at "&", which leaves "token=[redacted]&lang=en".
bool IsValueEnd(char c) {
    return std::isspace(static_cast<unsigned char>(c)) || c == '"' || c == '\'' || c == ',' || c == '&' || c == '}' ||
           c == ';';
}
std::string Lower(std::string_view s) {
    std::string out(s);
    for (char& c : out)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return out;
}
// `word` has to be given in lower case, as only `s` is lowered. The match must end at a word
// boundary: "basic" fits "Basic abc" but not "basics".
bool StartsWithWord(std::string_view s, std::string_view word) {
    return s.size() >= word.size() && Lower(s.substr(0, word.size())) == word &&
           (s.size() == word.size() || !IsWordChar(s[word.size()]));
}

// user@host.tld -> [email]. The host needs a dot and a top label of two letters or more.
std::string RedactEmails(const std::string& text) {
    std::string out;
    std::size_t copied = 0;
    for (std::size_t at = text.find('@'); at != std::string::npos; at = text.find('@', at + 1)) {
        std::size_t b = at, e = at + 1;
        // Stopping at `copied` keeps the walk to the left out of text that has already been
        // replaced.
        while (b > copied && IsLocalChar(text[b - 1]))
            --b;
        while (e < text.size() && IsDomainChar(text[e]))
            ++e;
        // Trailing dots and hyphens belong to the sentence, not to the host: "host.tld." is cut to
        // "host.tld" and the dot stays in the text.
        while (e > at + 1 && (text[e - 1] == '.' || text[e - 1] == '-'))
            --e;
        std::string_view host(text.data() + at + 1, e - at - 1);
        auto dot = host.rfind('.');
        bool tld = dot != std::string_view::npos && host.size() - dot - 1 >= 2 &&
                   std::all_of(host.begin() + static_cast<std::ptrdiff_t>(dot) + 1, host.end(),
                               [](char c) { return std::isalpha(static_cast<unsigned char>(c)); });
        // A rejected match copies nothing. `copied` stays where it is, so the text goes out with
        // the next accepted match or with the final append.
        if (b == at || !tld) continue;
        out.append(text, copied, b - copied);
        out += "[email]";
        copied = e;
        // The loop searches from `at + 1`, so the next search starts at `e`, just behind the
        // address.
        at = e - 1;
    }
    out.append(text, copied, std::string::npos);
    return out;
}

// Entries must be in lower case, because they are searched for in a lowered word.
constexpr std::string_view kSecretNames[] = {"key",     "token",     "secret", "password", "passwd", "pwd",
                                             "receipt", "signature", "auth",   "session",  "cookie", "credential"};

// A name counts when it contains an entry anywhere: "authorization" matches through "auth",
// "api_key" through "key".
bool IsSecretName(std::string_view word) {
    std::string lower = Lower(word);
    for (auto name : kSecretNames)
        if (lower.find(name) != std::string::npos) return true;
    return false;
}

// Replaces the value run that starts at `i`, unless it is a credential scheme word or already redacted.
std::size_t RedactValueAt(const std::string& text, std::size_t i, std::string& out) {
    // Returning `i` unchanged tells the caller that nothing was consumed and nothing was written
    // to `out`.
    std::string_view rest(text.data() + i, text.size() - i);
    // A scheme word is left for the main loop, which then redacts the credential behind it:
    // "Authorization: Bearer abc" becomes "Authorization: Bearer [redacted]". Replacing the scheme
    // word here would leave the credential itself in the text.
    if (StartsWithWord(rest, "bearer") || StartsWithWord(rest, "basic") || rest.starts_with("[redacted]")) return i;
    std::size_t e = i;
    while (e < text.size() && !IsValueEnd(text[e]))
        ++e;
    if (e == i) return i;
    out += "[redacted]";
    return e;
}

// name=value, name: value, "name": "value" and "Bearer x" / "Basic x" credentials.
std::string RedactNamedValues(const std::string& text) {
    std::string out;
    std::size_t i = 0;
    while (i < text.size()) {
        if (!IsWordChar(text[i]) || (i > 0 && IsWordChar(text[i - 1]))) {
            out += text[i++];
            continue;
        }
        std::size_t e = i;
        while (e < text.size() && IsWordChar(text[e]))
            ++e;
        std::string_view word(text.data() + i, e - i);
        // The name itself is kept; only what follows it can be replaced.
        out.append(word);
        std::string lower = Lower(word);
        if (lower == "bearer" || lower == "basic") {
            std::size_t v = e;
            while (v < text.size() && text[v] == ' ')
                ++v;
            if (v > e && v < text.size()) {
                out.append(text, e, v - e);
                i = RedactValueAt(text, v, out);
                // Nothing was replaced, so the scan resumes right after the scheme word. The
                // spaces just appended are taken off again, as the main loop will copy them a
                // second time.
                if (i == v) i = e, out.resize(out.size() - (v - e));
                continue;
            }
        } else if (IsSecretName(word)) {
            std::size_t v = e;
            // This is the closing quote of a JSON name. The value's opening quote is skipped and
            // copied further down, and its closing quote ends the value, so the result is still
            // quoted: "token": "[redacted]".
            if (v < text.size() && text[v] == '"') ++v;
            while (v < text.size() && text[v] == ' ')
                ++v;
            // Without "=" or ":" the word is ordinary prose, so "token expired" passes unchanged.
            if (v < text.size() && (text[v] == '=' || text[v] == ':')) {
                ++v;
                while (v < text.size() && text[v] == ' ')
                    ++v;
                if (v < text.size() && text[v] == '"') ++v;
                out.append(text, e, v - e);
                i = RedactValueAt(text, v, out);
                continue;
            }
        }
        i = e;
    }
    return out;
}
} // namespace

// The order matters. "@" ends a run, so a long opaque name before it would be replaced on its own
// if runs went first, and the address would no longer be recognised. "=" is a run character, so
// "token=" and a long value could vanish together as one run; the named pass keeps the name and
// leaves only the short marker behind.
std::string Log::Redact(std::string_view text) {
    std::string s = RedactEmails(std::string(text));
    s = RedactNamedValues(s);
    return RedactRuns(s);
}

const char* Log::LevelName(LogLevel level) {
    switch (level) {
    case LogLevel::Debug:
        return "debug";
    case LogLevel::Info:
        return "info";
    case LogLevel::Warning:
        return "warning";
    case LogLevel::Error:
        return "error";
    case LogLevel::Exception:
        return "exception";
    }
    // Reached only by a value outside the enumeration, such as one cast from an integer.
    return "info";
}

void Log::Write(LogLevel level, std::string_view text) {
    auto& st = state();
    // Skips the cost of redaction when nobody would see the entry. A live capture turns this
    // shortcut off, since it records levels below the minimum too.
    if (level < st.minimum && st.captures.empty()) return;
    LogEntry entry{level, Redact(text)};
    for (LogCapture* c : st.captures)
        c->Record(entry);
    if (level < st.minimum) return;
    if (st.sink) {
        st.sink(entry);
        return;
    }
    std::fprintf(stderr, "[%s] %s\n", LevelName(level), entry.text.c_str());
}

namespace {
void Describe(const std::exception& e, std::string& out) {
    out += ExceptionTypeName(e);
    out += ": ";
    out += e.what();
    // The inner error is held as an exception pointer, so it has to be rethrown to read its type
    // and message. The recursion follows the whole chain, outermost error first, with one " ---> "
    // line for each inner error.
    if (auto* own = dynamic_cast<const platform::Exception*>(&e); own && own->InnerException()) {
        try {
            std::rethrow_exception(own->InnerException());
        } catch (const std::exception& inner) {
            out += "\n ---> ";
            Describe(inner, out);
        } catch (...) {
            out += "\n ---> unknown error";
        }
    }
}
} // namespace

void Log::Exception(const std::exception& e, std::string_view context) {
    std::string text;
    if (!context.empty()) {
        text += context;
        text += ": ";
    }
    Describe(e, text);
    Write(LogLevel::Exception, text);
}

void Log::Exception(std::exception_ptr e, std::string_view context) {
    // Rethrowing a null pointer is undefined, so a null one logs nothing.
    if (!e) return;
    try {
        std::rethrow_exception(e);
    } catch (const std::exception& ex) {
        Exception(ex, context);
    } catch (...) {
        Write(LogLevel::Exception, std::string(context) + (context.empty() ? "" : ": ") + "unknown error");
    }
}

void Log::SetSink(Sink sink) {
    state().sink = std::move(sink);
}
void Log::SetMinimumLevel(LogLevel level) {
    state().minimum = level;
}
LogLevel Log::MinimumLevel() {
    return state().minimum;
}
// Captures are left registered; only the sink and the minimum level go back to their defaults.
void Log::Reset() {
    state().sink = nullptr;
    state().minimum = LogLevel::Info;
}

LogCapture::LogCapture() {
    state().captures.push_back(this);
}
LogCapture::~LogCapture() {
    // Removal is by address rather than from the end, so captures may be destroyed in any order.
    // An entry left behind would make Write call a dead object.
    auto& c = state().captures;
    c.erase(std::remove(c.begin(), c.end(), this), c.end());
}

int LogCapture::Count(std::string_view text) const {
    return static_cast<int>(std::count_if(entries_.begin(), entries_.end(),
                                          [&](const LogEntry& e) { return e.text.find(text) != std::string::npos; }));
}

// An empty `text` is found in every string, so leaving it out counts all entries at the level.
int LogCapture::Count(LogLevel level, std::string_view text) const {
    return static_cast<int>(std::count_if(entries_.begin(), entries_.end(), [&](const LogEntry& e) {
        return e.level == level && e.text.find(text) != std::string::npos;
    }));
}

} // namespace platform
