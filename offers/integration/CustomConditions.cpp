/*
 * Adds the game's own operators and decorators to the live-operations client, driven by operator
 * parameters and feature tags. The operator factory maps a key to a priority or minimum-level
 * operator, whose parameters are checked when they are cast. The decorators read tags or visual
 * texts and write the parsed results to a feature's blackboard under DecoratorKeys, leaving it
 * untouched when there is nothing valid to write. Tag parsing goes through TLTagUtils, so its
 * matching rules hold for all decorators here.
 */
#include "offers/integration/CustomConditions.h"

#include "liveops/features/FeatureSet.h"
#include "persistence/settings/Progression.h"
#include "platform/text/Format.h"

#include <algorithm>
#include <cctype>

namespace offers {

namespace {

std::string Lower(std::string text) {
    // The unsigned char parameter matters: tolower is undefined for the negative values a plain
    // char can have outside ASCII.
    std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return std::tolower(c); });
    return text;
}

std::string Trim(const std::string& text) {
    const auto first = text.find_first_not_of(" \t\r\n");
    if (first == std::string::npos) return {};
    // For "  12 " the first and last kept positions are 2 and 3, so the length is 3 - 2 + 1 = 2.
    // Text of only white space has already returned empty.
    return text.substr(first, text.find_last_not_of(" \t\r\n") - first + 1);
}

bool StartsWithIgnoringCase(const std::string& text, const std::string& prefix) {
    return text.size() >= prefix.size() && Lower(text.substr(0, prefix.size())) == Lower(prefix);
}

} // namespace

// The one integer parameter of an operator; none (the operator invalid, with the reason) for another count.
static std::optional<int> SingleInt(const liveops::BaseOperator::Values& values, const std::string& key, bool& valid,
                                    std::string& error) {
    // Only the count decides validity here. A single parameter that is null or not a 32-bit
    // integer is read as 0 and no error is set.
    if (values.size() == 1)
        return values[0] && std::holds_alternative<std::int32_t>(*values[0]) ? std::get<std::int32_t>(*values[0]) : 0;
    valid = false;
    error = "Operator " + key + " requires exactly 1 parameter.";
    return std::nullopt;
}

void PriorityOperator::CastFields(const Values& values) {
    auto value = SingleInt(values, Key(), _isValid, _errorMessage);
    // The helper has already recorded the error, and priority_ keeps its earlier value.
    if (!value) return;
    priority_ = *value;
    _isValid = true;
}

void MinLevelOperator::CastFields(const Values& values) {
    auto value = SingleInt(values, Key(), _isValid, _errorMessage);
    if (!value) return;
    minLevel_ = *value;
    // Zero is allowed. A negative level is stored but marks the operator invalid.
    _isValid = minLevel_ >= 0;
    if (!_isValid) _errorMessage = "Operator " + Key() + " requires a non-negative level value.";
}

bool MinLevelOperator::Evaluate(liveops::IBlackboard*) {
    // The level is loaded on each evaluation, so the answer follows the player's progress. With a
    // minimum of 5, level 5 passes and level 4 fails with a message.
    const int level = persistence::Progression::Load()->CurrentLevel;
    if (level >= minLevel_) return true;
    _errorMessage = platform::Format("Player level {0} is below minimum required level {1}.", level, minLevel_);
    return false;
}

CustomOperatorFactory::CustomOperatorFactory() {
    Register(&CustomOperatorFactory::CreateCustomOperator);
}

std::shared_ptr<liveops::IOperator> CustomOperatorFactory::CreateCustomOperator(const std::string& key) {
    if (key.empty()) return nullptr;
    // Lowercasing makes "MinLevel" and "minlevel" the same key. An unknown or empty key gives null
    // instead of an operator.
    const std::string name = Lower(key);
    if (name == "priority") return std::make_shared<PriorityOperator>();
    if (name == "minlevel") return std::make_shared<MinLevelOperator>();
    return nullptr;
}

std::optional<DiscountTagData> DiscountTagExtractor::Extract(const std::vector<std::string>& tags) {
    if (tags.empty()) return std::nullopt;
    DiscountTagData data;
    data.AnchorPriceSuffix = TLTagUtils::ExtractTagValue(&tags, "anchor_price");
    // Accepts the bare tag as well as one with a colon, whatever the value after it.
    data.ShowDiscountBadge = TLTagUtils::HasTag(&tags, "show_discount_badge") ||
                             TLTagUtils::ExtractTagValue(&tags, "show_discount_badge").has_value();
    data.BadgeOverrideTextKey = TLTagUtils::ExtractTagValue(&tags, "badge_override_text");
    data.AnchorTextPrefixKey = TLTagUtils::ExtractTagValue(&tags, "anchor_text_key");
    // The bare tag selects the default "was". A tag with a colon but no value yields an empty key,
    // which counts as given and is not replaced.
    if (!data.AnchorTextPrefixKey && TLTagUtils::HasTag(&tags, "anchor_text_key")) data.AnchorTextPrefixKey = "was";
    const bool hasAnchor = data.AnchorPriceSuffix && !data.AnchorPriceSuffix->empty();
    // The text keys only dress up a discount: without a badge or a non-empty anchor price they
    // produce no data.
    if (!data.ShowDiscountBadge && !hasAnchor) return std::nullopt;
    return data;
}

void DiscountDecorator::Apply(liveops::IFeature& feature) {
    auto tags = TLTagUtils::TryGetTags(&feature);
    if (!tags) return;
    if (auto data = DiscountTagExtractor::Extract(*tags)) feature.Blackboard()->Set(DecoratorKeys::DiscountTags, *data);
}

namespace {
// The whole text has to be a number above zero: "25" gives 25, while "25%" stops after 2 of 3
// characters and gives none, as do "0" and "-5". Text that is no number or is too large makes stoi
// throw, which also ends as none.
std::optional<int> PositiveNumber(const std::optional<std::string>& text) {
    if (!text || text->empty()) return std::nullopt;
    try {
        std::size_t used = 0;
        const int value = std::stoi(*text, &used);
        if (used == text->size() && value > 0) return value;
    } catch (const std::exception&) {}
    return std::nullopt;
}
// Each feature of a feature set that has tags, with its tags; nothing for a single feature.
template <typename F> void ForEachTaggedFeatureOfSet(liveops::IFeature& feature, F&& action) {
    auto* set = dynamic_cast<liveops::IFeatureSet*>(&feature);
    if (!set) return;
    for (const auto& sub : set->Features())
        if (auto tags = sub ? TLTagUtils::TryGetTags(sub.get()) : std::nullopt) action(*sub, *tags);
}
} // namespace

void PromoBadgeDecorator::Apply(liveops::IFeature& feature) {
    // The feature's own badge comes from its visual's text, those of a set's members from their
    // tags. Trimming is needed because PositiveNumber rejects trailing spaces.
    if (const auto& visual = feature.visual())
        if (auto badge = PositiveNumber(Trim(visual->GetHighlightTextByKey("PromoBadge"))))
            feature.Blackboard()->Set(DecoratorKeys::PromoBadge, *badge);
    ForEachTaggedFeatureOfSet(feature, [](liveops::IFeature& sub, const std::vector<std::string>& tags) {
        if (auto badge = PositiveNumber(TLTagUtils::ExtractTagValue(&tags, "PromoBadge")))
            sub.Blackboard()->Set(DecoratorKeys::PromoBadge, *badge);
    });
}

void BannerDecorator::Apply(liveops::IFeature& feature) {
    ForEachTaggedFeatureOfSet(feature, [](liveops::IFeature& sub, const std::vector<std::string>& tags) {
        if (auto text = TLTagUtils::ExtractTagValue(&tags, "Banner"); text && !text->empty())
            sub.Blackboard()->Set(DecoratorKeys::BannerText, *text);
        if (auto color = TLTagUtils::ExtractTagValue(&tags, "BannerColor")) {
            // The colour is trimmed and lowercased so that spellings such as " Red" and "red" are
            // stored alike; the banner text above is kept as written.
            const std::string value = Lower(Trim(*color));
            if (!value.empty()) sub.Blackboard()->Set(DecoratorKeys::BannerColor, value);
        }
    });
}

CustomDecoratorFactory::CustomDecoratorFactory() {
    // The three decorators write separate keys and none reads what another wrote.
    AddCommon(&DiscountDecorator::Apply);
    AddCommon(&PromoBadgeDecorator::Apply);
    AddCommon(&BannerDecorator::Apply);
}

std::optional<std::vector<std::string>> TLTagUtils::TryGetTags(liveops::IFeature* feature) {
    // A null feature and one without tags give the same answer, so callers need a single check.
    // Otherwise the caller gets its own copy of the list.
    if (!feature || feature->Tags().empty()) return std::nullopt;
    return feature->Tags();
}

std::optional<std::string> TLTagUtils::ExtractTagValue(const std::vector<std::string>* tags,
                                                       const std::string& prefix) {
    if (!tags) return std::nullopt;
    // The colon is part of the match, so "Banner" does not pick up a "BannerColor:red" tag.
    const std::string head = prefix + ":";
    for (const auto& tag : *tags)
        if (StartsWithIgnoringCase(tag, head)) return tag.substr(tag.rfind(':') + 1);
    return std::nullopt;
}

// Compares the whole tag without regard to case, so "show_discount_badge:1" is not a match for
// "show_discount_badge".
bool TLTagUtils::HasTag(const std::vector<std::string>* tags, const std::string& tag) {
    if (!tags || tag.empty()) return false;
    const std::string wanted = Lower(tag);
    return std::any_of(tags->begin(), tags->end(), [&](const std::string& t) { return Lower(t) == wanted; });
}

} // namespace offers
