#include "shell/boosters/BoosterOnBoard.h"

#include "gameplay/boosters/PowerUpCannon.h"
#include "gameplay/boosters/PowerUpShuffle.h"
#include "platform/core/Find.h"

namespace shell {

namespace {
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
    default:
        return {};
    }
}

} // namespace shell
