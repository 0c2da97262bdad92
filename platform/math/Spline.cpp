/*
 * Runs a smooth path of cubic Bezier curves through a list of knots and evaluates it by a
 * normalised t proportional to arc length. Edits end in Touch, and queries go through BuildTable,
 * which rebuilds the table of running lengths when dirty_ is set. Locate turns t into a curve and
 * a local u by searching that table; LengthAt goes the other way. knots_ and modes_ run in
 * parallel and must change together.
 */
#include "platform/math/Spline.h"

#include "platform/math/detail/Bezier.h"

#include <algorithm>

namespace platform {

Spline::Spline(const std::vector<Vector3>& points, bool closed, TangentMode mode) : closed_(closed) {
    for (Vector3 p : points)
        Add(BezierKnot(p), mode);
}

void Spline::Add(const BezierKnot& knot, TangentMode mode) {
    Insert(Count(), knot, mode);
}

void Spline::Insert(int index, const BezierKnot& knot, TangentMode mode) {
    // Out-of-range positions are clamped, not refused: a negative index inserts at the front and a
    // large one appends.
    index = Mathf::Clamp(index, 0, Count());
    knots_.insert(knots_.begin() + index, knot);
    modes_.insert(modes_.begin() + index, mode);
    SetTangentMode(index, mode);
}

void Spline::SetKnot(int index, const BezierKnot& knot) {
    if (index < 0 || index >= Count()) return;
    knots_[static_cast<std::size_t>(index)] = knot;
    // Applying the current mode again makes a Mirrored knot replace the TangentIn just given.
    SetTangentMode(index, GetTangentMode(index));
}

void Spline::SetTangentMode(int index, TangentMode mode) {
    if (index < 0 || index >= Count()) return;
    modes_[static_cast<std::size_t>(index)] = mode;
    BezierKnot& k = knots_[static_cast<std::size_t>(index)];
    // Mirroring depends on this knot alone, so it is stored at once with TangentOut winning.
    // Linear and AutoSmooth depend on the neighbours, so Resolved works them out on each read.
    if (mode == TangentMode::Mirrored) k.TangentIn = -k.TangentOut;
    Touch();
}

void Spline::RemoveAt(int index) {
    if (index < 0 || index >= Count()) return;
    knots_.erase(knots_.begin() + index);
    modes_.erase(modes_.begin() + index);
    Touch();
}

void Spline::Clear() {
    knots_.clear();
    modes_.clear();
    Touch();
}

void Spline::SetClosed(bool closed) {
    closed_ = closed;
    Touch();
}

int Spline::GetCurveCount() const {
    if (Count() < 2) return 0;
    // A closed spline has one more curve, from the last knot to the first: four knots give 3
    // curves open and 4 closed.
    return closed_ ? Count() : Count() - 1;
}

// Returns a copy with the handles its mode implies and leaves the stored tangents alone. The index
// must be valid.
BezierKnot Spline::Resolved(int index) const {
    BezierKnot k = knots_[static_cast<std::size_t>(index)];
    TangentMode mode = modes_[static_cast<std::size_t>(index)];
    int n = Count();
    if (mode == TangentMode::Linear) {
        // Handles a third of the way along each chord keep a straight segment evenly parameterised.
        k.TangentOut = index + 1 < n || closed_ ? (knots_[(index + 1) % n].Position - k.Position) / 3.0f : Vector3();
        k.TangentIn = index > 0 || closed_ ? (knots_[(index + n - 1) % n].Position - k.Position) / 3.0f : Vector3();
    } else if (mode == TangentMode::AutoSmooth) {
        // An open end lacks one neighbour, so the other is reflected through the knot. For knots
        // at 0 and 6, the first gets prev = -6 and a handle of 12 / 6 = 2, a third of the chord.
        bool first = index == 0 && !closed_, last = index == n - 1 && !closed_;
        Vector3 prev = first ? k.Position * 2.0f - knots_[1 % n].Position : knots_[(index + n - 1) % n].Position;
        Vector3 next = last ? k.Position * 2.0f - knots_[(n - 2 + n) % n].Position : knots_[(index + 1) % n].Position;
        // Catmull-Rom through the neighbours, written as Bezier handles.
        k.TangentOut = (next - prev) / 6.0f;
        k.TangentIn = -k.TangentOut;
    }
    return k;
}

// Handles are offsets from their knot, so they are added to its position. The modulo joins the
// last knot to the first when closed.
Spline::Curve Spline::GetCurve(int index) const {
    BezierKnot a = Resolved(index), b = Resolved((index + 1) % Count());
    return {a.Position, a.Position + a.TangentOut, b.Position + b.TangentIn, b.Position};
}

// Entry c * kTableSteps + s - 1 holds the length from the start of the spline to the end of step s
// of curve c; the leading 0 is not stored. It fills cached members, so even a const query may
// write.
void Spline::BuildTable() const {
    if (!dirty_) return;
    dirty_ = false;
    table_.clear();
    length_ = 0;
    for (int c = 0; c < GetCurveCount(); ++c) {
        Curve k = GetCurve(c);
        Vector3 previous = k.p0;
        for (int s = 1; s <= kTableSteps; ++s) {
            Vector3 p = Bezier::CubicPoint(k.p0, k.p1, k.p2, k.p3, static_cast<float>(s) / kTableSteps);
            length_ += Vector3::Distance(previous, p);
            table_.push_back(length_);
            previous = p;
        }
    }
}

float Spline::GetLength() const {
    BuildTable();
    return length_;
}

float Spline::GetCurveLength(int curve) const {
    if (curve < 0 || curve >= GetCurveCount()) return 0;
    BuildTable();
    std::size_t end = static_cast<std::size_t>((curve + 1) * kTableSteps) - 1;
    // The entry just before this curve's first one is the length at which the curve starts; curve
    // 0 has none.
    float start = curve == 0 ? 0.0f : table_[end - kTableSteps];
    return table_[end] - start;
}

float Spline::WrapT(float t) const {
    if (std::isnan(t)) return 0;
    if (!closed_) return Mathf::Clamp01(t);
    // On a closed spline t = 1 stays 1, the end of the last curve, instead of wrapping to 0; 1.25
    // wraps to 0.25.
    if (t >= 0 && t <= 1) return t;
    return Mathf::Repeat(t, 1.0f);
}

void Spline::Locate(float t, int& curve, float& u) const {
    BuildTable();
    int curves = GetCurveCount();
    curve = 0;
    u = 0;
    if (curves == 0) return;
    // With no length to measure by, t is shared evenly among the curves: t = 0.5 over 4 curves
    // gives curve 2, u = 0.
    if (length_ <= 0) {
        float index = WrapT(t) * static_cast<float>(curves);
        curve = std::min(static_cast<int>(index), curves - 1);
        u = index - static_cast<float>(curve);
        return;
    }
    float target = WrapT(t) * length_;
    // Finds the first step ending at or beyond the target, then interpolates inside it. If
    // kTableSteps were 10, step 23 would be curve 2 with u between 0.3 and 0.4.
    auto at = std::lower_bound(table_.begin(), table_.end(), target);
    if (at == table_.end()) --at;
    auto step = static_cast<int>(at - table_.begin());
    float before = step == 0 ? 0.0f : table_[static_cast<std::size_t>(step - 1)];
    float span = *at - before;
    float within = span > 0 ? (target - before) / span : 0.0f;
    curve = step / kTableSteps;
    u = (static_cast<float>(step % kTableSteps) + Mathf::Clamp01(within)) / kTableSteps;
}

Vector3 Spline::EvaluatePosition(float t) const {
    if (Count() == 0) return {};
    if (Count() == 1) return knots_[0].Position;
    int c;
    float u;
    Locate(t, c, u);
    Curve k = GetCurve(c);
    return Bezier::CubicPoint(k.p0, k.p1, k.p2, k.p3, u);
}

Vector3 Spline::EvaluateTangent(float t) const {
    if (Count() < 2) return {};
    int c;
    float u;
    Locate(t, c, u);
    Curve k = GetCurve(c);
    Vector3 d = Bezier::CubicTangent(k.p0, k.p1, k.p2, k.p3, u);
    // Straight segments have zero-length handles, so the derivative vanishes at their ends: use the chord.
    return d.SqrMagnitude() > 1e-12f ? d : k.p3 - k.p0;
}

Vector3 Spline::EvaluateUpVector(float t) const {
    if (Count() == 0) return Vector3::Up();
    if (Count() == 1) return knots_[0].Rotation * Vector3::Up();
    int c;
    float u;
    Locate(t, c, u);
    Quaternion r = Quaternion::Slerp(knots_[static_cast<std::size_t>(c)].Rotation,
                                     knots_[static_cast<std::size_t>((c + 1) % Count())].Rotation, u);
    Vector3 up = r * Vector3::Up(), forward = EvaluateTangent(t).Normalized();
    // Removes the part of up that lies along the path so the two are perpendicular. If they are
    // nearly parallel almost nothing remains to normalise, and the blended up is returned as it
    // is.
    Vector3 flat = up - forward * Vector3::Dot(up, forward);
    return flat.SqrMagnitude() > 1e-10f ? flat.Normalized() : up;
}

Quaternion Spline::EvaluateRotation(float t) const {
    return Quaternion::LookRotation(EvaluateTangent(t), EvaluateUpVector(t));
}

void Spline::Evaluate(float t, Vector3& position, Vector3& tangent, Vector3& up) const {
    position = EvaluatePosition(t);
    tangent = EvaluateTangent(t);
    up = EvaluateUpVector(t);
}

float Spline::DistanceToNormalizedT(float distance) const {
    float length = GetLength();
    // The result is not limited to [0, 1]. WrapT does that later, so a distance past the end stops
    // there on an open spline and goes round again on a closed one.
    return length > 0 ? distance / length : 0.0f;
}

Vector3 Spline::GetPointAtDistance(float distance) const {
    return EvaluatePosition(DistanceToNormalizedT(distance));
}

std::vector<Vector3> Spline::Sample(int count) const {
    std::vector<Vector3> points;
    if (count <= 0) return points;
    points.reserve(static_cast<std::size_t>(count));
    // A closed spline divides by count so that the last sample does not repeat the first. Five
    // samples fall at 0, 0.25 ... 1 when open and at 0, 0.2 ... 0.8 when closed.
    float steps = static_cast<float>(closed_ ? count : count - 1);
    for (int i = 0; i < count; ++i)
        points.push_back(EvaluatePosition(steps > 0 ? static_cast<float>(i) / steps : 0));
    return points;
}

float Spline::LengthAt(int curve, float u) const {
    BuildTable();
    float scaled = Mathf::Clamp01(u) * kTableSteps;
    // u = 1 would index one step too far, so it stays in the last step with a fraction of 1, which
    // yields the curve's full end length.
    int step = std::min(static_cast<int>(scaled), kTableSteps - 1);
    std::size_t base = static_cast<std::size_t>(curve * kTableSteps), at = base + static_cast<std::size_t>(step);
    float before = at == 0 ? 0.0f : table_[at - 1];
    // Linear within a table step, the same rule Locate inverts.
    return before + (table_[at] - before) * (scaled - static_cast<float>(step));
}

// The whole part of `indexT` picks the curve and the fraction is its u, so 1.5 means u = 0.5 on
// the second curve. The result is a share of the total length.
float Spline::ConvertIndexUnitToNormalizedUnit(float indexT) const {
    int curves = GetCurveCount();
    float length = GetLength();
    if (curves == 0 || length <= 0 || std::isnan(indexT)) return 0;
    indexT = Mathf::Clamp(indexT, 0.0f, static_cast<float>(curves));
    int curve = std::min(static_cast<int>(indexT), curves - 1);
    return LengthAt(curve, indexT - static_cast<float>(curve)) / length;
}

float Spline::ConvertNormalizedUnitToIndexUnit(float t) const {
    int curve;
    float u;
    if (GetCurveCount() == 0) return 0;
    // Returns the exact curve count at an open end, free of rounding in the table search.
    if (!closed_ && WrapT(t) >= 1.0f) return static_cast<float>(GetCurveCount());
    Locate(t, curve, u);
    return static_cast<float>(curve) + u;
}

} // namespace platform
