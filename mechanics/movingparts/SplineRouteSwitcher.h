// Sends a spline follower onto another spline at a junction: when the follower passes a node that joins two or more
// splines, the follower takes the spline of the node's second connection (with no looping) and, a frame later,
// starts just past that spline's beginning. A node with a single connection leaves the follower where it is.
#pragma once

#include "gameplay/grid/BoxStack.h"
#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/Handle.h"
#include "platform/math/SplineFollower.h"
#include "platform/runtime/ComponentRoutines.h"

#include <vector>

namespace mechanics::movingparts {

class SplineRouteSwitcher : public platform::Component {
public:
    // Where a switched follower starts: this fraction of the new spline's length.
    static constexpr double EntryPercent = 0.001;

    SplineRouteSwitcher() = default;
    // A copy finds its follower on its own first frame, as a new switcher does.
    SplineRouteSwitcher(const SplineRouteSwitcher& other) : Component(other), ExitRoute(other.ExitRoute) {}

    bool ExitRoute = false;

    // Watches another follower (none to watch nothing).
    void SetFollower(platform::SplineFollower* follower);
    platform::SplineFollower* Follower() const { return follower_.Get(); }
    void OnNodeReached(const std::vector<platform::SplineFollower::NodeConnection>& passed);

protected:
    void Start() override;
    void OnDestroy() override;

private:
    void Unsubscribe();
    platform::Routine EnterNewSpline();

    platform::Handle<platform::SplineFollower> follower_;
    platform::EventToken token_ = 0;
};

} // namespace mechanics::movingparts
