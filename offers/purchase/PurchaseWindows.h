// The end of a purchase on screen: the overlay that takes every touch while the store works, the game's completion
// handler (a success window, the rewards flying to their counters; or a failure window telling a store problem from
// a declined purchase), and the windows it opens. The windows' content is built from their templates.
#pragma once

#include "offers/integration/PurchaseCompletionRegistry.h"
#include "offers/integration/Rewards.h"
#include "persistence/rewards/RewardTypes.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "shell/windows/WindowManager.h"

#include <functional>
#include <memory>
#include <vector>

namespace offers {

// A reward's icon: a disc (or heart) of its colour carrying the glyph of its kind from the icon set.
struct RewardIcon {
    platform::Color color;
    platform::ui::SpriteShape backing = platform::ui::SpriteShape::Circle;
    const char* glyph = nullptr;
    platform::Color glyphColor{1, 1, 1, 1};
};
RewardIcon RewardIconOf(persistence::RewardType type);

// Shows `type`'s icon on `icon`: its backing and colour, and its glyph in a child "Glyph" text (made on first use,
// sized to the icon, taking no taps).
void ShowRewardIcon(platform::ui::Image& icon, persistence::RewardType type);

// One reward of a result window: a coloured icon of its kind and its amount.
class PurchaseRewardCell : public platform::Component {
public:
    platform::Handle<platform::ui::Image> icon;
    platform::Handle<platform::ui::Text> amount;
    void Setup(const persistence::RewardMinimal& reward);
};

// A row of reward cells made from a cell template.
class PurchaseRewardRow : public platform::Component {
public:
    std::string cellTemplate;
    float cellSpacing = 240;
    // One cell per reward kind (merged), centred in the row; the row is emptied first.
    void ShowRewards(const std::vector<persistence::RewardMinimal>& rewards);
    // The cells' objects, in reward order.
    std::vector<platform::SceneObject*> Cells() const;
};

// Shows what was bought before the rewards fly.
class PurchaseSuccessWindow : public Kettlevane::Windows::Window {
public:
    platform::Handle<PurchaseRewardRow> rewards;
    void ShowRewards(const std::vector<persistence::RewardMinimal>& list) {
        if (auto* row = rewards.Get()) row->ShowRewards(list);
    }
};

// While the store works: a ring of dots whose brightness turns round.
class TLPurchaseSpinner : public platform::Component {
public:
    std::vector<platform::Handle<platform::ui::Image>> dots;
    float turnsPerSecond = 1.0f;

protected:
    void OnEnable() override { phase_ = 0; }
    void Update() override;

private:
    float phase_ = 0;
};
class PurchaseFailureWindow : public Kettlevane::Windows::Window {};
class IAPInitFailedWindow : public Kettlevane::Windows::Window {};

// The rewards on their way: the player taps to collect, each reward flies to its counter (coins, lives, boosters),
// then the window closes and the presentation completes.
class UIDadoriRoraRewardWindow : public Kettlevane::Windows::Window {
public:
    static constexpr float FlightSeconds = 0.6f;

    platform::Handle<PurchaseRewardRow> cells;
    platform::Handle<platform::ui::Button> collectButton;
    // Where the counters are, in the row's coordinates.
    platform::Vector2 coinTarget{-330, 850}, lifeTarget{40, 850}, boosterTarget{0, -850};

    void ShowRewards(const std::vector<persistence::RewardMinimal>& rewards, std::function<void()> onCompleted);
    void Collect();
    bool IsFlying() const { return flying_; }

protected:
    void OnAwake() override;
    void Update() override;

private:
    void Finish();
    std::vector<persistence::RewardMinimal> rewards_;
    std::vector<platform::Vector2> from_;
    std::function<void()> onCompleted_;
    bool flying_ = false;
    float elapsed_ = 0;
};

class DefaultPurchaseCompletionHandler final : public IPurchaseCompletionHandler {
public:
    static constexpr double AnimationTimeoutMs = 10000;

    // Without a window manager the process's window system is used when a presentation starts.
    DefaultPurchaseCompletionHandler(Kettlevane::Windows::WindowManager* windowManager,
                                     std::shared_ptr<DadoriRoraRewardMapper> rewardMapper);
    ~DefaultPurchaseCompletionHandler() override;
    DefaultPurchaseCompletionHandler(const DefaultPurchaseCompletionHandler&) = delete;
    DefaultPurchaseCompletionHandler& operator=(const DefaultPurchaseCompletionHandler&) = delete;

    int Priority() const override { return 0; }
    bool ShouldHandleSuccess(liveops::Transaction* transaction) override;
    bool ShouldHandleFailure(liveops::Transaction*) override { return true; }
    void HandleSuccess(std::function<void()> onConfirm) override;
    void HandleFailure(std::function<void()> onConfirm) override;
    void Dispose();

    std::vector<persistence::RewardMinimal> ExtractAnimatableRewards(const liveops::Transaction* transaction);

private:
    struct Cached {
        std::optional<std::vector<liveops::ItemToQuantity>> rewards;
        bool rewardedVideo = false;
    };
    static platform::Task<void> HandleSuccessAsync(DefaultPurchaseCompletionHandler* self, std::shared_ptr<bool> alive,
                                                   std::function<void()> onConfirm);
    static platform::Task<void> OpenFailureWindowAsync(DefaultPurchaseCompletionHandler* self, bool iapInitFailed,
                                                       std::function<void()> onConfirm);
    platform::Task<void> PlayRewardAnimationAsync(std::vector<persistence::RewardMinimal> rewards);
    Kettlevane::Windows::WindowManager* Manager() const;

    Kettlevane::Windows::WindowManager* _windowManager;
    std::shared_ptr<DadoriRoraRewardMapper> _rewardMapper;
    std::optional<Cached> _cachedTransaction;
    std::vector<persistence::RewardMinimal> _cachedRewards;
    bool _wasAlreadyPremium = false;
    platform::EventToken startedToken_ = 0;
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

// The full-screen overlay of a purchase: shown when a purchase starts, hidden when its outcome arrives, and the
// outcome handed to the completion handler of highest priority. No time-out of its own.
class TLPurchaseBlocker : public platform::Component {
public:
    platform::Handle<platform::ui::Canvas> overlayCanvas;

    void Construct(std::shared_ptr<PurchaseCompletionRegistry> registry) { _completionRegistry = std::move(registry); }
    void ShowBlocker();
    void Hide();
    void OnPurchaseSuccess(liveops::Transaction* transaction);
    void OnPurchaseFailed(liveops::Transaction* transaction);
    void OnFlowComplete();
    bool IsShown() const;

    // The registry the scenes' overlays use (set by the start-up; none: the outcome ends the flow at once).
    static inline std::shared_ptr<PurchaseCompletionRegistry> SharedRegistry;

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    std::shared_ptr<PurchaseCompletionRegistry> _completionRegistry;
    platform::EventToken startedToken_ = 0, successToken_ = 0, failedToken_ = 0;
};

} // namespace offers
