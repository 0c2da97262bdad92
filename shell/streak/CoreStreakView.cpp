/*
 * Forwards each query to the session's service through a weak pointer, so the view never keeps the
 * service alive. Locking it holds the service for the length of one call; when it is gone, the
 * answers are false, 0 or a multiplier of 1, which leaves coins unchanged.
 */
#include "shell/streak/CoreStreakService.h"
#include "shell/streak/ICoreStreakService.h"

namespace shell {

bool CoreStreakView::IsUnlockedAndEnabled() const {
    const auto s = service_.lock();
    return s && s->IsUnlockedAndEnabled();
}

bool CoreStreakView::IsStreakFull() const {
    const auto s = service_.lock();
    return s && s->IsStreakFull();
}

int CoreStreakView::CurrentStreak() const {
    const auto s = service_.lock();
    return s ? s->CurrentCoreStreak() : 0;
}

// Also 0 while a running service's streak is locked or not yet full.
int CoreStreakView::EgpDiscount() const {
    const auto s = service_.lock();
    return s ? s->ReviveDiscount() : 0;
}

float CoreStreakView::PreviousCoinMultiplier() const {
    const auto s = service_.lock();
    return s ? s->PreviousCoinMultiplier() : CoreStreakService::DEFAULT_COIN_MULTIPLIER;
}

float CoreStreakView::CurrentCoinMultiplier() const {
    const auto s = service_.lock();
    return s ? s->CurrentCoinMultiplier() : CoreStreakService::DEFAULT_COIN_MULTIPLIER;
}

bool CoreStreakView::WasPreviousStreakFull() const {
    const auto s = service_.lock();
    return s && s->WasPreviousStreakFull();
}

} // namespace shell
