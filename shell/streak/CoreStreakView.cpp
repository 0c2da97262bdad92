#include "shell/streak/CoreStreakService.h"
#include "shell/streak/ICoreStreakService.h"

namespace shell {

bool CoreStreakView::IsUnlockedAndEnabled() const {
    const CoreStreakService* s = CoreStreakService::Current();
    return s && s->IsUnlockedAndEnabled();
}

bool CoreStreakView::IsStreakFull() const {
    const CoreStreakService* s = CoreStreakService::Current();
    return s && s->IsStreakFull();
}

int CoreStreakView::CurrentStreak() const {
    const CoreStreakService* s = CoreStreakService::Current();
    return s ? s->CurrentCoreStreak() : 0;
}

int CoreStreakView::EgpDiscount() const {
    const CoreStreakService* s = CoreStreakService::Current();
    return s ? s->ReviveDiscount() : 0;
}

float CoreStreakView::PreviousCoinMultiplier() const {
    const CoreStreakService* s = CoreStreakService::Current();
    return s ? s->PreviousCoinMultiplier() : CoreStreakService::DEFAULT_COIN_MULTIPLIER;
}

float CoreStreakView::CurrentCoinMultiplier() const {
    const CoreStreakService* s = CoreStreakService::Current();
    return s ? s->CurrentCoinMultiplier() : CoreStreakService::DEFAULT_COIN_MULTIPLIER;
}

} // namespace shell
