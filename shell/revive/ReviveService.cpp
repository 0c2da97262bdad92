/*
 * Works out what the next revive costs from the saved progression, the remote prices and the core
 * streak, and turns it into text. Nothing is cached: each query reads these sources again, so two
 * calls around a revive can give different prices.
 */
#include "shell/revive/ReviveService.h"

#include "persistence/remoteconfig/RemoteConfigs.h"
#include "persistence/remoteconfig/RemoteConfigsExtensions.h"
#include "persistence/settings/Progression.h"
#include "shell/localization/UILocalizationHelper.h"

#include <algorithm>

namespace shell {

namespace {
std::shared_ptr<persistence::ItemPricesConfig> Prices() {
    return persistence::RemoteConfigsExtensions::GetData<persistence::ItemPricesData, persistence::ItemPricesConfig>();
}
} // namespace

int ReviveService::GetBasePrice() const {
    if (!persistence::Progression::Load()->FreeReviveUsed) return 0;
    const auto prices = Prices();
    // With RevivePrice 100, AdditionalRevivePrice 50 and two revives used this gives 100 + 2 × 50
    // = 200. The sum is made in 64 bits and capped, so many revives cannot overflow the int.
    const long long price = static_cast<long long>(prices->RevivePrice) +
                            static_cast<long long>(_revivesUsed) * prices->AdditionalRevivePrice;
    return static_cast<int>(std::min<long long>(price, 2000000000LL));
}

bool ReviveService::TryGetDiscount(int& discount) const {
    discount = 0;
    if (!_coreStreakService || !_coreStreakService->IsUnlockedAndEnabled() || !_coreStreakService->IsStreakFull())
        return false;
    discount = _coreStreakService->EgpDiscount();
    // A discount of zero or less counts as no discount.
    return discount > 0;
}

int ReviveService::GetCurrentPrice() const {
    int discount = 0;
    const int base = GetBasePrice();
    // A discount above the base, such as 150 on 100, gives 0, which FormatPrice shows as free.
    return TryGetDiscount(discount) ? std::max(0, base - discount) : base;
}

std::string ReviveService::FormatPrice(int price) {
    return price == 0 ? UILocalizationHelper::GetLocalizedText("Generic.Free") : std::to_string(price);
}

std::string ReviveService::GetFormattedPrice() const {
    return FormatPrice(GetCurrentPrice());
}

std::string ReviveService::GetFormattedBasePrice() const {
    return FormatPrice(GetBasePrice());
}

void ReviveInstaller::InstallBindings(platform::di::DiContainer& container) {
    container.Bind<ReviveService>()
        .To<ReviveService>()
        .FromMethod([](platform::di::DiContainer& c) {
            return std::make_shared<ReviveService>(c.TryResolve<ICoreStreakService>());
        })
        .AsSingle();
}

} // namespace shell
