/*
 * Turns distances in world units into normalised positions on a spline, moves an object through
 * them and finds the node-bearing knots it passes. Each frame Update hands speed times frame time
 * to Move, which splits the distance into legs at the path ends, has Crossed collect the knots of
 * each leg, places the object and then raises onNode once. The link between node and spline is
 * stored on both sides, in connections_ and nodes_, and AddConnection, RemoveConnection and
 * OnDestroy keep the two in step. Both sides hold handles, so lookups skip entries whose object is
 * gone.
 */
#include "platform/math/SplineFollower.h"

#include "platform/core/Transform.h"
#include "platform/time/Time.h"

#include <algorithm>
#include <cmath>

namespace platform {

namespace {
// Normalised distance of a knot along the spline.
double KnotPercent(const Spline& s, int knot) {
    return static_cast<double>(s.ConvertIndexUnitToNormalizedUnit(static_cast<float>(knot)));
}
// A move longer than this many laps is cut short (a tiny spline and a large step).
constexpr int kMaxLegs = 16;
} // namespace

float SplineComputer::CalculateLength() const {
    // The absolute value keeps the length positive on a mirrored object. A zero result makes Move
    // do nothing and SetDistance go to the start.
    return spline.GetLength() * std::fabs(transform()->lossyScale().x);
}

Vector3 SplineComputer::EvaluateWorldPosition(double percent) const {
    return transform()->TransformPoint(spline.EvaluatePosition(static_cast<float>(percent)));
}

// Several nodes may sit on one knot; the first live one in the order of attachment wins.
SplineNode* SplineComputer::GetNode(int knot) const {
    for (const auto& [k, node] : nodes_)
        if (k == knot)
            if (SplineNode* n = node.Get()) return n;
    return nullptr;
}

std::vector<int> SplineComputer::NodedKnots() const {
    std::vector<int> knots;
    for (const auto& [k, node] : nodes_)
        if (node.Alive()) knots.push_back(k);
    std::sort(knots.begin(), knots.end());
    // unique drops only adjacent duplicates, so the sort has to come first. Duplicates arise when
    // two nodes share a knot.
    knots.erase(std::unique(knots.begin(), knots.end()), knots.end());
    return knots;
}

// Does not look for duplicates itself; AddConnection has already refused them.
void SplineComputer::Attach(int knot, SplineNode* node) {
    nodes_.emplace_back(knot, Handle<SplineNode>(node));
}

void SplineComputer::Detach(const SplineNode* node, int knot) {
    std::erase_if(nodes_, [&](const auto& entry) {
        // Dead entries of any knot are cleared along the way. A node being destroyed is removed
        // whether or not its handle still counts as alive.
        return !entry.second.Alive() || (entry.first == knot && entry.second.Get() == node);
    });
}

bool SplineNode::AddConnection(SplineComputer* spline, int pointIndex) {
    if (!spline || pointIndex < 0 || pointIndex >= spline->spline.Count()) return false;
    for (const Connection& c : connections_)
        if (c.spline.Get() == spline && c.pointIndex == pointIndex) return false;
    // The index is kept as a plain number and is not renumbered when knots are inserted or removed
    // later.
    connections_.push_back({Handle<SplineComputer>(spline), pointIndex});
    spline->Attach(pointIndex, this);
    return true;
}

void SplineNode::RemoveConnection(SplineComputer* spline, int pointIndex) {
    std::erase_if(connections_,
                  [&](const Connection& c) { return c.spline.Get() == spline && c.pointIndex == pointIndex; });
    if (spline) spline->Detach(this, pointIndex);
}

std::vector<SplineNode::Connection> SplineNode::GetConnections() const {
    std::vector<Connection> live;
    for (const Connection& c : connections_)
        if (c.spline.Alive()) live.push_back(c);
    return live;
}

void SplineNode::OnDestroy() {
    for (const Connection& c : connections_)
        if (SplineComputer* s = c.spline.Get()) s->Detach(this, c.pointIndex);
    connections_.clear();
}

// onNode is missing from the list, so it starts out empty; a field added to the class must be
// added here too or copies will lose it.
SplineFollower::SplineFollower(const SplineFollower& other)
    : Component(other), followSpeed(other.followSpeed), follow(other.follow), wrapMode(other.wrapMode),
      spline_(other.spline_), percent_(other.percent_), direction_(other.direction_) {}

void SplineFollower::SetSpline(SplineComputer* value) {
    spline_ = Handle<SplineComputer>(value);
    percent_ = std::clamp(percent_, 0.0, 1.0);
}

void SplineFollower::SetPercent(double percent) {
    // Infinite and NaN values go to the start; the finite check is needed because clamping would
    // not turn NaN into a number.
    percent_ = std::isfinite(percent) ? std::clamp(percent, 0.0, 1.0) : 0.0;
    Place();
}

void SplineFollower::SetDistance(float distance) {
    SplineComputer* s = spline_.Get();
    const float length = s ? s->CalculateLength() : 0;
    // With a world length of 20, a distance of 5 gives 0.25. Distances past either end are
    // clamped, even on a closed loop.
    SetPercent(length > 0 ? static_cast<double>(distance) / length : 0.0);
}

void SplineFollower::Update() {
    if (follow) Move(followSpeed * Time::deltaTime());
}

void SplineFollower::Place() {
    if (SplineComputer* s = spline_.Get()) transform()->SetPosition(s->EvaluateWorldPosition(percent_));
}

void SplineFollower::Crossed(const Spline& s, double from, double to, std::vector<int>& out) const {
    std::vector<std::pair<double, int>> hits;
    auto consider = [&](int knot, double at) {
        // Leaving out the start stops a knot on which one move ended from being reported again by
        // the next.
        if ((to > from && at > from && at <= to) || (to < from && at < from && at >= to)) hits.emplace_back(at, knot);
    };
    for (int k = 0; k < s.Count(); ++k)
        consider(k, KnotPercent(s, k));
    // On a loop the first knot is also the end.
    if (s.Closed() && s.Count() > 0) consider(0, 1.0);
    std::sort(hits.begin(), hits.end());
    // Pairs sort by position and then knot index, so reversing gives the running order for a
    // backward move.
    if (to < from) std::reverse(hits.begin(), hits.end());
    for (const auto& hit : hits)
        out.push_back(hit.second);
}

void SplineFollower::Move(float distance) {
    SplineComputer* computer = spline_.Get();
    if (!computer || !std::isfinite(distance) || distance == 0) return;
    const float length = computer->CalculateLength();
    if (!(length > 0)) return;
    const Spline& s = computer->spline;
    // A fraction of the whole path: 5 units on a length of 20 is 0.25, negated while PingPong runs
    // back.
    double remaining = static_cast<double>(distance) / length * direction_;
    std::vector<int> knots;
    for (int leg = 0; leg < kMaxLegs && remaining != 0; ++leg) {
        const double target = percent_ + remaining;
        if (target >= 0 && target <= 1) {
            Crossed(s, percent_, target, knots);
            percent_ = target;
            break;
        }
        const double edge = remaining > 0 ? 1.0 : 0.0;
        Crossed(s, percent_, edge, knots);
        // Only the part beyond the end is carried on: from 0.9 with 0.3 to go, 0.1 is used and 0.2
        // remains.
        remaining -= edge - percent_;
        percent_ = edge;
        if (wrapMode == SplineWrapMode::Default) break;
        if (wrapMode == SplineWrapMode::PingPong) {
            direction_ = -direction_;
            // The carried 0.2 becomes -0.2, so the next leg ends at 0.8.
            remaining = -remaining;
            continue;
        }
        // Loop: jump to the other end; on an open path its knot is passed as well.
        percent_ = 1.0 - edge;
        // Pushed by hand because the next leg starts on this knot and Crossed leaves out its
        // start. A closed loop has already reported knot 0 on reaching the edge.
        if (!s.Closed() && s.Count() > 0) knots.push_back(edge > 0 ? 0 : s.Count() - 1);
    }
    // Placed before the event, so listeners find the object at its final position.
    Place();
    std::vector<NodeConnection> passed;
    for (int k : knots)
        if (SplineNode* node = computer->GetNode(k)) passed.push_back({Handle<SplineNode>(node), k});
    if (!passed.empty()) onNode.Raise(passed);
}

} // namespace platform
