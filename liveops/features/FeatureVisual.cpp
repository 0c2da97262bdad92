/*
 * Looks up highlight texts through an index built on the first request that finds entries.
 */
#include "liveops/features/FeatureVisual.h"

#include "platform/log/Log.h"
#include "platform/text/Strings.h"

namespace liveops {
namespace {

std::string TrimBlanks(std::string_view text) {
    return std::string(platform::Strings::Trim(text, " "));
}

} // namespace

std::string FeatureVisual::GetHighlightTextByKey(const std::string& key) {
    // Returns before the index exists, so entries filled in later still count; once it is built,
    // changes to the list are not seen.
    if (highlightTexts.empty()) return {};
    if (!highlightTextByKey_) BuildHighlightTexts();
    const auto it = highlightTextByKey_->find(platform::Strings::ToLower(TrimBlanks(key)));
    return it == highlightTextByKey_->end() ? std::string() : it->second;
}

void FeatureVisual::BuildHighlightTexts() {
    highlightTextByKey_.emplace();
    for (const auto& entry : highlightTexts) {
        const auto parts = platform::Strings::Split(entry, ':');
        // A value with its own colon is skipped: "Ends: 10:30" splits into three parts.
        if (parts.size() != 2) {
            platform::Log::Warning("Invalid highlight text format: " + entry + ". Expecting only one ':' character.");
            continue;
        }
        // Keys are lowered and trimmed as in the lookup, while values keep their case.
        highlightTextByKey_->emplace(platform::Strings::ToLower(TrimBlanks(parts[0])), TrimBlanks(parts[1]));
    }
}

} // namespace liveops
