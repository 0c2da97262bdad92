#include "gameplay/feedback/SoundManager.h"

#include "platform/core/SceneObject.h"
#include "platform/time/Time.h"

namespace gameplay {

void SoundManager::Awake() {
    if (!instance_.Alive()) instance_ = platform::Handle<SoundManager>(this);
}

void SoundManager::OnDestroy() {
    if (instance_.Peek() == this) instance_.Reset();
}

void SoundManager::Play(const std::string& moment) {
    const double now = platform::Time::timeSinceLevelLoad();
    auto it = lastPlayed_.find(moment);
    if (it != lastPlayed_.end() && now - it->second < MinimumInterval) return;
    lastPlayed_[moment] = now;
    played_.push_back(moment);
    if (played_.size() > 256) played_.erase(played_.begin(), played_.begin() + 128);
    if (Player) Player(moment);
}

} // namespace gameplay
