// What a booster button needs of its booster on the board, whatever object the scene gives it: whether it runs, a
// launch that tells whether a run started, and for the magnet its pulling, cancelling and closing states. The
// cannon and the shuffle are found by themselves; other boosters register a finder for their kind.
#pragma once

#include "foundation/kinds/PowerUpTypeEnum.h"

#include <functional>
#include <map>

namespace shell {

using Dravelin::Common::PowerUpTypeEnum;

struct BoosterOnBoard {
    std::function<bool()> InUse;
    // True when a run started.
    std::function<bool()> Launch;
    // Cannon: whether it could take any ball (none: always).
    std::function<bool()> HasUsableBalls;
    // Magnet.
    std::function<bool()> Magneting, Canceling;
    std::function<float()> ClosingTimer;
    std::function<void()> Cancel;

    bool Present() const { return static_cast<bool>(Launch); }
    bool IsInUse() const { return InUse && InUse(); }

    using Finder = std::function<BoosterOnBoard()>;
    // The scene's booster of that kind; an empty one when the scene has none.
    static BoosterOnBoard Find(PowerUpTypeEnum type);
    // Replaces the finder of a kind (a new booster kind, or a test's stand-in).
    static void RegisterFinder(PowerUpTypeEnum type, Finder finder) { finders_()[type] = std::move(finder); }
    static void ResetFinders() { finders_().clear(); }

private:
    static std::map<PowerUpTypeEnum, Finder>& finders_() {
        static std::map<PowerUpTypeEnum, Finder> finders;
        return finders;
    }
};

} // namespace shell
