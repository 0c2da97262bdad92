/*
 * Builds the avatar catalogue from a JSON asset and finds entries by id or at random.
 * LoadFromAssets parses the text into plain records, then ToSprite turns each record's strings
 * into a colour and a shape. Problems are logged and not thrown on, so the caller gets a catalogue
 * even when the file cannot be read, only an empty one. The lookups return pointers into the
 * catalogue's own list, which stay usable only while the catalogue lives and its list is
 * unchanged.
 */
#include "shell/profile/UserAvatarCatalog.h"

#include "foundation/logging/LoggerUtils.h"
#include "platform/assets/Assets.h"
#include "platform/core/Exceptions.h"
#include "platform/json/Record.h"
#include "platform/random/Random.h"
#include "platform/text/Strings.h"

namespace shell {

namespace {

using platform::ui::SpriteShape;

// ToSprite searches this table, so a shape can be named in the file only if it is listed here.
constexpr std::pair<SpriteShape, std::string_view> kSymbolNames[] = {
    {SpriteShape::Rect, "Rect"},           {SpriteShape::RoundedRect, "RoundedRect"},
    {SpriteShape::Circle, "Circle"},       {SpriteShape::Ring, "Ring"},
    {SpriteShape::Check, "Check"},         {SpriteShape::Cross, "Cross"},
    {SpriteShape::Plus, "Plus"},           {SpriteShape::Minus, "Minus"},
    {SpriteShape::Star, "Star"},           {SpriteShape::Heart, "Heart"},
    {SpriteShape::ArrowLeft, "ArrowLeft"}, {SpriteShape::ArrowRight, "ArrowRight"},
};

// The file's form of a picture: a name, an "#RRGGBB" colour and a symbol by name.
struct SpriteRecord {
    std::string name;
    std::string color;
    std::string symbol;
    // The quoted keys are the names used in the file; renaming one makes existing files stop
    // matching.
    template <class V> void Fields(V& v) {
        v("name", name);
        v("color", color);
        v("symbol", symbol);
    }
};

struct EntryRecord {
    std::string Id;
    std::string name;
    std::string color;
    std::string symbol;
    template <class V> void Fields(V& v) {
        v("Id", Id);
        v("name", name);
        v("color", color);
        v("symbol", symbol);
    }
};

struct CatalogRecord {
    SpriteRecord _fallbackSprite;
    std::vector<EntryRecord> _avatars;
    template <class V> void Fields(V& v) {
        v("_fallbackSprite", _fallbackSprite);
        v("_avatars", _avatars);
    }
};

// Fills the output step by step, so after a false result it may hold a name and a colour without a
// symbol; use it only on true. The problem text is written only on failure.
bool ToSprite(const std::string& name, const std::string& color, const std::string& symbol, UserAvatarSprite& out,
              std::string& problem) {
    out.name = name;
    if (!platform::Color::TryParseHtmlString(color.c_str(), out.background)) {
        problem = "colour \"" + color + "\" of \"" + name + "\" is not #RRGGBB";
        return false;
    }
    // Case is ignored, so "star" and "STAR" both give SpriteShape::Star. An unlisted name, an
    // empty one included, falls through to the problem text.
    for (const auto& [shape, shapeName] : kSymbolNames)
        if (platform::Strings::Equals(shapeName, symbol, platform::StringComparison::OrdinalIgnoreCase)) {
            out.symbol = shape;
            return true;
        }
    problem = "symbol \"" + symbol + "\" of \"" + name + "\" is unknown";
    return false;
}

void Report(std::string_view path, const std::string& problem) {
    Kettlevane::Essentials::LoggerUtils::LogException(platform::FormatException(std::string(path) + ": " + problem),
                                                      "UserAvatarCatalogSO");
}

} // namespace

std::shared_ptr<UserAvatarCatalogSO> UserAvatarCatalogSO::LoadFromAssets(std::string_view path) {
    auto catalog = std::make_shared<UserAvatarCatalogSO>();
    std::string error;
    auto text = platform::Assets::ReadText(path, &error);
    if (!text) {
        Report(path, error);
        return catalog;
    }
    platform::json::ReadReport report;
    auto record = platform::json::TryReadText<CatalogRecord>(*text, &report);
    if (!record) {
        Report(path, report.Summary());
        return catalog;
    }
    // A record can be returned together with problems; they are logged and what was read is still
    // used.
    if (!report.Problems.empty()) Report(path, report.Summary());
    std::string problem;
    UserAvatarSprite fallback;
    const SpriteRecord& f = record->_fallbackSprite;
    // A fallback that does not convert leaves the catalogue's default one in place.
    if (ToSprite(f.name, f.color, f.symbol, fallback, problem))
        catalog->_fallbackSprite = fallback;
    else
        Report(path, problem);
    for (const EntryRecord& e : record->_avatars) {
        UserAvatarEntry entry{e.Id, {}};
        // An entry without an id could never be chosen again after a restart: it is left out.
        if (e.Id.empty()) {
            Report(path, "an avatar without an id is left out");
        } else if (ToSprite(e.name, e.color, e.symbol, entry.Sprite, problem)) {
            catalog->_avatars.push_back(std::move(entry));
        } else {
            Report(path, problem);
        }
    }
    return catalog;
}

const UserAvatarEntry* UserAvatarCatalogSO::GetById(std::string_view id) const {
    if (id.empty()) return nullptr;
    // Loading does not filter duplicates, so of two ids that differ only in case, the earlier
    // entry is found.
    for (const UserAvatarEntry& entry : _avatars)
        if (platform::Strings::Equals(entry.Id, id, platform::StringComparison::OrdinalIgnoreCase)) return &entry;
    return nullptr;
}

const UserAvatarEntry* UserAvatarCatalogSO::GetRandom() const {
    // A catalogue left empty by a failed load has nothing to pick, so callers must expect null.
    if (_avatars.empty()) return nullptr;
    return &_avatars[static_cast<size_t>(platform::Random::Range(0, static_cast<int>(_avatars.size())))];
}

} // namespace shell
