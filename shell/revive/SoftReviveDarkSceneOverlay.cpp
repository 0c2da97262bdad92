/*
 * Fades one image between clear and targetAlpha in answer to the Failed and Revive messages. The
 * message handlers only record a fade through FadeTo, and Update then moves the alpha frame by
 * frame until the time is up. SetOverlayEnabled skips this path and cancels a running fade.
 */
#include "shell/revive/SoftReviveDarkSceneOverlay.h"

#include "foundation/messaging/MessageBusStatic.h"
#include "platform/core/SceneObject.h"
#include "platform/time/Time.h"
#include "shell/lose/LoseFlowConfig.h"

#include <algorithm>

namespace shell {

namespace ge = Kettlevane::Essentials::GameEvents;
using Kettlevane::Essentials::MessageBusStatic;

void SoftReviveDarkSceneOverlay::Awake() {
    SetAlpha(0);
    if (auto* image = overlaySpriteRenderer.Get()) image->gameObject()->SetActive(false);
    if (!GetLoseFlowConfig()->SoftReviveEnabled) return;
    MessageBusStatic::Bus().Bind<ge::Failed>(this, &SoftReviveDarkSceneOverlay::OnFailed);
    MessageBusStatic::Bus().Bind<ge::Revive>(this, &SoftReviveDarkSceneOverlay::OnRevive);
    // Remembers that the handlers were bound, so OnDestroy unbinds only what was bound, whatever
    // the config says by then.
    bound_ = true;
}

void SoftReviveDarkSceneOverlay::OnDestroy() {
    fading_ = false;
    if (!bound_) return;
    MessageBusStatic::Bus().UnBind<ge::Failed>(this, &SoftReviveDarkSceneOverlay::OnFailed);
    MessageBusStatic::Bus().UnBind<ge::Revive>(this, &SoftReviveDarkSceneOverlay::OnRevive);
}

float SoftReviveDarkSceneOverlay::Alpha() const {
    const auto* image = overlaySpriteRenderer.Get();
    return image ? image->color.a : 0;
}

void SoftReviveDarkSceneOverlay::SetAlpha(float alpha) {
    if (auto* image = overlaySpriteRenderer.Get()) image->color.a = alpha;
}

void SoftReviveDarkSceneOverlay::FadeTo(float alpha, bool hideAtEnd) {
    // Starting from the present alpha lets a revive in the middle of the fade-in turn round
    // without a jump.
    from_ = Alpha();
    to_ = alpha;
    elapsed_ = 0;
    hideAtEnd_ = hideAtEnd;
    fading_ = true;
}

void SoftReviveDarkSceneOverlay::OnFailed(const ge::Failed&) {
    // The alpha is cleared before the image is switched on, so a value left from earlier never
    // shows.
    SetAlpha(0);
    if (auto* image = overlaySpriteRenderer.Get()) image->gameObject()->SetActive(true);
    FadeTo(targetAlpha, false);
}

void SoftReviveDarkSceneOverlay::OnRevive(const ge::Revive&) {
    FadeTo(0, true);
}

void SoftReviveDarkSceneOverlay::SetOverlayEnabled(bool enabled) {
    fading_ = false;
    SetAlpha(enabled ? targetAlpha : 0);
    if (auto* image = overlaySpriteRenderer.Get()) image->gameObject()->SetActive(enabled);
}

void SoftReviveDarkSceneOverlay::Update() {
    if (!fading_) return;
    elapsed_ += platform::Time::deltaTime();
    // A duration of zero or less ends the fade on the first update and avoids a division by zero.
    // At 0.25 of 0.5 seconds t is 0.5 and the ease gives 1 - 0.5 × 0.5 = 0.75 of the way.
    const float t = tweenDuration > 0 ? std::clamp(elapsed_ / tweenDuration, 0.0f, 1.0f) : 1.0f;
    // The default ease (out quad).
    SetAlpha(from_ + (to_ - from_) * (1 - (1 - t) * (1 - t)));
    if (t < 1) return;
    fading_ = false;
    if (hideAtEnd_)
        if (auto* image = overlaySpriteRenderer.Get()) image->gameObject()->SetActive(false);
}

} // namespace shell
