#include "shell/tutorial/UIBoosterTutorial.h"

#include "foundation/messaging/MessageBusStatic.h"
#include "gameplay/controls/Controls.h"
#include "gameplay/grid/GridSlotManager.h"
#include "platform/core/Find.h"
#include "persistence/settings/Progression.h"
#include "platform/core/SceneObject.h"
#include "platform/storage/SettingsStore.h"
#include "platform/tasks/Waits.h"
#include "platform/time/Time.h"
#include "shell/boosters/BoosterOnBoard.h"
#include "shell/boosters/UIPowerUpButton.h"

#include <algorithm>
#include <cmath>

namespace Kettlevane::UITutorial {

using Essentials::MessageBusStatic;
using platform::Handle;
using platform::Vector2;
using platform::ui::RectTransform;
namespace ge = Essentials::GameEvents;

std::shared_ptr<const Essentials::UniqueSO> UIBoosterTutorial::TargetId(PowerUpTypeEnum type) {
    static const auto shuffle = std::make_shared<const Essentials::UniqueSO>("Tutorial.Target.Shuffle");
    static const auto magnet = std::make_shared<const Essentials::UniqueSO>("Tutorial.Target.Magnet");
    static const auto cannon = std::make_shared<const Essentials::UniqueSO>("Tutorial.Target.Cannon");
    switch (type) {
    case PowerUpTypeEnum::Magnet:
        return magnet;
    case PowerUpTypeEnum::Cannon:
        return cannon;
    default:
        return shuffle;
    }
}

const char* UIBoosterTutorial::HintKey(PowerUpTypeEnum type) {
    switch (type) {
    case PowerUpTypeEnum::Magnet:
        return "Tutorial.Booster.Magnet";
    case PowerUpTypeEnum::Cannon:
        return "Tutorial.Booster.Cannon";
    default:
        return "Tutorial.Booster.Shuffle";
    }
}

void UIBoosterTutorial::Awake() {
    MessageBusStatic::Bus().Bind<ge::Completed>(this, &UIBoosterTutorial::OnCompleted);
    MessageBusStatic::Bus().Bind<ge::Failed>(this, &UIBoosterTutorial::OnFailed);
    MessageBusStatic::Bus().Bind<ge::BoxActivated>(this, &UIBoosterTutorial::OnBoxActivated);
}

void UIBoosterTutorial::OnDestroy() {
    MessageBusStatic::Bus().UnBind<ge::Completed>(this, &UIBoosterTutorial::OnCompleted);
    MessageBusStatic::Bus().UnBind<ge::Failed>(this, &UIBoosterTutorial::OnFailed);
    MessageBusStatic::Bus().UnBind<ge::BoxActivated>(this, &UIBoosterTutorial::OnBoxActivated);
}

void UIBoosterTutorial::Start() {
    Begin(Handle<UIBoosterTutorial>(this), DestroyCancellationToken()).Forget();
}

bool UIBoosterTutorial::WasShown(PowerUpTypeEnum type) {
    return platform::storage::SettingsStore::Instance().GetInt(ShownKey(type), 0) != 0;
}

std::string UIBoosterTutorial::ShownKey(PowerUpTypeEnum type) {
    return "BoosterTutorialShown." + std::to_string(static_cast<int>(type));
}

namespace {
// The taught booster's button could take a launch now: in stock (a tap on an empty one opens the shop's pop-up),
// the board taking taps, and for the cannon balls on the dock to fire.
bool Launchable(const ::shell::UIPowerUpButton& button) {
    if (button.GetAmount() <= 0 || !button.Button || !button.Button->IsInteractable()) return false;
    if (const auto* controls = platform::FindObjectOfType<gameplay::Controls>();
        controls && controls->ControlsDisabled())
        return false;
    if (gameplay::GridSlotManager::IsAnySpawnerActive()) return false;
    if (button.PowerUpType == UIBoosterTutorial::PowerUpTypeEnum::Cannon) {
        const ::shell::BoosterOnBoard booster =
            ::shell::BoosterOnBoard::Find(UIBoosterTutorial::PowerUpTypeEnum::Cannon);
        if (booster.HasUsableBalls && !booster.HasUsableBalls()) return false;
    }
    return true;
}
} // namespace

platform::Task<void> UIBoosterTutorial::Begin(Handle<UIBoosterTutorial> self, platform::CancellationToken token) {
    try {
        // The booster buttons settle their lock and stock in their first frame.
        co_await platform::NextFrame(token);
        if (!self) co_return;
        // A booster is taught once, on the level that unlocks it (where its free booster is given); a locked button
        // is never brought forward: it would hold the player under the dim.
        const int level = persistence::Progression::Load()->CurrentLevel + 1;
        Handle<::shell::UIPowerUpButton> button;
        for (::shell::UIPowerUpButton* b : platform::FindObjectsOfType<::shell::UIPowerUpButton>())
            if (b->UnlockLevel() == level && b->CanUse() && !WasShown(b->PowerUpType))
                button = Handle<::shell::UIPowerUpButton>(b);
        if (!button) co_return;
        const PowerUpTypeEnum type = button->PowerUpType;
        self->_taught = type;
        co_await platform::WaitUntil([self, button] { return !self || !button || Launchable(*button); }, token);
        UITutorialSequence* sequence = self ? self->sequence.Get() : nullptr;
        UITutorialStep* step = self ? self->step.Get() : nullptr;
        if (!button || !sequence || !step) co_return;
        step->targetRules = {TargetId(type)};
        if (::shell::Translator* text = self->hintText.Get()) {
            text->key = HintKey(type);
            text->Translate();
        }
        auto& settings = platform::storage::SettingsStore::Instance();
        settings.SetInt(ShownKey(type), 1);
        settings.Save();
        co_await sequence->StartSequence(token);
    } catch (const platform::OperationCanceledException&) {}
}

void UIBoosterTutorial::OnCompleted(const ge::Completed&) {
    Stop();
}

void UIBoosterTutorial::OnFailed(const ge::Failed&) {
    Stop();
}

// A box played while the dim is up came some other way (a bot, a replay): the tutorial ends as the board's hints do.
// Boxes played before it shows leave it be.
void UIBoosterTutorial::OnBoxActivated(const ge::BoxActivated&) {
    const UITutorialStep* shown = step.Get();
    if (shown && shown->tutorialGroup && shown->tutorialGroup->gameObject()->activeSelf()) Stop();
}

void UIBoosterTutorial::Stop() {
    if (UITutorialSequence* s = sequence.Get()) s->Cancel();
}

void UIBoosterTutorial::LateUpdate() {
    UITutorialStep* shownStep = step.Get();
    const bool shown = shownStep && shownStep->tutorialGroup && shownStep->tutorialGroup->gameObject()->activeSelf();
    if (!shown) {
        // Parked out of sight, so a step that shows between two updates never flashes them in the middle.
        _shown = 0;
        for (const auto& handle : {hand, hint})
            if (RectTransform* rt = handle.Get()) rt->SetAnchoredPosition({0, -100000});
        return;
    }
    _shown += static_cast<float>(platform::Time::unscaledDeltaTime());
    if (platform::ui::Image* image = dim.Get()) image->color.a = dimAlpha * std::min(1.0f, _shown / 0.25f);
    // The hand bobs over the first element in front, the hint above the hand.
    const RectTransform* target = nullptr;
    for (const auto& moved : shownStep->ForegroundMoved())
        if (platform::Transform* t = moved.Item.Get())
            if ((target = t->gameObject()->GetComponent<RectTransform>())) break;
    if (!target) return;
    const platform::ui::Rect box = target->screenRect();
    const float bob = 10.0f * (1.0f + static_cast<float>(std::sin(_shown * 6.0)));
    // Above the element's top edge, in the layer's units: the hand's fingertip just over it, the hint over the hand.
    const float gap = 12;
    const float handHeight = hand ? hand->rect().height : 0;
    for (auto [handle, lift] : {std::pair{hand, gap}, std::pair{hint, 2 * gap + handHeight}}) {
        RectTransform* rt = handle.Get();
        const RectTransform* parent = rt ? rt->parentRect() : nullptr;
        if (!rt || !parent) continue;
        Vector2 local = parent->ScreenToLocalPoint({box.x + box.width * 0.5f, box.yMax()});
        // Kept inside the screen at the edge boosters.
        const float room = std::max(0.0f, (parent->rect().width - rt->rect().width) * 0.5f - 24);
        local.x = std::clamp(local.x, -room, room);
        rt->SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
        rt->SetPivot({0.5f, 0});
        rt->SetAnchoredPosition({local.x, local.y + lift + (handle == hand ? bob : 0)});
    }
}

} // namespace Kettlevane::UITutorial
