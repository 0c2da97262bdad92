/*
 * Turns one shared health value into a shrinking bar that holds boxes. Initialize must succeed
 * first: it creates the health and subscribes to box events, and PostBuildInitialize then attaches
 * that health as a condition to the boxes lying on the stalk. A box played beside the standing
 * part lowers the health, whose hooks redraw the bar and let go of boxes beyond its new end
 * through delayed releases. At zero the state moves from Active to Completing, and a two-stage
 * delay ends in Completed. A null health_ marks a pillar that was not set up, and the later steps
 * check for it.
 */
#include "mechanics/pillar/RemovablePillarController.h"

#include "foundation/conditions/IConditionCollectionExtensions.h"
#include "foundation/events/EventsBridge.h"
#include "foundation/logging/LoggerUtils.h"
#include "gameplay/box/BoxComponent.h"
#include "gameplay/grid/Helpers.h"
#include "gameplay/level/LevelHandler.h"
#include "gameplay/registry/GridHelpers.h"
#include "platform/core/SceneObject.h"
#include "platform/math/Mathf.h"

#include <algorithm>
#include <cmath>

namespace mechanics {

using namespace Kettlevane::Essentials;
using gameplay::BoxComponent;
using gameplay::Helpers;
using State = ::Kettlevane::Essentials::ConditionState;

namespace {
// Compares x and y separately and ignores z, so the accepted area is a square of half-width
// `tolerance` and boxes at another depth still match.
bool Near(platform::Vector3 a, platform::Vector3 b, float tolerance) {
    return std::fabs(a.x - b.x) <= tolerance && std::fabs(a.y - b.y) <= tolerance;
}
// The directions are bit flags, so a combination such as Up and Left, or no direction at all,
// equals none of the four values and is refused.
bool IsSingleCardinal(WorldDirections d) {
    return d == WorldDirections::Up || d == WorldDirections::Down || d == WorldDirections::Left ||
           d == WorldDirections::Right;
}
} // namespace

// ---- visual ----

void RemovablePillarVisual::Show(int health, bool animated) {
    // A negative health is drawn as length 0.
    length_ = static_cast<float>(std::max(health, 0));
    if (animated) ++activations_;
    // The stalk runs from the base cell's centre along local +X; the base cap stays.
    if (platform::Transform* stalk = transform()->Find("Stalk")) {
        stalk->gameObject()->SetActive(health > 0);
        const platform::Vector3 scale = stalk->localScale();
        // With health 3 the scale is 1.5 x 3 + 0.3 = 4.8 and the centre lies at 2.25, so a mesh
        // one unit long would reach from -0.15 to 4.65, overlapping both ends by 0.15. The
        // position has to follow the scale because scaling acts around the stalk's own origin.
        stalk->SetLocalScale({RemovablePillarController::CellSize * length_ + 0.3f, scale.y, scale.z});
        stalk->SetLocalPosition({RemovablePillarController::CellSize * length_ * 0.5f, 0, stalk->localPosition().z});
    }
    // The tip marks the centre of the last standing cell: 4.5 for health 3, and the base itself
    // for health 0.
    if (platform::Transform* tip = transform()->Find("Tip"))
        tip->SetLocalPosition({RemovablePillarController::CellSize * length_, 0, tip->localPosition().z});
}

void RemovablePillarVisual::PlayDestroy() {
    gameObject()->SetActive(false);
}

// ---- health ----

RemovablePillarHealth::RemovablePillarHealth(RemovablePillarController& controller, int size)
    : controller_(controller) {
    SetHealth(size);
}

void RemovablePillarHealth::OnHealthUpdated() {
    if (RemovablePillarVisual* visual = controller_.pillarVisual.Get()) visual->Show(Health(), true);
    controller_.UpdateCoveredBoxesByHealth();
}

void RemovablePillarHealth::OnHealthDepleted() {
    // This must come before the state changes, because UpdateCoveredBoxesByHealth does nothing
    // unless the health is Active. At health 0 each covered box with a stalk index of 1 or more is
    // scheduled for release here.
    controller_.UpdateCoveredBoxesByHealth();
    // Lets the completion sequence start only once, even if the health is reported as depleted
    // again.
    if (ConditionState() != State::Active) return;
    SetState(State::Completing);
    if (RemovablePillarVisual* visual = controller_.pillarVisual.Get()) visual->Show(0, true);
    controller_.OnCompletionStarted();
}

// ---- controller ----

platform::Vector3 RemovablePillarController::Direction() const {
    switch (GrowthDirection) {
    case WorldDirections::Up:
        return {0, 1, 0};
    case WorldDirections::Down:
        return {0, -1, 0};
    case WorldDirections::Left:
        return {-1, 0, 0};
    default:
        return {1, 0, 0};
    }
}

// Cell 0 is the base, so a pillar at x = 0 growing right has cell 2 at x = 3.
platform::Vector3 RemovablePillarController::CellPosition(int k) const {
    return transform()->position() + Direction() * (CellSize * static_cast<float>(k));
}

int RemovablePillarController::StalkIndex(platform::Vector3 position) const {
    const platform::Vector3 offset = position - transform()->position();
    const platform::Vector3 d = Direction();
    const float along = (offset.x * d.x + offset.y * d.y) / CellSize;
    return static_cast<int>(platform::Mathf::RoundHalfEven(static_cast<double>(along)));
}

// The base cell (index 0) is excluded. The 0.3 tolerance is a fifth of a cell on each axis, which
// also rejects boxes in a neighbouring row that project onto the same index.
bool RemovablePillarController::OnStalk(platform::Vector3 position) const {
    const int k = StalkIndex(position);
    return k >= 1 && k <= Size && Near(position, CellPosition(k), 0.3f);
}

// Each failed check logs and returns before the health is created and the listener registered,
// which leaves a new pillar inert rather than half working.
void RemovablePillarController::Initialize(WorldDirections growthDirection, int size) {
    if (!settings) settings = LevelConditionSettings<RemovablePillarSettings>();
    if (!settings) {
        LoggerUtils::LogError("[RemovablePillarController] RemovablePillarSettings is not assigned.");
        return;
    }
    if (!pillarVisual.Alive())
        if (auto* visual = gameObject()->GetComponentInChildren<RemovablePillarVisual>(true))
            pillarVisual = platform::Handle<RemovablePillarVisual>(visual);
    if (!pillarVisual.Alive()) {
        LoggerUtils::LogError("[RemovablePillarController] RemovablePillarVisual is not assigned.");
        return;
    }
    const int allowed = static_cast<int>(settings->AllowedGrowthDirections);
    // Any requested bit outside the allowed mask is refused. A value of 0 passes this test, so the
    // single-direction check below is still needed.
    if ((static_cast<int>(growthDirection) & ~allowed) != 0) {
        LoggerUtils::LogError("LevelBuilder: Growth direction '" + std::to_string(static_cast<int>(growthDirection)) +
                              "' is not allowed for this pillar.");
        return;
    }
    if (!IsSingleCardinal(growthDirection)) {
        LoggerUtils::LogError("RemovablePillarController: Growth direction must be exactly one of Up, Down, Left, "
                              "Right (got '" +
                              std::to_string(static_cast<int>(growthDirection)) + "').");
        return;
    }
    GrowthDirection = growthDirection;
    Size = std::max(size, 0);
    Initialized = true;
    // The template's stalk points along its local +X.
    if (platform::Transform* scaler = transform()->Find("Scaler")) {
        // Rotation about z turns local +X to the growth direction; the scaler's x and y angles are
        // kept.
        const float z = growthDirection == WorldDirections::Up     ? 90.0f
                        : growthDirection == WorldDirections::Down ? -90.0f
                        : growthDirection == WorldDirections::Left ? 180.0f
                                                                   : 0.0f;
        platform::Vector3 angles = scaler->localEulerAngles();
        scaler->SetLocalEulerAngles({angles.x, angles.y, z});
    }
    // Size is set before this because the health starts from it, and OnStalk later uses it as the
    // full length whatever the health has become.
    health_ = std::make_shared<RemovablePillarHealth>(*this, Size);
    pillarVisual->Show(Size, false);
    EventsBridge::RegisterListener(this);
    registered_ = true;
}

// Needs the boxes to be registered already, since it finds them through the grid registry and not
// through the scene hierarchy.
void RemovablePillarController::PostBuildInitialize() {
    covered_.clear();
    if (!health_) return;
    std::vector<BoxComponent*> boxes;
    gameplay::GridHelpers::CopyAllRegisteredBoxesTo(&boxes);
    std::vector<BoxComponent*> held;
    for (BoxComponent* box : boxes)
        if (box->ItemType != ItemTypesEnum::Magnet && OnStalk(box->transform()->position())) held.push_back(box);
    const platform::Vector3 base = transform()->position();
    // Nearest to the base comes first, so the backward walk in UpdateCoveredBoxesByHealth
    // schedules the farthest boxes first. Squared distances give the same order as real ones.
    std::stable_sort(held.begin(), held.end(), [base](BoxComponent* a, BoxComponent* b) {
        return (a->transform()->position() - base).SqrMagnitude() < (b->transform()->position() - base).SqrMagnitude();
    });
    for (BoxComponent* box : held) {
        covered_.emplace_back(box);
        IConditionCollectionExtensions::TryAddCondition(box, health_.get(), true);
        box->RefreshDirectionMarker();
        box->RefreshKeyVisibility();
        // A box that was already revealed is hidden again, now that the condition is on it.
        if (box->IsRevealed()) box->UnRevealBox();
    }
}

void RemovablePillarController::OnBoxInteracted(BoxComponent* box) {
    if (!health_ || health_->ConditionState() != State::Active || !box) return;
    const platform::Vector3 p = box->transform()->position();
    const platform::Vector3 sides[] = {{-CellSize, 0, 0}, {CellSize, 0, 0}, {0, CellSize, 0}, {0, -CellSize, 0}};
    // The reach shrinks with the health, and the base cell counts too. With the base at (0, 0),
    // growing right with health 2, the cells lie at x = 0, 1.5 and 3, so a box at (3, 1.5) matches
    // above cell 2. After one hit it would no longer match.
    for (int k = 0; k <= health_->Health(); ++k)
        for (const platform::Vector3& side : sides)
            if (Near(p, CellPosition(k) + side, 1e-4f)) {
                // Returning at the first match keeps a box that touches two cells from costing two
                // points.
                health_->UpdateHealth(-1);
                return;
            }
}

void RemovablePillarController::UpdateCoveredBoxesByHealth() {
    if (!health_ || health_->ConditionState() != State::Active) return;
    const int health = std::max(health_->Health(), 0);
    // Walking backwards keeps the remaining indices valid while entries are erased.
    for (auto i = covered_.size(); i-- > 0;) {
        BoxComponent* box = covered_[i].Get();
        if (!box) {
            covered_.erase(covered_.begin() + static_cast<std::ptrdiff_t>(i));
            continue;
        }
        // When the health drops from 3 to 2, the box at index 3 is let go and those at 1 and 2
        // stay.
        if (StalkIndex(box->transform()->position()) <= health) continue;
        // Removing the entry before scheduling prevents a second health change during the delay
        // from scheduling the same box again.
        covered_.erase(covered_.begin() + static_cast<std::ptrdiff_t>(i));
        ScheduleRelease(box);
    }
}

void RemovablePillarController::ScheduleRelease(BoxComponent* box) {
    // Handles are captured instead of pointers because the box or the pillar may be gone when the
    // delay ends; the release is then skipped.
    platform::Handle<BoxComponent> held(box);
    platform::Handle<RemovablePillarController> self(this);
    delays_.Schedule(settings ? settings->SizeAdjustDuration : 0, [self, held]() {
        RemovablePillarController* pillar = self.Get();
        if (BoxComponent* b = held.Get(); pillar && b) pillar->Release(b);
    });
}

void RemovablePillarController::Release(BoxComponent* box) {
    auto reachable = [](BoxComponent* b) {
        return b && (b->OpenAtStart || Helpers::IsPositionReachableFromStart(b->transform()->position()));
    };
    // A box may be revealed if it, or either box it is partnered with, opens at the start or can
    // be reached from the start. A missing partner counts as not reachable.
    const bool gate = reachable(box) || reachable(box->Partner()) || reachable(box->PartnerFrom());
    IConditionCollectionExtensions::TryRemoveCondition(box, health_.get(), true);
    box->RefreshDirectionMarker();
    box->RefreshKeyVisibility();
    if (!gate) return;
    if (!box->HasDirection) {
        box->TryReveal(0, false, false, -1);
        return;
    }
    // The second value is the side's angle in degrees, counter-clockwise from up. Left is tried
    // first, then right, down and up.
    const struct {
        platform::Vector3 dir;
        int direction;
    } sides[] = {{platform::Vector3::Left(), 90},
                 {platform::Vector3::Right(), 270},
                 {platform::Vector3::Down(), 180},
                 {platform::Vector3::Up(), 0}};
    for (const auto& side : sides) {
        BoxComponent* n = Helpers::CheckNeighborBox(box->transform()->position(), side.dir, Helpers::NeighbourDistance);
        // A side is open when it has no neighbour or the neighbour is already launching. The
        // search ends with the first side for which the reveal succeeds.
        if ((!n || n->Launching) && box->TryReveal(0, false, false, side.direction)) return;
    }
}

void RemovablePillarController::OnCompletionStarted() {
    platform::Handle<RemovablePillarController> self(this);
    const float adjust = settings ? settings->SizeAdjustDuration : 0;
    const float completion = settings ? settings->CompletionDuration : 0;
    // The second delay starts when the first ends, so the pillar finishes after SizeAdjustDuration
    // plus CompletionDuration. The releases scheduled at depletion wait only for the first of
    // these.
    delays_.Schedule(adjust, [self, completion]() {
        RemovablePillarController* pillar = self.Get();
        if (!pillar) return;
        pillar->delays_.Schedule(completion, [self]() {
            RemovablePillarController* p = self.Get();
            if (!p || !p->health_) return;
            // Frees whatever is still listed as covered before the state becomes Completed.
            for (auto i = p->covered_.size(); i-- > 0;) {
                BoxComponent* b = p->covered_[i].Get();
                p->covered_.erase(p->covered_.begin() + static_cast<std::ptrdiff_t>(i));
                if (b) p->Release(b);
            }
            p->health_->SetState(State::Completed);
            if (RemovablePillarVisual* visual = p->pillarVisual.Get()) visual->PlayDestroy();
        });
    });
}

void RemovablePillarController::OnDestroy() {
    // The covered boxes must give up the condition here, since they were handed a plain pointer to
    // a health that this controller owns.
    if (health_)
        for (const auto& h : covered_)
            if (BoxComponent* box = h.Get())
                IConditionCollectionExtensions::TryRemoveCondition(box, health_.get(), true);
    covered_.clear();
    delays_.Clear();
    if (registered_) EventsBridge::UnregisterListener(this);
    registered_ = false;
}

} // namespace mechanics
