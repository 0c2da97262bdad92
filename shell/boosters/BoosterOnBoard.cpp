/*
 * Looks up a booster in the scene and wraps it in callables, so that a button can drive it without
 * knowing its class. Each built-in callable holds a handle and tests it on every call, so a struct
 * kept after its booster is gone answers false or zero and does nothing.
 */
#include "shell/boosters/BoosterOnBoard.h"

#include "gameplay/boosters/PowerUpCannon.h"
#include "gameplay/boosters/PowerUpShuffle.h"
#include "mechanics/magnet/PowerUpMagnet.h"
#include "platform/core/Find.h"

namespace shell {

namespace {
// A null booster gives a struct with no callables, for which Present() is false.
template <typename T> BoosterOnBoard Of(T* booster) {
    BoosterOnBoard out;
    if (!booster) return out;
    platform::Handle<T> handle(booster);
    out.InUse = [handle] { return handle.Alive() && handle->PowerUpInUse(); };
    out.Launch = [handle] { return handle.Alive() && handle->Launch(); };
    return out;
}
} // namespace

BoosterOnBoard BoosterOnBoard::Find(PowerUpTypeEnum type) {
    // A registered finder wins even when it returns an empty struct; an entry holding an empty
    // function falls through to the search below.
    if (auto it = finders_().find(type); it != finders_().end() && it->second) return it->second();
    switch (type) {
    case PowerUpTypeEnum::Cannon: {
        auto* cannon = platform::FindObjectOfType<gameplay::PowerUpCannon>();
        BoosterOnBoard out = Of(cannon);
        if (cannon) {
            platform::Handle<gameplay::PowerUpCannon> handle(cannon);
            out.HasUsableBalls = [handle] { return handle.Alive() && handle->HasUsableBalls(); };
        }
        return out;
    }
    case PowerUpTypeEnum::Shuffle:
        return Of(platform::FindObjectOfType<gameplay::PowerUpShuffle>());
    case PowerUpTypeEnum::Magnet: {
        auto* magnet = platform::FindObjectOfType<::mechanics::PowerUpMagnet>();
        BoosterOnBoard out = Of(magnet);
        // Without a magnet these stay empty, so callers test each callable before calling it.
        if (magnet) {
            platform::Handle<::mechanics::PowerUpMagnet> handle(magnet);
            out.Magneting = [handle] { return handle.Alive() && handle->Magneting(); };
            out.Canceling = [handle] { return handle.Alive() && handle->Canceling(); };
            out.ClosingTimer = [handle] { return handle.Alive() ? handle->ClosingTimer() : 0.0f; };
            out.Cancel = [handle] {
                if (handle.Alive()) handle->Cancel();
            };
        }
        return out;
    }
    default:
        return {};
    }
}

} // namespace shell
