// Dims the board while the soft revive's lose flow runs: a loss fades the overlay in, a revive fades it out and
// hides it. Only with the soft revive switched on when the overlay is created.
#pragma once

#include "foundation/messaging/GameEvents.h"
#include "platform/core/Component.h"
#include "platform/core/Handle.h"
#include "platform/ui/Image.h"

namespace shell {

class SoftReviveDarkSceneOverlay : public platform::Component {
public:
    platform::Handle<platform::ui::Image> overlaySpriteRenderer;
    float targetAlpha = 1;
    float tweenDuration = 0.5f;

    // Without a fade: alpha targetAlpha or 0 and the overlay on or off.
    void SetOverlayEnabled(bool enabled);
    float Alpha() const;

protected:
    void Awake() override;
    void Update() override;
    void OnDestroy() override;

private:
    void OnFailed(const Kettlevane::Essentials::GameEvents::Failed&);
    void OnRevive(const Kettlevane::Essentials::GameEvents::Revive&);
    void SetAlpha(float alpha);
    void FadeTo(float alpha, bool hideAtEnd);

    bool bound_ = false;
    bool fading_ = false, hideAtEnd_ = false;
    float from_ = 0, to_ = 0, elapsed_ = 0;
};

} // namespace shell
