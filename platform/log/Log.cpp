#include "platform/log/Log.h"

#include "platform/core/Exceptions.h"
#include "platform/log/LogCapture.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <regex>
#include <vector>

namespace platform {

namespace {
struct LogState {
    Log::Sink sink;
    LogLevel minimum = LogLevel::Info;
    std::vector<LogCapture*> captures;
};
LogState& state() {
    static LogState s;
    return s;
}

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
    if (run.size() >= 32 && hex == run.size() && digit > 0) return true;
    return run.size() >= 40 && upper > 0 && lower > 0 && digit > 0;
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
        std::string_view run(text.data() + i, j - i);
        // Keep a leading path or url part readable: only whole runs are judged.
        out += IsOpaque(run) ? std::string("[redacted]") : std::string(run);
        i = j;
    }
    return out;
}

const std::regex& EmailPattern() {
    static const std::regex r(R"([A-Za-z0-9._%+-]+@[A-Za-z0-9-]+(\.[A-Za-z0-9-]+)*\.[A-Za-z]{2,})");
    return r;
}
const std::regex& CredentialPattern() {
    static const std::regex r(R"(\b(Bearer|Basic)\s+[^\s"',;]+)", std::regex::icase);
    return r;
}
const std::regex& KeyValuePattern() {
    // name, separator, optional quote, value up to a quote, space, comma, ampersand or brace; a credential scheme
    // word is left for the credential rule, which runs first.
    static const std::regex r(
        R"((\b[A-Za-z0-9_\-]*(key|token|secret|password|passwd|pwd|receipt|signature|authorization|auth|session|cookie|credential)[A-Za-z0-9_\-]*"?\s*[:=]\s*"?)(?!Bearer\b|Basic\b|\[redacted\])([^"\s,&}]+))",
        std::regex::icase);
    return r;
}
} // namespace

std::string Log::Redact(std::string_view text) {
    std::string s(text);
    s = std::regex_replace(s, EmailPattern(), "[email]");
    s = std::regex_replace(s, CredentialPattern(), "$1 [redacted]");
    s = std::regex_replace(s, KeyValuePattern(), "$1[redacted]");
    return RedactRuns(s);
}

const char* Log::LevelName(LogLevel level) {
    switch (level) {
    case LogLevel::Info:
        return "info";
    case LogLevel::Warning:
        return "warning";
    case LogLevel::Error:
        return "error";
    case LogLevel::Exception:
        return "exception";
    }
    return "info";
}

void Log::Write(LogLevel level, std::string_view text) {
    LogEntry entry{level, Redact(text)};
    auto& st = state();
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
void Log::Reset() {
    state().sink = nullptr;
    state().minimum = LogLevel::Info;
}

LogCapture::LogCapture() {
    state().captures.push_back(this);
}
LogCapture::~LogCapture() {
    auto& c = state().captures;
    c.erase(std::remove(c.begin(), c.end(), this), c.end());
}

int LogCapture::Count(std::string_view text) const {
    return static_cast<int>(std::count_if(entries_.begin(), entries_.end(),
                                          [&](const LogEntry& e) { return e.text.find(text) != std::string::npos; }));
}

int LogCapture::Count(LogLevel level, std::string_view text) const {
    return static_cast<int>(std::count_if(entries_.begin(), entries_.end(), [&](const LogEntry& e) {
        return e.level == level && e.text.find(text) != std::string::npos;
    }));
}

} // namespace platform
