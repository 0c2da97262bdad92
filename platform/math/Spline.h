// A path of cubic Bezier segments through knots, open or closed (conveyor loops, ball paths, ropes).
// Positions along it are addressed by a normalised distance t in [0, 1] (0 = first knot, 1 = the end, which for a
// closed loop is the first knot again) or by a distance; knot-index units (1.5 = the curve parameter halfway
// through segment 1) convert to and from t. Lengths come from a per-segment table rebuilt after every edit.
#pragma once

#include "platform/math/Quaternion.h"

#include <vector>

namespace platform {

// AutoSmooth takes Catmull-Rom tangents from the neighbouring knots; Linear makes straight segments (its handles
// point along the chords);
// Mirrored keeps TangentIn = -TangentOut; Broken uses both tangents as given.
enum class TangentMode { AutoSmooth = 0, Linear = 1, Mirrored = 2, Broken = 3 };

struct BezierKnot {
    Vector3 Position;
    // Handle offsets from Position, in the spline's own space.
    Vector3 TangentIn, TangentOut;
    Quaternion Rotation;

    BezierKnot() = default;
    explicit BezierKnot(Vector3 position) : Position(position) {}
    BezierKnot(Vector3 position, Vector3 tangentIn, Vector3 tangentOut, Quaternion rotation = Quaternion::Identity())
        : Position(position), TangentIn(tangentIn), TangentOut(tangentOut), Rotation(rotation) {}
};

class Spline {
public:
    Spline() = default;
    explicit Spline(const std::vector<Vector3>& points, bool closed = false,
                    TangentMode mode = TangentMode::AutoSmooth);

    int Count() const { return static_cast<int>(knots_.size()); }
    const BezierKnot& operator[](int index) const { return knots_[static_cast<std::size_t>(index)]; }
    TangentMode GetTangentMode(int index) const { return modes_[static_cast<std::size_t>(index)]; }
    void Add(const BezierKnot& knot, TangentMode mode = TangentMode::Broken);
    void Insert(int index, const BezierKnot& knot, TangentMode mode = TangentMode::Broken);
    void SetKnot(int index, const BezierKnot& knot);
    void SetTangentMode(int index, TangentMode mode);
    void RemoveAt(int index);
    void Clear();
    bool Closed() const { return closed_; }
    void SetClosed(bool closed);

    // Segments between knots: Count() - 1 when open, Count() when closed (with at least two knots).
    int GetCurveCount() const;
    float GetCurveLength(int curve) const;
    float GetLength() const;

    Vector3 EvaluatePosition(float t) const;
    // Derivative with respect to the curve parameter (not normalised; zero on a degenerate spline).
    Vector3 EvaluateTangent(float t) const;
    // The knots' up directions blended along the segment and made perpendicular to the tangent.
    Vector3 EvaluateUpVector(float t) const;
    Quaternion EvaluateRotation(float t) const;
    void Evaluate(float t, Vector3& position, Vector3& tangent, Vector3& up) const;

    // Position at a distance from the start; wraps on a closed loop and clamps on an open path.
    Vector3 GetPointAtDistance(float distance) const;
    float DistanceToNormalizedT(float distance) const;
    // `count` points evenly spaced by distance; a closed loop does not repeat its first point at the end.
    std::vector<Vector3> Sample(int count) const;

    float ConvertIndexUnitToNormalizedUnit(float indexT) const;
    float ConvertNormalizedUnitToIndexUnit(float t) const;

private:
    struct Curve {
        Vector3 p0, p1, p2, p3;
    };
    static constexpr int kTableSteps = 32;

    Curve GetCurve(int index) const;
    BezierKnot Resolved(int index) const;
    // Curve index and its parameter for a normalised distance.
    void Locate(float t, int& curve, float& u) const;
    float WrapT(float t) const;
    // Distance from the start of the spline to parameter u of a curve.
    float LengthAt(int curve, float u) const;
    void Touch() { dirty_ = true; }
    void BuildTable() const;

    std::vector<BezierKnot> knots_;
    std::vector<TangentMode> modes_;
    bool closed_ = false;
    mutable bool dirty_ = true;
    mutable std::vector<float> table_; // cumulative length at each table step, for all curves in order
    mutable float length_ = 0;
};

} // namespace platform
