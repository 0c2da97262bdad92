/*
 * Builds a small tap-to-play board in code and runs it frame by frame. Build makes the grid, the
 * loop and the customers in that order, because cell positions read the stored options and
 * customers search the finished loop. Update then finds the box under the pointer, hands it to Tap
 * on a click, moves the outline and advances the balls. A tapped box's child balls are replaced by
 * free ones in balls_, which ease down to the loop's top run and then ride by distance until
 * TryTake gives them to the customer of their colour. Scene objects are held through handles and
 * looked up again when needed.
 */
#include "content/demo/DemoBoard.h"

#include "platform/core/SceneObject.h"
#include "platform/input/Input.h"
#include "platform/render/Animator.h"
#include "platform/render/Camera.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/Outline.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/TextMesh.h"
#include "platform/time/Time.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <memory>
#include <string>

namespace content::demo {

using namespace platform;
using namespace platform::render;

namespace {
// A 0.6 box in a 0.72 cell leaves a gap of 0.12 between neighbours. kGridTop is the centre of row
// 0, not its upper edge.
constexpr float kCell = 0.72f, kBoxSize = 0.6f, kGridTop = 4.0f;
// These bounds describe the line the balls ride along; the belt tube is drawn around that same
// line.
constexpr float kLoopLeft = -2.2f, kLoopRight = 2.2f, kLoopTop = -1.3f, kLoopBottom = -3.1f, kLoopCorner = 0.5f;
constexpr float kBallSize = 0.28f, kFallSeconds = 0.45f, kBeltSpeed = 1.6f;
constexpr int kLoopCapacity = 40, kCustomers = 5;
// Boxes and customers copy their colours from here, so TryTake can compare them exactly. With five
// customers for five entries, every colour has one taker; with fewer customers, balls of the
// remaining colours would circle for good and use up loop capacity.
const Color kPalette[] = {
    {0.93f, 0.29f, 0.31f}, {0.25f, 0.56f, 0.95f}, {0.35f, 0.80f, 0.40f}, {0.98f, 0.80f, 0.25f}, {0.66f, 0.42f, 0.90f}};
const Color kBoxColor{0.86f, 0.88f, 0.93f}, kBeltColor{0.36f, 0.39f, 0.48f}, kPanelColor{0.22f, 0.24f, 0.33f};

// Xorshift generator that advances the caller's state in place. A state of 0 would stay 0 forever,
// so the caller must start from a non-zero value. From 1 the first result is 270369, which modulo
// 5 picks palette entry 4.
std::uint32_t Next(std::uint32_t& s) {
    s ^= s << 13;
    s ^= s >> 17;
    s ^= s << 5;
    return s;
}

// The material is created anew on each call, so setting its colour tints this object alone. The
// renderer is returned for further changes, such as the panel's corner radius in BuildGrid.
MeshRenderer* AddMesh(SceneObject* o, std::shared_ptr<Mesh> mesh, Color c, int order = 0) {
    o->AddComponent<MeshFilter>(std::move(mesh));
    auto* r = o->AddComponent<MeshRenderer>(std::make_shared<Material>("Standard", o->name()));
    r->sharedMaterial()->SetColor(c);
    r->sortingOrder = order;
    return r;
}

// The position goes through SetPosition but the scale is local, so a child's final size is also
// multiplied by its parent's scale. A null parent is used for objects that start outside the
// board.
SceneObject* Spawn(const char* name, Transform* parent, Vector3 at, Vector3 scale) {
    auto* o = SceneObject::Create(name, parent);
    o->transform()->SetPosition(at);
    o->transform()->SetLocalScale(scale);
    return o;
}

// A short pop of the box when it is tapped.
std::shared_ptr<const AnimatorController> BoxController() {
    // Built once, on the first call, and then shared by all boxes. The name "Tap" has to match in
    // the parameter, the condition and the SetTrigger call in DemoBoard::Tap.
    static std::shared_ptr<const AnimatorController> controller = [] {
        auto c = std::make_shared<AnimatorController>();
        AnimatorControllerParameter tap;
        tap.name = "Tap";
        c->parameters = {tap};
        AnimatorState idle, pop;
        idle.name = "Idle";
        pop.name = "Pop";
        pop.length = 0.25f;
        AnimationTrack scale;
        // The keys are full scales rather than factors: 0.6 grows to 0.69 in x and y and returns
        // to 0.6. They start and end at the spawn scale, so the box does not jump on entering or
        // leaving the state.
        scale.keys = {{0, {kBoxSize, kBoxSize, kBoxSize, 0}},
                      {0.4f, {kBoxSize * 1.15f, kBoxSize * 1.15f, kBoxSize, 0}},
                      {1, {kBoxSize, kBoxSize, kBoxSize, 0}}};
        pop.tracks = {scale};
        AnimatorStateTransition toPop, back;
        toPop.destinationState = "Pop";
        toPop.conditions = {{AnimatorConditionMode::If, "Tap", 0}};
        // No condition here: exit time alone brings the box back to Idle, ready for another
        // trigger.
        back.destinationState = "Idle";
        back.hasExitTime = true;
        idle.transitions = {toPop};
        pop.transitions = {back};
        AnimatorControllerLayer layer;
        layer.states = {idle, pop};
        c->layers = {layer};
        return c;
    }();
    return controller;
}
} // namespace

DemoBoard* DemoBoard::Build(const DemoBoardOptions& options) {
    auto* camObject = SceneObject::Create("Main Camera");
    camObject->SetTag(Camera::kMainCameraTag);
    camObject->transform()->SetPosition({0, 0, -10});
    auto* cam = camObject->AddComponent<Camera>();
    cam->orthographicSize = 5.0f;
    cam->backgroundColor = {0.13f, 0.14f, 0.2f, 1};

    auto* root = SceneObject::Create("Demo Board");
    auto* board = root->AddComponent<DemoBoard>();
    board->options_ = options;
    // The upper limit of 3 balls matches the three slots in BuildGrid, which are indexed without a
    // further check. The clamped copy must be stored before BuildGrid runs, since CellPosition
    // reads options_.columns.
    board->options_.columns = std::clamp(options.columns, 1, 7);
    board->options_.rows = std::clamp(options.rows, 1, 7);
    board->options_.ballsPerBox = std::clamp(options.ballsPerBox, 0, 3);
    board->BuildGrid(board->options_);
    board->BuildLoop();
    board->BuildCustomers();
    return board;
}

// Columns are centred on x = 0 and rows run downwards. With 7 columns half is 3, so column 0 lies
// at -2.16; row 6 lies at 4 - 4.32 = -0.32. Indices are not range-checked.
Vector3 DemoBoard::CellPosition(int column, int row) const {
    float half = static_cast<float>(options_.columns - 1) * 0.5f;
    return {(static_cast<float>(column) - half) * kCell, kGridTop - static_cast<float>(row) * kCell, 0};
}

// Gives null for a cell outside the grid, and also when the handle no longer resolves to an
// object.
SceneObject* DemoBoard::BoxAt(int column, int row) const {
    for (const Box& b : boxes_)
        if (b.column == column && b.row == row) return b.object.Get();
    return nullptr;
}

void DemoBoard::BuildGrid(const DemoBoardOptions& options) {
    float gridHeight = static_cast<float>(options.rows) * kCell;
    // Half a cell is added back because kGridTop is a row centre. For 7 rows the panel centre is 4
    // - 2.52 + 0.36 = 1.84, midway between the first and last rows.
    auto* panel = Spawn("Board Panel", transform(), {0, kGridTop - gridHeight * 0.5f + kCell * 0.5f, 2},
                        {static_cast<float>(options.columns) * kCell + 0.3f, gridHeight + 0.3f, 1});
    AddMesh(panel, Mesh::Primitive(MeshKind::RoundedBox), kPanelColor)->mesh()->cornerRadius = 0.06f;
    std::uint32_t rng = options.seed != 0 ? options.seed : 1u;
    for (int row = 0; row < options.rows; ++row) {
        for (int column = 0; column < options.columns; ++column) {
            std::string name = "Box " + std::to_string(column) + "," + std::to_string(row);
            auto* o = Spawn(name.c_str(), transform(), CellPosition(column, row), {kBoxSize, kBoxSize, kBoxSize});
            AddMesh(o, Mesh::Primitive(MeshKind::Box), kBoxColor);
            o->AddComponent<Outline>()->SetEnabled(false);
            o->AddComponent<Animator>(BoxController());
            // One draw per box, row by row, so a given seed and column count repeat the same
            // layout. Changing the column count shifts the colours of later rows.
            Color c = kPalette[Next(rng) % std::size(kPalette)];
            const Vector3 slots[3] = {{-0.2f, -0.14f, 0}, {0.2f, -0.14f, 0}, {0, 0.2f, 0}};
            for (int i = 0; i < options.ballsPerBox; ++i) {
                auto* ball = Spawn("Box Ball", o->transform(), o->transform()->position() + slots[i] * kBoxSize,
                                   {0.3f, 0.3f, 0.3f});
                // This local position is the one that stays. Under the box's 0.6 scale, z = -0.6
                // puts the ball 0.36 nearer the camera than the box centre, and its 0.3 scale
                // becomes 0.18.
                ball->transform()->SetLocalPosition({slots[i].x, slots[i].y, -0.6f});
                AddMesh(ball, Mesh::Primitive(MeshKind::Sphere), c, 1);
            }
            boxes_.push_back({o->GetHandle(), c, options.ballsPerBox, column, row});
        }
    }
}

void DemoBoard::BuildLoop() {
    // A rounded rectangle, clockwise from the top-left, sampled finely enough to ride on.
    loop_.clear();
    const float r = kLoopCorner;
    const Vector3 corners[4] = {{kLoopRight - r, kLoopTop - r, 0},
                                {kLoopRight - r, kLoopBottom + r, 0},
                                {kLoopLeft + r, kLoopBottom + r, 0},
                                {kLoopLeft + r, kLoopTop - r, 0}};
    // Nine samples per quarter turn give 36 points. The first is the right end of the top run and
    // the last is its left end; straight runs need no samples of their own.
    for (int c = 0; c < 4; ++c) {
        for (int i = 0; i <= 8; ++i) {
            float a = Mathf::PI * 0.5f - (static_cast<float>(c) + static_cast<float>(i) / 8.0f) * Mathf::PI * 0.5f;
            loop_.push_back(corners[c] + Vector3{std::cos(a), std::sin(a), 0} * r);
        }
    }
    // Entry i is the distance from sample 0 to sample i. The loop runs one step past the last
    // sample to add the closing segment, giving 37 entries for 36 points; LoopPoint relies on that
    // extra entry when it reads i + 1.
    loopDistances_.assign(1, 0.0f);
    for (size_t i = 1; i <= loop_.size(); ++i)
        loopDistances_.push_back(loopDistances_.back() + Vector3::Distance(loop_[i - 1], loop_[i % loop_.size()]));
    loopLength_ = loopDistances_.back();
    auto* belt = Spawn("Loop", transform(), {0, 0, 1}, {1, 1, 1});
    AddMesh(belt, Mesh::Tube(loop_, 0.24f, true), kBeltColor);
}

void DemoBoard::BuildCustomers() {
    for (int i = 0; i < kCustomers; ++i) {
        // Subtracting 2 centres five customers, at x = -2 to 2; it has to change together with
        // kCustomers.
        float x = (static_cast<float>(i) - 2.0f) * 1.0f;
        std::string name = "Customer " + std::to_string(i);
        auto* o = Spawn(name.c_str(), transform(), {x, -4.15f, 0}, {0.55f, 0.4f, 0.55f});
        Color c = kPalette[static_cast<size_t>(i) % std::size(kPalette)];
        AddMesh(o, Mesh::Primitive(MeshKind::Cylinder), c);
        // Created without a parent at unit scale and attached afterwards. Spawned directly under
        // the customer, it would take on the uneven 0.55 by 0.4 scale.
        auto* labelObject = Spawn("Customer Label", nullptr, {x, -4.15f, -0.5f}, {1, 1, 1});
        labelObject->transform()->SetParent(o->transform(), true);
        auto* label = labelObject->AddComponent<TextMesh>();
        label->text = "0";
        label->fontSize = 28;
        label->characterSize = 0.1f;
        label->color = Color(0.1f, 0.1f, 0.14f);
        label->sortingOrder = 3;
        // The point of the loop's bottom run straight above the customer.
        float best = 0, bestD = std::numeric_limits<float>::max();
        // Searches the whole loop in steps of 0.02 for the nearest point. The straight bottom run
        // spans only -1.7 to 1.7, so the outer customers at -2 and 2 get a point on the corner
        // curve.
        for (float d = 0; d < loopLength_; d += 0.02f) {
            float e = Vector3::Distance(LoopPoint(d), {x, kLoopBottom, 0});
            if (e < bestD) bestD = e, best = d;
        }
        customers_.push_back({o->GetHandle(), labelObject->GetHandle(), c, best, 0});
    }
}

Vector3 DemoBoard::LoopPoint(float distance) const {
    if (loop_.empty() || loopLength_ <= 0) return {};
    // Wrapping here lets callers pass distances that keep growing over many laps.
    float d = Mathf::Repeat(distance, loopLength_);
    // The first entry greater than d ends the segment that holds d, so the one before it starts
    // it. The two bounds keep i on a real segment even if rounding puts d at the very end.
    auto it = std::upper_bound(loopDistances_.begin(), loopDistances_.end(), d);
    size_t i = static_cast<size_t>(std::max<std::ptrdiff_t>(1, it - loopDistances_.begin())) - 1;
    i = std::min(i, loop_.size() - 1);
    float span = loopDistances_[i + 1] - loopDistances_[i];
    float t = span > 0 ? (d - loopDistances_[i]) / span : 0;
    return Vector3::Lerp(loop_[i], loop_[(i + 1) % loop_.size()], t);
}

SceneObject* DemoBoard::BoxAtScreen(Vector3 screen) const {
    Camera* cam = Camera::Instance();
    if (!cam) return nullptr;
    Ray ray = cam->ScreenPointToRay(screen);
    SceneObject* best = nullptr;
    float bestDistance = std::numeric_limits<float>::max();
    for (const Box& b : boxes_) {
        SceneObject* o = b.object.Get();
        auto* r = o ? o->GetComponent<MeshRenderer>() : nullptr;
        // Left unset because it is read only after IntersectRay has returned true.
        float d;
        if (r && r->bounds().IntersectRay(ray, d) && d < bestDistance) best = o, bestDistance = d;
    }
    return best;
}

bool DemoBoard::Tap(SceneObject* box) {
    // A null box matches nothing, even if some stored handle also resolves to null.
    auto it = std::find_if(boxes_.begin(), boxes_.end(), [box](const Box& b) { return box && b.object.Get() == box; });
    if (it == boxes_.end() || it->balls == 0) return false;
    // Falling balls count too, and a box goes in whole or not at all: 37 + 3 fits, 38 + 3 is
    // refused and the box keeps its balls.
    if (static_cast<int>(balls_.size()) + it->balls > kLoopCapacity) return false;
    int index = 0;
    // Works on a copy of the child list, so the loop does not depend on what Destroy does to the
    // original. Every child is taken for a ball, so nothing else may be parented to a box.
    for (Transform* child : std::vector<Transform*>(box->transform()->children())) {
        Ball ball;
        ball.color = it->color;
        ball.from = child->position();
        auto* o = Spawn("Ball", transform(), ball.from, {kBallSize, kBallSize, kBallSize});
        AddMesh(o, Mesh::Primitive(MeshKind::Sphere), it->color, 2);
        ball.object = o->GetHandle();
        // Each ball of a box leaves a little later than the one before, so they land spaced on the belt.
        ball.fall = -0.2f * static_cast<float>(index++);
        balls_.push_back(ball);
        Object::Destroy(child->gameObject());
    }
    it->balls = 0;
    if (auto* a = box->GetComponent<Animator>()) a->SetTrigger("Tap");
    // No handle to the effect is kept; the Destroy stop action set below is what removes it when
    // the burst is over.
    auto* fxObject = Spawn("Tap FX", nullptr, box->transform()->position() + Vector3{0, 0, -1}, {1, 1, 1});
    auto* fx = fxObject->AddComponent<ParticleSystem>();
    fx->Stop(false, ParticleSystemStopBehavior::StopEmittingAndClear);
    fx->bursts = {{0, 14, 1, 0.01f}};
    fx->duration = 0.1f;
    fx->startLifetime = 0.5f;
    fx->startSpeed = 2.5f;
    fx->startSize = 0.09f;
    fx->spreadAngle = 180;
    fx->gravityModifier = 0.4f;
    fx->startColor = it->color;
    fx->sortingOrder = 4;
    fx->stopAction = ParticleSystemStopAction::Destroy;
    fx->Play();
    return true;
}

void DemoBoard::Update() {
    SceneObject* under = BoxAtScreen(input::Input::mousePosition());
    // A click on empty space passes null, which Tap rejects. Balls released here are already
    // advanced by MoveBalls in this same frame.
    if (input::Input::GetMouseButtonDown(0)) Tap(under);
    Highlight(under);
    MoveBalls(Time::deltaTime());
}

void DemoBoard::Highlight(SceneObject* box) {
    SceneObject* previous = highlighted_.Get();
    // Also covers null to null, so the outline is touched only when the target changes. The old
    // box is used without a check on its Outline, which BuildGrid adds to every box.
    if (previous == box) return;
    if (previous) previous->GetComponent<Outline>()->SetEnabled(false);
    highlighted_ = box ? box->GetHandle() : Handle<SceneObject>();
    if (auto* outline = box ? box->GetComponent<Outline>() : nullptr) {
        outline->outlineColor = Color(1, 1, 1, 0.9f);
        outline->outlineWidth = 3;
        outline->SetEnabled(true);
    }
}

// Tests whether this frame's step crossed the matching customer's point, rather than whether the
// ball is near it, so a long frame cannot skip a customer. On true the ball's object is already
// being destroyed and the caller must erase its entry.
bool DemoBoard::TryTake(Ball& ball, float before, float after) {
    for (Customer& c : customers_) {
        if (!(c.color == ball.color)) continue;
        float a = Mathf::Repeat(before, loopLength_), b = a + (after - before);
        // A point behind the ball is moved one lap ahead to handle the seam. On a loop of 11.5, a
        // step from 11.49 to 11.52 reaches a customer at 0.01, because that becomes 11.51.
        float p = c.loopDistance < a ? c.loopDistance + loopLength_ : c.loopDistance;
        if (p < a || p > b) continue;
        ++c.count;
        ++taken_;
        if (auto* label = c.label.Get()) label->GetComponent<TextMesh>()->text = std::to_string(c.count);
        Object::Destroy(ball.object.Get());
        return true;
    }
    return false;
}

void DemoBoard::MoveBalls(float dt) {
    for (auto it = balls_.begin(); it != balls_.end();) {
        Ball& ball = *it;
        SceneObject* o = ball.object.Get();
        if (!o) {
            it = balls_.erase(it);
            continue;
        }
        if (!ball.riding) {
            // A negative start value acts as a delay, since Clamp01 holds t at 0 until it is used
            // up. Three balls starting at 0, -0.2 and -0.4 land after about 0.45, 0.65 and 0.85
            // seconds.
            ball.fall += dt;
            // Keeps the landing point on the straight top run: a ball from the outer column near x
            // = -2.16 lands at -1.7. The distance formula below holds only within that range.
            Vector3 entry{std::clamp(ball.from.x, kLoopLeft + kLoopCorner, kLoopRight - kLoopCorner), kLoopTop, 0};
            float t = Mathf::Clamp01(ball.fall / kFallSeconds);
            // Squaring t makes the drop start slowly and speed up; halfway through the time, a
            // quarter of the path is done.
            Vector3 at = Vector3::Lerp(ball.from, entry, t * t);
            o->transform()->SetPosition({at.x, at.y, -0.3f});
            if (t >= 1.0f) {
                ball.riding = true;
                // The top run is the loop's closing segment, from its last sample rightwards.
                ball.distance = loopDistances_[loop_.size() - 1] + (entry.x - (kLoopLeft + kLoopCorner));
            }
            ++it;
            continue;
        }
        float before = ball.distance;
        ball.distance += kBeltSpeed * dt;
        // Checked before the ball is placed. After the erase, the ball reference is no longer
        // valid, so the loop moves on at once.
        if (TryTake(ball, before, ball.distance)) {
            it = balls_.erase(it);
            continue;
        }
        Vector3 p = LoopPoint(ball.distance);
        o->transform()->SetPosition({p.x, p.y, -0.3f});
        ++it;
    }
}

} // namespace content::demo
