// The magnet booster: empties one box of the board straight into the customers, also a box not playable yet (locked,
// iced, pillar-covered boxes and closed toggle boxes excepted). Fired, it opens the closed boxes it may take for the
// moment and marks them; the player taps one, whose balls fly to customers of their colour; the others close again.
// Pressed again before a box is chosen, it is cancelled and costs nothing.
#pragma once

#include "gameplay/controls/Controls.h"
#include "gameplay/core/DelayList.h"
#include "gameplay/level/IBoosterState.h"
#include "platform/core/Component.h"
#include "platform/core/Handle.h"
#include "platform/math/Vector3.h"

#include <functional>
#include <vector>

namespace gameplay {
class BallComponent;
class BoxComponent;
} // namespace gameplay

namespace mechanics {

class PowerUpMagnet : public platform::Component, public gameplay::IBoosterState {
public:
    static constexpr float ClosingTime = 0.5f;
    static constexpr float ReleaseDelay = 0.5f;
    static constexpr float BallInterval = 0.025f;
    // The flight of a ball from its slot to its customer's seat.
    static constexpr float SeatFlightSeconds = 0.5f;

    // The booster button's press: while the magnet waits for a box it is cancelled (this comes first: the magnet's
    // own wait disables the controls, which would otherwise refuse the press); refused while a box is being emptied
    // or the closing time runs; otherwise fired. Answers whether the press did anything.
    bool Press();
    // Shows the eligible boxes and waits for a tap; false when refused.
    bool Launch();
    // Ends a wait without using the magnet.
    void Cancel();
    // A tap on the board at that box while the magnet waits (the frame's pointer-down goes here). Ignored taps leave
    // the magnet waiting.
    void Choose(gameplay::BoxComponent* box);

    // Whether the magnet may take the box at all, and whether the box's lid is closed.
    static bool IsEligible(gameplay::BoxComponent* box);
    static bool IsToggleBoxLockedForMagnet(gameplay::BoxComponent* box);

    bool PowerUpInUse() const override { return powerUpInUse_; }
    std::string BoosterName() const override { return "Magnet"; }
    bool WaitingForInput() const { return waitForInput_; }
    bool Magneting() const { return magneting_; }
    bool Canceling() const { return canceling_; }
    float ClosingTimer() const { return closingTimer_; }
    const std::vector<platform::Handle<gameplay::BoxComponent>>& TempOpenBoxes() const { return tempOpen_; }

protected:
    void Update() override;

private:
    void ReleaseControls();
    void EndUse(bool used);
    // Sends the box's balls (and its partner's) to the nearest customers of their colour; false when the box cannot
    // start (already launching or spawning), in which case nothing is sent and `done` is never called.
    bool SendBallsToCustomers(gameplay::BoxComponent* box, std::function<void()> done);
    void SendOneBall(gameplay::BoxComponent* box, int slot);

public:
    // Hands a magnet ball to the nearest customer of its colour measured from `from`: a free one, else one held by
    // an obstacle (which breaks); a ball no customer has room for is taken away. True when a customer took it.
    static bool DeliverMagnetBall(gameplay::BallComponent* ball, platform::Vector3 from);

private:
    gameplay::Controls* FindControls();

    platform::Handle<gameplay::Controls> controls_;
    gameplay::ControlsDisableToken disable_;
    std::vector<platform::Handle<gameplay::BoxComponent>> tempOpen_, alreadyOpen_;
    platform::Handle<gameplay::BoxComponent> chosen_;
    platform::Handle<class TunnelComponent> sideTunnel_;
    bool fromSideTunnel_ = false, lastOfTunnel_ = false;
    platform::Vector3 chosenPosition_;
    bool powerUpInUse_ = false, waitForInput_ = false, magneting_ = false, canceling_ = false, ended_ = false;
    float closingTimer_ = 0;
    gameplay::DelayList delays_;
};

} // namespace mechanics
