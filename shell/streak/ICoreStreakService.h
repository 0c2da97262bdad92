// What the game screens read of the core win streak (the service itself sits with the live events): whether it
// runs, how full it is, the revive discount and the coin multipliers. Screens hold it optionally: none reads as a
// locked streak.
#pragma once

#include <memory>

namespace shell {

class CoreStreakService;

class ICoreStreakService {
public:
    virtual ~ICoreStreakService() = default;
    virtual bool IsUnlockedAndEnabled() const = 0;
    virtual bool IsStreakFull() const = 0;
    virtual int CurrentStreak() const = 0;
    // The revive discount while the streak is full (the configuration's EgpDiscount).
    virtual int EgpDiscount() const = 0;
    // The multiplier the level just won pays with, and the one the next win would pay with.
    virtual float PreviousCoinMultiplier() const = 0;
    virtual float CurrentCoinMultiplier() const = 0;
    // Whether the streak was full before the level just won (its coins were multiplied); a streak that keeps no
    // history reports it was not.
    virtual bool WasPreviousStreakFull() const { return false; }
};

// The session's core streak service seen through ICoreStreakService; a locked streak while none runs (none was
// given, or it is gone).
class CoreStreakView final : public ICoreStreakService {
public:
    explicit CoreStreakView(std::weak_ptr<const CoreStreakService> service) : service_(std::move(service)) {}
    bool IsUnlockedAndEnabled() const override;
    bool IsStreakFull() const override;
    int CurrentStreak() const override;
    int EgpDiscount() const override;
    float PreviousCoinMultiplier() const override;
    float CurrentCoinMultiplier() const override;
    bool WasPreviousStreakFull() const override;

private:
    std::weak_ptr<const CoreStreakService> service_;
};

} // namespace shell
