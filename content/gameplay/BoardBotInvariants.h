// What must hold of a board after every physics step, whatever was tapped and whenever: checked by the random player
// over the board's general state (balls, boxes, cells, customers, dock, controls), so that it keeps holding when
// mechanics arrive that make or destroy balls. Such a mechanic declares what it does through the ball ledger
// (BallManager::RemoveBall for a ball it takes away, BallComponent::HeldByRules while it holds one); balls it makes
// are registered like any other.
#pragma once

#include "content/gameplay/GameplayScene.h"
#include "foundation/kinds/ItemTypesEnum.h"
#include "platform/core/Handle.h"

#include <map>
#include <string>
#include <unordered_map>
#include <vector>

namespace gameplay {
class BallComponent;
class CustomerComponent;
} // namespace gameplay

namespace content::gameplay {

struct InvariantLimits {
    // Seconds of game time a ball may be free (neither on the dock, nor waiting at its entry, nor in a customer, nor
    // flying, nor held by a rule) while the dock has room for it: moving or lying still, it is on its way or stuck.
    // While the dock is full or closed the free balls queue for it, and their clocks stand still.
    float FreeSeconds = 20;
    // Speed (world units per second) under which a free ball counts as resting.
    float RestingSpeed = 0.05f;
    // Seconds the controls may stay disabled in one go while the game runs.
    float ControlsDisabledSeconds = 10;
    // How far (world units) a rolling ball's centre may reach into a closed cell: a touching ball reaches into it
    // by nothing, a ball pressed against it by a little.
    float ClosedCellTolerance = 0.2f;
    // How far outside the screen (a share of its size) a ball may be before it has left the drawn frame.
    float FrameMargin = 0.02f;
    // Seconds a ball from the magnet may be neither flying to a seat nor in a customer.
    float MagnetShortSeconds = 0.5f;
    // Seconds of game time the board may stand still (nothing made, served, launched, put on or taken off the dock,
    // no box coming or going, no customer moving, no move counted) with no box a tap would launch, while the level is
    // neither won nor lost.
    float StillSeconds = 10;
};

class BoardInvariants {
public:
    BoardInvariants(const BoardSceneRefs& refs, const BoardSceneOptions& scene, InvariantLimits limits = {});

    // Checks the board after a fixed step of `dt` seconds and appends each fault found, as one sentence.
    void Check(float dt, std::vector<std::string>& faults);
    // The board in one line (boxes, balls by place, customers, controls), for a fault that needs it; detailed, with
    // a line for every loose ball, the cells (open '.', closed '#', with their flow distance) and the boxes.
    std::string DescribeBoard(bool detailed = false) const;
    // After the game: nothing may still hold the controls.
    void CheckEnded(std::vector<std::string>& faults) const;

private:
    void CheckBalls(float dt, std::vector<std::string>& faults);
    void CheckColours(std::vector<std::string>& faults) const;
    void CheckControls(float dt, std::vector<std::string>& faults);
    void CheckStill(float dt, std::vector<std::string>& faults);

    BoardSceneRefs refs_;
    BoardSceneOptions scene_;
    InvariantLimits limits_;
    // Seats taken in every customer seen so far, kept after the customer has gone.
    struct SeenCustomer {
        platform::Handle<::gameplay::CustomerComponent> customer;
        int seats = 0;
    };
    std::unordered_map<const ::gameplay::CustomerComponent*, SeenCustomer> customers_;
    std::unordered_map<const ::gameplay::BallComponent*, float> free_;
    int goneSeats_ = 0;
    float controlsDisabledFor_ = 0;
    std::unordered_map<const ::gameplay::BallComponent*, float> magnetShort_;
    std::uint64_t stillSignature_ = 0;
    float stillFor_ = 0;
};

} // namespace content::gameplay
