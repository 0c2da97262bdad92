// Splines placed in the scene, the junction nodes that join their knots, and a follower that moves an object along
// one of them.
//
// A SplineComputer holds a spline whose knots are in its object's local space. A SplineNode joins knots of one or
// more splines (each a connection: the spline and the knot's index); it only records the junction, it does not move
// the knots. A SplineFollower advances its object along its spline at a world speed each frame and reports the
// junctions it passes: every knot crossed during the frame that carries a node, in the order passed. At the ends an
// open path stops (Default), jumps to the other end (Loop) or turns back (PingPong). Placing the follower with
// SetPercent or SetDistance reports nothing.
#pragma once

#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/Handle.h"
#include "platform/math/Spline.h"

#include <utility>
#include <vector>

namespace platform {

class SplineNode;

class SplineComputer : public Component {
public:
    Spline spline;

    // Length in world units (the local length times the object's x scale).
    float CalculateLength() const;
    Vector3 EvaluateWorldPosition(double percent) const;
    // The live node on a knot, or null.
    SplineNode* GetNode(int knot) const;
    // The knots that carry a live node, ascending.
    std::vector<int> NodedKnots() const;

private:
    friend class SplineNode;
    void Attach(int knot, SplineNode* node);
    void Detach(const SplineNode* node, int knot);

    std::vector<std::pair<int, Handle<SplineNode>>> nodes_;
};

class SplineNode : public Component {
public:
    struct Connection {
        Handle<SplineComputer> spline;
        int pointIndex = 0;
    };

    // Joins a knot of a spline to the node (once per spline and knot; a knot outside the spline is refused).
    bool AddConnection(SplineComputer* spline, int pointIndex);
    void RemoveConnection(SplineComputer* spline, int pointIndex);
    // In the order they were added; connections of destroyed splines are left out.
    std::vector<Connection> GetConnections() const;

protected:
    void OnDestroy() override;

private:
    std::vector<Connection> connections_;
};

enum class SplineWrapMode { Default = 0, Loop = 1, PingPong = 2 };

class SplineFollower : public Component {
public:
    // A junction passed: the node and the knot of the followed spline it sits on.
    struct NodeConnection {
        Handle<SplineNode> node;
        int point = 0;
    };

    SplineFollower() = default;
    // A copy keeps the settings and the place on the spline, not the listeners of the original.
    SplineFollower(const SplineFollower& other);

    // The junctions passed during one move, in the order passed.
    Event<const std::vector<NodeConnection>&> onNode;
    // World units per second; a negative speed runs towards the start.
    float followSpeed = 1;
    bool follow = true;
    SplineWrapMode wrapMode = SplineWrapMode::Default;

    SplineComputer* spline() const { return spline_.Get(); }
    // Keeps the percent (clamped to the path); the object is placed on the new spline at the next move or set.
    void SetSpline(SplineComputer* value);
    double GetPercent() const { return percent_; }
    // Both place the object at once and report no junction.
    void SetPercent(double percent);
    void SetDistance(float distance);
    // Moves by a distance along the path (in the current running direction), reporting the junctions passed.
    void Move(float distance);

protected:
    void Update() override;

private:
    void Place();
    // Knots crossed going from `from` to `to` (excluding `from`, including `to`), in the order passed.
    void Crossed(const Spline& s, double from, double to, std::vector<int>& out) const;

    Handle<SplineComputer> spline_;
    double percent_ = 0;
    // +1 or -1; PingPong turns it at the ends.
    int direction_ = 1;
};

} // namespace platform
