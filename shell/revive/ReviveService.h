// Prices a revive: the base price rises by AdditionalRevivePrice with every revive this service counted, and a full
// core streak takes its discount off. One instance per gameplay scene (see ReviveInstaller), so the price starts
// again at every level.
#pragma once

#include "platform/di/DiContainer.h"
#include "shell/streak/ICoreStreakService.h"

#include <memory>
#include <string>

namespace shell {

class ReviveService {
public:
    explicit ReviveService(std::shared_ptr<ICoreStreakService> coreStreakService = nullptr)
        : _coreStreakService(std::move(coreStreakService)) {}

    // 0 while the free first revive is still there; else RevivePrice + revives used × AdditionalRevivePrice.
    int GetBasePrice() const;
    bool TryGetDiscount(int& discount) const;
    int GetCurrentPrice() const;
    // The price as a number, or the "Generic.Free" text at 0.
    std::string GetFormattedPrice() const;
    std::string GetFormattedBasePrice() const;
    void IncrementRevivesUsed() { ++_revivesUsed; }
    int RevivesUsed() const { return _revivesUsed; }

    static std::string FormatPrice(int price);

private:
    std::shared_ptr<ICoreStreakService> _coreStreakService;
    int _revivesUsed = 0;
};

// Binds ReviveService as one lazily made instance of the container it is installed in, with the core streak when
// the container (or a parent) has one. It is installed in the gameplay scene's container, not the project's: the
// revive count is never reset by code, so a process-wide service would raise the price for the whole session.
class ReviveInstaller : public platform::di::IInstaller {
public:
    void InstallBindings(platform::di::DiContainer& container) override;
};

} // namespace shell
