/*
 * Keeps one subscription to the watched follower's node event and moves that follower to another
 * spline from inside the event; the handle and the token describe the same follower, so they
 * change together.
 */
#include "mechanics/movingparts/SplineRouteSwitcher.h"

#include "platform/core/SceneObject.h"

namespace mechanics::movingparts {

using platform::SplineFollower;

void SplineRouteSwitcher::Start() {
    if (auto* follower = gameObject()->GetComponent<SplineFollower>()) SetFollower(follower);
}

void SplineRouteSwitcher::OnDestroy() {
    Unsubscribe();
}

void SplineRouteSwitcher::Unsubscribe() {
    if (SplineFollower* follower = follower_.Get(); follower && token_) follower->onNode.Unsubscribe(token_);
    token_ = 0;
}

void SplineRouteSwitcher::SetFollower(SplineFollower* follower) {
    // Must run while the handle still points at the old follower: the token belongs to that
    // follower's event, and overwriting the handle first would leave the old subscription in
    // place.
    Unsubscribe();
    follower_ = platform::Handle<SplineFollower>(follower);
    if (!follower) return;
    token_ = follower->onNode.Subscribe(
        [this](const std::vector<SplineFollower::NodeConnection>& passed) { OnNodeReached(passed); });
}

void SplineRouteSwitcher::OnNodeReached(const std::vector<SplineFollower::NodeConnection>& passed) {
    SplineFollower* follower = follower_.Get();
    if (passed.empty() || !follower || !ExitRoute) return;
    // Several nodes may be passed in one step, but the first alone decides, so one event causes at
    // most one switch.
    platform::SplineNode* node = passed.front().node.Get();
    if (!node) return;
    const auto connections = node->GetConnections();
    if (connections.size() < 2) return;
    platform::SplineComputer* next = connections[1].spline.Get();
    if (!next) return;
    follower->SetSpline(next);
    follower->wrapMode = platform::SplineWrapMode::Default;
    platform::StartRoutine(this, EnterNewSpline());
}

platform::Routine SplineRouteSwitcher::EnterNewSpline() {
    co_yield platform::RoutineWait::NextFrame();
    // The routine stops with the switcher; the follower may have gone meanwhile.
    if (SplineFollower* follower = follower_.Get()) follower->SetPercent(EntryPercent);
}

} // namespace mechanics::movingparts
