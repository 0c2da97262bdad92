/*
 * Finds the picture path for an id in one of three dictionaries loaded from a single JSON asset. A
 * lookup by kind goes through FromDictionary to GetSpriteById, which falls back to
 * GetDefaultSprite; a miss is logged and returned as nothing, never thrown. Load fills the shared
 * configuration once, and later calls return the same object until Reset or SetInstance changes
 * it.
 */
#include "liveops/utilities/SpriteDictionarySO.h"

#include "platform/assets/Assets.h"
#include "platform/json/Record.h"
#include "platform/log/Log.h"
#include "platform/text/Strings.h"

namespace liveops {
namespace {

std::optional<std::string> FromDictionary(const std::shared_ptr<SpriteDictionarySO>& dictionary, const std::string& id,
                                          const char* what) {
    // A dictionary absent from the asset is null and reported here; one that is present but has no
    // entries is reported by GetSpriteById.
    if (!dictionary) {
        platform::Log::Error(std::string("[") + UIOffersConfigSO::TAG + "] No dictionary asset was found for " + what +
                             ". Please add it to the offers configuration asset.");
        return std::nullopt;
    }
    return dictionary->GetSpriteById(id);
}

} // namespace

std::optional<std::string> SpriteDictionarySO::GetSpriteById(const std::string& id) const {
    if (spriteEntries.empty()) {
        platform::Log::Error(std::string("[") + TAG + "] No images found in the dictionary " + name +
                             ". Please add some images.");
        return std::nullopt;
    }
    for (const auto& entry : spriteEntries) {
        if (!platform::Strings::Equals(entry.id, id, platform::StringComparison::OrdinalIgnoreCase)) continue;
        if (!entry.sprite.empty()) return entry.sprite;
        platform::Log::Info("Img id: " + id + " found in dictionary but the sprite is null. Using default sprite.");
        // The first entry with the id decides: if its picture is empty, a later entry with the
        // same id is not tried and the default is used.
        break;
    }
    return GetDefaultSprite(id);
}

std::optional<std::string> SpriteDictionarySO::GetDefaultSprite(const std::string& id) const {
    platform::Log::Info(id.empty() ? "The id: " + id + " is empty. Using default sprite."
                                   : "Img id: " + id + " not found in the dictionary. Using default sprite.");
    // Unlike the search by id, this passes over a "default" entry without a picture and goes on to
    // the next one.
    for (const auto& entry : spriteEntries)
        if (entry.id == "default" && !entry.sprite.empty()) return entry.sprite;
    platform::Log::Info("Img id: " + id + " not found in the dictionary. Default sprite not found.");
    return std::nullopt;
}

namespace {

// The asset's form: the three dictionaries, each optional.
struct UIOffersConfigAsset {
    std::optional<SpriteDictionarySO> items, popups, badges;
    template <class V> void Fields(V& v) {
        v("items", items);
        v("popups", popups);
        v("badges", badges);
    }
};

std::shared_ptr<SpriteDictionarySO> Shared(const std::optional<SpriteDictionarySO>& dictionary) {
    return dictionary ? std::make_shared<SpriteDictionarySO>(*dictionary) : nullptr;
}

} // namespace

std::shared_ptr<UIOffersConfigSO> UIOffersConfigSO::Load() {
    if (instance_) return instance_;
    // Set before the asset is read, so after a failed read later calls return this empty
    // configuration without reading or warning again.
    instance_ = std::make_shared<UIOffersConfigSO>();
    std::string error;
    const auto text = platform::Assets::ReadText(AssetPath, &error);
    platform::json::ReadReport report;
    const auto asset = text ? platform::json::TryReadText<UIOffersConfigAsset>(*text, &report) : std::nullopt;
    if (!asset) {
        platform::Log::Warning(std::string("[") + TAG + "] " + AssetPath + " cannot be read (" +
                               (text ? report.Summary() : error) + "); the offers interface has no pictures");
        return instance_;
    }
    // Problems inside a readable asset are only logged; the dictionaries that were read are still
    // used.
    for (const auto& problem : report.Problems)
        platform::Log::Warning(std::string("[") + TAG + "] " + AssetPath + ": " + problem);
    instance_->items = Shared(asset->items);
    instance_->popups = Shared(asset->popups);
    instance_->badges = Shared(asset->badges);
    return instance_;
}

std::optional<std::string> UIOffersConfigSO::GetBadgeIconById(const std::string& id) const {
    return FromDictionary(badges, id, "badge icons");
}

std::optional<std::string> UIOffersConfigSO::GetPopupImageById(const std::string& id) const {
    return FromDictionary(popups, id, "popup images");
}

std::optional<std::string> UIOffersConfigSO::GetItemImageById(const std::string& id) const {
    return FromDictionary(items, id, "item images");
}

} // namespace liveops
