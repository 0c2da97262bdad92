// One page of the revive screen (or of the in-game quit screen): what it reports when shown, where it stands among
// the pages, whether it takes a reserved place, and whether it applies to this loss. The two pages that need no live
// event are here: out of space (always first, reserved) and lives.
#pragma once

#include "platform/core/Component.h"
#include "platform/core/Handle.h"
#include "platform/core/SceneObject.h"

#include <climits>
#include <string>

namespace shell {

class LoseFlowStep : public platform::Component {
public:
    virtual std::string AnalyticsName() const = 0;
    virtual int Priority() const = 0;
    virtual bool ReserveAdditionalStep() const = 0;
    virtual bool IsActive() const = 0;
    virtual void Show() { gameObject()->SetActive(true); }
    virtual void Hide() { gameObject()->SetActive(false); }
};

class LoseFlowStepOutOfSpace : public LoseFlowStep {
public:
    platform::Handle<platform::SceneObject> ReviveVideo;

    std::string AnalyticsName() const override { return "LoseFlow_OutOfSpace"; }
    int Priority() const override { return INT_MIN; }
    bool ReserveAdditionalStep() const override { return true; }
    bool IsActive() const override { return true; }
    void Show() override {
        if (platform::SceneObject* video = ReviveVideo.Get()) video->SetActive(true);
        LoseFlowStep::Show();
    }
};

class LoseFlowStepLives : public LoseFlowStep {
public:
    std::string AnalyticsName() const override { return "LoseFlow_Lives"; }
    // Read at every ask, so a configuration change applies at the next loss.
    int Priority() const override;
    bool ReserveAdditionalStep() const override { return false; }
    bool IsActive() const override { return true; }
};

} // namespace shell
