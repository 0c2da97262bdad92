// Display data of a feature as the offers document gives it: badge, picture, title, countdowns and highlight texts
// ("key: value" entries the offer windows look up by key).
#pragma once

#include <map>
#include <optional>
#include <string>
#include <vector>

namespace liveops {

struct FeatureVisual {
    bool showCountdown = false;
    std::string badgeIcon;
    bool displayMenuBadge = false;
    std::string offerImage;
    std::string title;
    bool showBadgeCountdown = false;
    std::vector<std::string> highlightTexts;

    // The value of the entry whose key matches (ignoring case and surrounding blanks), or the empty text. When two
    // entries share a key the first one wins.
    std::string GetHighlightTextByKey(const std::string& key);

private:
    void BuildHighlightTexts();

    std::optional<std::map<std::string, std::string>> highlightTextByKey_;
};

} // namespace liveops
