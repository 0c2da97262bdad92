#include "liveops/conditions/OtherConditions.h"

#include "liveops/features/IFeature.h"
#include "liveops/transactions/NonConsumablesHelper.h"
#include "platform/text/Strings.h"

namespace liveops {

bool NonConsumableCondition::CanUse() {
    if (!_isInitialized) {
        auto feature = FindActiveFeature ? FindActiveFeature(_id) : nullptr;
        if (feature) {
            _isInitialized = true;
            for (const auto& line : feature->GetAllFeatureItems())
                if (NonConsumablesHelper::IsItemNonConsumable(line.item)) rewardItems.push_back(line);
        }
    }
    if (NonConsumablesHelper::HasItemPurchased(rewardItems)) {
        std::vector<std::string> names;
        for (const auto& line : rewardItems)
            names.push_back(line.item ? line.item->name : line.itemId);
        _errorMessage = "Non consumable item(s) is(are) already purchased item list:\n" +
                        platform::Strings::Join(", ", names) + ".";
        return false;
    }
    _errorMessage.clear();
    return true;
}

} // namespace liveops
