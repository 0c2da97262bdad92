// Pictures of the offers' interface by id (item pictures, popup pictures, badge icons), with a "default" entry.
// A picture is named by its asset path; the interface loads it.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace liveops {

struct SpriteEntry {
    std::string sprite;
    std::string id;
    template <class V> void Fields(V& v) {
        v("sprite", sprite);
        v("id", id);
    }
};

struct SpriteDictionarySO {
    static constexpr const char* TAG = "DADORIRORA_SPRITES";
    std::string name;
    std::vector<SpriteEntry> spriteEntries;
    template <class V> void Fields(V& v) {
        v("name", name);
        v("spriteEntries", spriteEntries);
    }

    // The entry's picture (id compared ignoring case), else the "default" entry's (exact id), else nothing.
    std::optional<std::string> GetSpriteById(const std::string& id) const;
    std::optional<std::string> GetDefaultSprite(const std::string& id) const;
};

// The offers interface configuration: the three picture dictionaries.
struct UIOffersConfigSO {
    static constexpr const char* TAG = "DADORIRORA_UI_OFFERS_CONFIG";
    std::shared_ptr<SpriteDictionarySO> items, popups, badges;

    static constexpr const char* AssetPath = "liveops/UIOffersConfig.json";

    // The shared instance, read from the asset on first use. Without a readable asset it is an empty one (reported
    // once): every lookup then reports the missing dictionary instead of failing.
    static std::shared_ptr<UIOffersConfigSO> Load();
    static void SetInstance(std::shared_ptr<UIOffersConfigSO> config) { instance_ = std::move(config); }
    static void Reset() { instance_.reset(); }

    std::optional<std::string> GetBadgeIconById(const std::string& id) const;
    std::optional<std::string> GetPopupImageById(const std::string& id) const;
    std::optional<std::string> GetItemImageById(const std::string& id) const;

private:
    static inline std::shared_ptr<UIOffersConfigSO> instance_;
};

} // namespace liveops
