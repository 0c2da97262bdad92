// The redeem pop-up (a code field, the submit button, the error line under the field, busy while the request runs)
// and the window that shows the granted rewards and lets them fly to their counters.
#pragma once

#include "persistence/claim/UIClaimReward.h"
#include "platform/core/Event.h"
#include "platform/core/Handle.h"
#include "platform/tasks/Cancellation.h"
#include "platform/tasks/Task.h"
#include "shell/windows/Window.h"

#include <memory>
#include <string>
#include <vector>

namespace platform::ui {
class Button;
class InputField;
class Text;
} // namespace platform::ui
namespace platform::render {
class Animator;
struct AnimatorController;
} // namespace platform::render
namespace Kettlevane::Windows {
class WindowManager;
}

namespace services {

class IRedeemService;
class RedeemRewardGranter;

class PopUpRedeem : public Kettlevane::Windows::Window {
public:
    static constexpr const char* LogTag = "[Redeem]";
    static constexpr int CodeLength = 12;
    static constexpr const char* NetworkErrorKey = "Redeem_NoInternet";
    static constexpr const char* InvalidCodeKey = "Redeem_invalid_code";
    static constexpr const char* ServerErrorKey = "Redeem_ServerError";

    // A code was accepted and its rewards granted.
    platform::Event<> ClaimSucceeded;

    platform::Handle<platform::ui::InputField> inputField;
    // Plays CodeFieldAnimations(): its bool "Invalid" holds while an error is shown under the field.
    platform::Handle<platform::render::Animator> inputAnimator;
    platform::Handle<platform::ui::Button> submitButton;
    platform::Handle<platform::ui::Text> errorLabel;
    // Whether the device can reach the network now (reachable when unset).
    std::function<bool()> isReachable;

    void Construct(std::shared_ptr<IRedeemService> redeemService, std::shared_ptr<RedeemRewardGranter> rewardGranter,
                   Kettlevane::Windows::WindowManager* windowManager);

    // The field's animations, over children of the animator's object: "Normal", and "Invalid" (entered while the
    // bool "Invalid" holds, played again at every new error) shows child `frame` around the field and shakes child
    // `field` from side to side.
    static std::shared_ptr<const platform::render::AnimatorController> CodeFieldAnimations(const std::string& frame,
                                                                                           const std::string& field);

    void OnSubmitClicked();
    void OnInputChanged();
    void ResetState();
    void ClearError();
    void SetLoadingState(bool loading);
    void SetInvalid(const std::string& errorLocalizationKey);
    void CancelPendingClaim();
    platform::Task<void> ClaimAsync();
    bool IsClaiming() const { return _isClaiming; }

protected:
    void OnAwake() override;
    void OnWindowDestroyed() override;
    void StartShowProcess() override;
    void BeforeClosing() override;

private:
    static platform::Task<void> ShowRewardsWindow(Kettlevane::Windows::WindowManager* windowManager,
                                                  std::vector<persistence::RewardMinimal> rewards);

    std::shared_ptr<IRedeemService> _redeemService;
    std::shared_ptr<RedeemRewardGranter> _rewardGranter;
    Kettlevane::Windows::WindowManager* _windowManager = nullptr;
    std::shared_ptr<platform::CancellationTokenSource> _claimCts;
    bool _isClaiming = false;
    platform::EventToken submitToken_ = 0, inputToken_ = 0;
};

class RedeemRewardsWindow : public Kettlevane::Windows::Window {
public:
    // Makes one reward's cell under the grid.
    using IconFactory = std::shared_ptr<persistence::UIRewardIcon> (*)(platform::SceneObject& grid);

    // The claim panel, made when the window wakes from the references below (each window its own).
    std::shared_ptr<persistence::UIClaimReward> claimRewards;
    platform::Handle<platform::Transform> rewardsParent, claimButtonParent;
    platform::Handle<platform::SceneObject> grid;
    IconFactory makeIcon = nullptr;
    platform::Handle<platform::ui::Button> claimButton;
    // Flies the claimed rewards to their counters; without one the window closes without a flight.
    std::shared_ptr<persistence::Distributor> distributor;

    void SetRewards(const std::vector<persistence::RewardMinimal>& rewards);
    void OnClaimed();

protected:
    void OnAwake() override;
};

} // namespace services
