// The board's haptic moments. A thin scene singleton until the game shell's haptics manager replaces it: it plays
// only while haptics are on, the two item-drop moments share one 0.09 s interval, and by default each pattern is
// felt through the platform's haptics (nothing without a device).
#pragma once

#include "gameplay/core/DelayList.h"
#include "platform/core/Component.h"
#include "platform/core/Handle.h"

#include <functional>
#include <string>
#include <vector>

namespace gameplay {

class HapticsManager : public platform::Component {
public:
    static constexpr double ItemDropInterval = 0.09;
    static HapticsManager* Instance() { return instance_.Get(); }

    bool HapticsOn = true;
    // Receives the patterns played ("selection", "light", "medium", "heavy"); PlayOnPlatformHaptics unless
    // replaced.
    std::function<void(const std::string&)> Player = &PlayOnPlatformHaptics;
    // The preset of a pattern name on the registered haptics; unknown names play nothing.
    static void PlayOnPlatformHaptics(const std::string& pattern);
    const std::vector<std::string>& Played() const { return played_; }

    void OnItemDrop();
    void OnItemDrop2() { OnItemDrop(); }
    void OnItemPickUp() { Play("light"); }
    void OnMatchDestroy() { Play("medium"); }
    void OnLockDestroyed() { Play("heavy"); }
    void OnBoosterCannon() { Play("heavy"); }
    // Nine steps `delay` × 1.1 s apart: selection on the even steps, the ball-created sound on the odd ones.
    void CreateBalls(float delay);

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    void Play(const std::string& pattern);

    static inline platform::Handle<HapticsManager> instance_;
    DelayList delays_;
    double lastDrop_ = -1;
    std::vector<std::string> played_;
};

} // namespace gameplay
