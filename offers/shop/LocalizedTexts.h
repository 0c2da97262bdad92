// Texts that come from the live-operations configuration as localisation keys: one text, or a title spread over
// several text components (one per line of the designed layout) by words, by balanced length or at "|" marks. Both
// translate again when the player changes language.
#pragma once

#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/Handle.h"
#include "platform/ui/Text.h"

#include <string>
#include <utility>
#include <vector>

namespace offers {

class LocalizedTextLabel : public platform::Component {
public:
    std::string localizationKey;
    std::string fallbackText;
    platform::Handle<platform::ui::Text> _text;

    void SetLocalizationKey(const std::string& key, const std::string& fallback);
    void RefreshText();

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    platform::EventToken languageToken_ = 0;
};

class MultiLineLocalizedText : public platform::Component {
public:
    enum class DistributionStrategy { WordBased = 0, Balanced = 1, Manual = 2 };

    std::vector<platform::Handle<platform::ui::Text>> textComponents;
    DistributionStrategy strategy = DistributionStrategy::WordBased;
    std::string fallbackLocalizationKey;

    void SetText(const std::string& text);
    void RefreshText();
    std::string ResolveTextWithFallbacks() const;
    static std::pair<bool, std::string> TryGetTranslation(const std::string& key);

    static std::vector<std::string> DistributeText(const std::string& fullText, int lineCount,
                                                   DistributionStrategy strategy);
    static std::vector<std::string> DistributeWordBased(const std::string& fullText, int lineCount);
    static std::vector<std::string> DistributeBalanced(const std::string& fullText, int lineCount);
    static std::vector<std::string> DistributeManual(const std::string& fullText, int lineCount);

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    std::string primaryText_;
    platform::EventToken languageToken_ = 0;
};

} // namespace offers
