#include "gameplay/feedback/HapticsManager.h"

#include "gameplay/feedback/SoundManager.h"
#include "platform/haptics/IHaptics.h"
#include "platform/runtime/StandardSystems.h"
#include "platform/time/Time.h"

#include <optional>

namespace gameplay {

namespace {
std::optional<platform::haptics::HapticPreset> PresetOf(const std::string& pattern) {
    using platform::haptics::HapticPreset;
    if (pattern == "selection") return HapticPreset::Selection;
    if (pattern == "light") return HapticPreset::LightImpact;
    if (pattern == "medium") return HapticPreset::MediumImpact;
    if (pattern == "heavy") return HapticPreset::HeavyImpact;
    return std::nullopt;
}
} // namespace

void HapticsManager::PlayOnPlatformHaptics(const std::string& pattern) {
    auto haptics = platform::runtime::GetHaptics();
    auto preset = PresetOf(pattern);
    if (haptics && preset && haptics->IsSupported()) haptics->PlayPreset(*preset);
}

void HapticsManager::Awake() {
    if (!instance_.Alive()) instance_ = platform::Handle<HapticsManager>(this);
}

void HapticsManager::OnDestroy() {
    if (instance_.Peek() == this) instance_.Reset();
}

void HapticsManager::Play(const std::string& pattern) {
    if (!HapticsOn) return;
    played_.push_back(pattern);
    if (played_.size() > 256) played_.erase(played_.begin(), played_.begin() + 128);
    if (Player) Player(pattern);
}

void HapticsManager::OnItemDrop() {
    const double now = platform::Time::timeSinceLevelLoad();
    if (lastDrop_ >= 0 && now - lastDrop_ < ItemDropInterval) return;
    lastDrop_ = now;
    Play("selection");
}

void HapticsManager::CreateBalls(float delay) {
    for (int step = 0; step < 9; ++step)
        delays_.Schedule(delay * 1.1f * static_cast<float>(step), [this, step]() {
            if (step % 2 == 0)
                OnItemDrop();
            else if (SoundManager* sound = SoundManager::Instance())
                sound->PlayBallCreatedSound();
        });
}

} // namespace gameplay
