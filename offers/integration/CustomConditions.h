// The game's additions to the offers' condition language and decorators: the tag operators priority(n) (a ranking
// for the offer selection, never a refusal) and minLevel(n) (a minimum player level), and three decorators that turn
// a feature's tags and highlight texts into blackboard values for the offer views (discount data, a promotional
// badge, a banner). TLTagUtils and BlackboardExtensions read tags and typed blackboard values.
#pragma once

#include "liveops/decorators/DecoratorFactory.h"
#include "liveops/operators/OperatorFactory.h"

#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace offers {

class PriorityOperator final : public liveops::BaseOperator {
public:
    std::string Key() const override { return "priority"; }
    bool Evaluate(liveops::IBlackboard*) override { return true; }
    int Priority() const { return priority_; }

protected:
    std::vector<liveops::FieldType> FieldTypes() const override { return {liveops::FieldType::Int}; }
    void CastFields(const Values& values) override;

private:
    int priority_ = 0;
};

class MinLevelOperator final : public liveops::BaseOperator {
public:
    std::string Key() const override { return "minLevel"; }
    bool Evaluate(liveops::IBlackboard* blackboard) override;
    int MinLevel() const { return minLevel_; }

protected:
    std::vector<liveops::FieldType> FieldTypes() const override { return {liveops::FieldType::Int}; }
    void CastFields(const Values& values) override;

private:
    int minLevel_ = 0;
};

class CustomOperatorFactory final : public liveops::OperatorFactory {
public:
    CustomOperatorFactory();
    // "priority" and "minlevel" in any letter case; none for other names.
    static std::shared_ptr<liveops::IOperator> CreateCustomOperator(const std::string& key);
};

// The parsed discount tags of an offer or shop product.
struct DiscountTagData {
    std::optional<std::string> AnchorPriceSuffix;
    bool ShowDiscountBadge = false;
    std::optional<std::string> BadgeOverrideTextKey;
    std::optional<std::string> AnchorTextPrefixKey;
    template <class V> void Fields(V& v) {
        v("AnchorPriceSuffix", AnchorPriceSuffix);
        v("ShowDiscountBadge", ShowDiscountBadge);
        v("BadgeOverrideTextKey", BadgeOverrideTextKey);
        v("AnchorTextPrefixKey", AnchorTextPrefixKey);
    }
    bool operator==(const DiscountTagData&) const = default;
};

class DiscountTagExtractor {
public:
    // Nothing without tags, or when neither a badge tag nor an anchor suffix is present.
    static std::optional<DiscountTagData> Extract(const std::vector<std::string>& tags);
};

struct DecoratorKeys {
    static constexpr const char* DiscountTags = "discount.tags";
    static constexpr const char* PromoBadge = "promo.badge";
    static constexpr const char* BannerText = "banner.text";
    static constexpr const char* BannerColor = "banner.color";
};

class DiscountDecorator {
public:
    static void Apply(liveops::IFeature& feature);
};
class PromoBadgeDecorator {
public:
    static void Apply(liveops::IFeature& feature);
};
class BannerDecorator {
public:
    static void Apply(liveops::IFeature& feature);
};

class CustomDecoratorFactory final : public liveops::DecoratorFactory {
public:
    CustomDecoratorFactory();
};

class TLTagUtils {
public:
    // A copy of the feature's tags; nothing for a feature without tags.
    static std::optional<std::vector<std::string>> TryGetTags(liveops::IFeature* feature);
    // The part after the last ":" of the first tag starting with prefix + ":" (ignoring case).
    static std::optional<std::string> ExtractTagValue(const std::vector<std::string>* tags, const std::string& prefix);
    static bool HasTag(const std::vector<std::string>* tags, const std::string& tag);
};

class BlackboardExtensions {
public:
    template <typename T>
    static std::pair<bool, T> TryGet(const liveops::IBlackboard* blackboard, const std::string& key) {
        if (!blackboard || !blackboard->HasKey(key)) return {false, T{}};
        return {true, blackboard->Get<T>(key)};
    }
};

} // namespace offers
