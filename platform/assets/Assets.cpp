/*
 * Resolves relative asset paths under a root folder and reads the files, with one process-wide
 * State behind the static methods. The root is worked out on first use and then kept. ReadJson
 * goes through ReadText, and ReadText and List go through FullPath, where IsValidPath decides what
 * may be opened. Only successful reads enter the cache, so a file that was missing is looked for
 * again on the next call.
 */
#include "platform/assets/Assets.h"

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>

namespace platform {

namespace {
namespace fs = std::filesystem;

struct State {
    std::string root;
    bool resolved = false;
    // Keyed by relative path; std::less<> lets a string_view be looked up without building a
    // string.
    std::map<std::string, std::string, std::less<>> cache;
};

State& S() {
    static State state;
    return state;
}

std::string DefaultRoot() {
    // A variable that is set but empty counts as not set.
    if (const char* env = std::getenv("TESSALOOP_ASSETS"); env && *env) return env;
#ifdef TESSALOOP_SOURCE_DIR
    return std::string(TESSALOOP_SOURCE_DIR) + "/assets";
#else
    return "assets";
#endif
}
} // namespace

const std::string& Assets::Root() {
    if (!S().resolved) {
        S().root = DefaultRoot();
        S().resolved = true;
    }
    return S().root;
}

void Assets::SetRoot(std::string root) {
    S().root = std::move(root);
    S().resolved = true;
    // The keys do not include the root, so texts of the old root would otherwise answer for the
    // new one.
    S().cache.clear();
}

void Assets::Reset() {
    // Clears the resolved flag too, so the next Root() reads the environment again.
    S() = State{};
}

bool Assets::IsValidPath(std::string_view path) {
    if (path.empty() || path.front() == '/' || path.find('\\') != std::string_view::npos ||
        path.find('\0') != std::string_view::npos)
        return false;
    size_t start = 0;
    // The <= lets a trailing slash be seen: for "levels/" start reaches 7, the size, and the empty
    // last part is refused. For "a" start becomes 2 and the loop ends.
    while (start <= path.size()) {
        size_t end = path.find('/', start);
        if (end == std::string_view::npos) end = path.size();
        std::string_view part = path.substr(start, end - start);
        if (part.empty() || part == "." || part == "..") return false;
        start = end + 1;
    }
    return true;
}

std::optional<std::string> Assets::FullPath(std::string_view path) {
    if (!IsValidPath(path)) return std::nullopt;
    return Root() + "/" + std::string(path);
}

bool Assets::Exists(std::string_view path) {
    auto full = FullPath(path);
    std::error_code ec;
    // With an error code the check answers false for a missing file instead of throwing.
    return full && fs::is_regular_file(*full, ec);
}

std::optional<std::string> Assets::ReadText(std::string_view path, std::string* error) {
    // Looked up before the path check, which is sound because a path is cached only after passing
    // it.
    if (auto it = S().cache.find(path); it != S().cache.end()) return it->second;
    auto full = FullPath(path);
    if (!full) {
        if (error) *error = "asset path refused: \"" + std::string(path) + "\"";
        return std::nullopt;
    }
    std::ifstream in(*full, std::ios::binary);
    if (!in) {
        if (error) *error = "asset not found: " + std::string(path);
        return std::nullopt;
    }
    std::ostringstream text;
    // An empty file sets the fail flag on text, not on in, so it yields an empty string rather
    // than an error.
    text << in.rdbuf();
    if (in.bad()) {
        if (error) *error = "asset unreadable: " + std::string(path);
        return std::nullopt;
    }
    return S().cache.emplace(std::string(path), text.str()).first->second;
}

std::optional<json::Json> Assets::ReadJson(std::string_view path, std::string* error) {
    auto text = ReadText(path, error);
    if (!text) return std::nullopt;
    std::string parseError;
    auto doc = json::TryParse(*text, &parseError);
    // Only parse errors get the path put in front; ReadText's messages already name it.
    if (!doc && error) *error = std::string(path) + ": " + parseError;
    return doc;
}

std::vector<std::string> Assets::List(std::string_view folder, std::string_view extension) {
    std::vector<std::string> out;
    auto full = FullPath(folder);
    std::error_code ec;
    if (!full || !fs::is_directory(*full, ec)) return out;
    for (const auto& entry : fs::directory_iterator(*full, ec)) {
        if (!entry.is_regular_file(ec)) continue;
        std::string name = entry.path().filename().string();
        // The length test comes first because the subtraction below is unsigned and would wrap for
        // a name shorter than the extension.
        if (!extension.empty() && (name.size() < extension.size() ||
                                   name.compare(name.size() - extension.size(), extension.size(), extension) != 0))
            continue;
        out.push_back(std::string(folder) + "/" + name);
    }
    // Directory order is unspecified. The sort is by character, so "level10" comes before
    // "level2".
    std::sort(out.begin(), out.end());
    return out;
}

} // namespace platform
