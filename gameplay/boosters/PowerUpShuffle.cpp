/*
 * Swaps the front customer of each eligible lane with one from further back, favouring types the
 * dock holds many balls of. The launch weighs the types, picks and swaps the slots at once, and
 * only then starts the routine that shows the result. That routine gathers the moved customers in
 * a stack and sends each to the position recorded before the swap. The controls stay disabled
 * until it finishes.
 */
#include "gameplay/boosters/PowerUpShuffle.h"

#include "foundation/conditions/IConditionCollectionExtensions.h"
#include "foundation/logging/LoggerUtils.h"
#include "foundation/messaging/MessageBusStatic.h"
#include "gameplay/ball/BallComponent.h"
#include "gameplay/box/BoxComponent.h"
#include "gameplay/controls/Controls.h"
#include "gameplay/customers/CustomerComponent.h"
#include "gameplay/customers/CustomerManager.h"
#include "gameplay/dock/DockHandler.h"
#include "gameplay/feedback/SoundManager.h"
#include "gameplay/level/LevelHandler.h"
#include "platform/core/Find.h"
#include "platform/random/Random.h"

#include <algorithm>

namespace gameplay {

using namespace Kettlevane::Essentials;
namespace ge = Kettlevane::Essentials::GameEvents;
using platform::RoutineWait;

namespace {
// Lanes of fewer than five slots are looked at to their end; longer ones only four customers deep.
constexpr int MaxDepth = 4;
// A type is preferred from a weight of 3 up, and each preferred draw costs 3. Seven balls of one
// type favour it for two lanes (7, 4, then 1 is too low); one open box, worth 9, does so for
// three.
constexpr int PreferredWeight = 2, WeightStep = 3, BoxWeight = 9;
constexpr float StackStep = 0.45f;
} // namespace

void PowerUpShuffle::Awake() {
    MessageBusStatic::Bus().Bind<ge::LevelInitialized>(this, &PowerUpShuffle::OnLevelInitialized);
}

void PowerUpShuffle::Start() {
    services_.FindMissing();
}

void PowerUpShuffle::OnDestroy() {
    MessageBusStatic::Bus().UnBind<ge::LevelInitialized>(this, &PowerUpShuffle::OnLevelInitialized);
}

void PowerUpShuffle::OnLevelInitialized(const ge::LevelInitialized&) {
    _levelHandler = platform::Handle<LevelHandler>(LevelHandler::Instance());
    services_.TakeLevel();
}

// Tells whether a customer behind the front must stay where it is. One connected to a partner may
// move only while that partner is at the front of a lane; without a manager to ask, it counts as
// excluded.
bool PowerUpShuffle::ExcludedCustomer(const CustomerComponent* customer) const {
    if (!customer) return true;
    auto* c = const_cast<CustomerComponent*>(customer);
    if (c->IsLocked || IConditionCollectionExtensions::HasConditionFromList(c, ConditionsThatBlockShuffle)) return true;
    if (CustomerComponent* partner = c->ConnectedCustomer.Get()) {
        CustomerManager* manager = services_.customers.Get();
        if (!manager) return true;
        const auto front = manager->GetFirstCustomers();
        if (std::find(front.begin(), front.end(), partner) == front.end()) return true;
    }
    return false;
}

bool PowerUpShuffle::Launch() {
    if (powerUpInUse_) {
        LoggerUtils::Log("Powerup Shuffle already in use");
        return false;
    }
    if (!services_.FindMissing()) return false;
    powerUpInUse_ = true;
    disable_ = services_.controls->AcquireDisable();
    // The weights must be ready before ShuffleLanes runs, as it reads them and uses them up lane
    // by lane.
    BuildWeights();
    platform::StartRoutine(this, ShuffleBoxes(ShuffleLanes()));
    return true;
}

void PowerUpShuffle::BuildWeights() {
    weights_.clear();
    for (BallComponent* ball : services_.dock->GetBalls())
        if (ball) ++weights_[ball->ItemType];
    // Open boxes count only when the dock gave no weights at all; the two sources are never mixed.
    if (!weights_.empty()) return;
    LoggerUtils::Log("No balls in dock, take colors from open boxes");
    for (BoxComponent* box : platform::FindObjectsOfType<BoxComponent>())
        if (!box->IsDestroyed() && box->CanClick) weights_[box->ItemType] += BoxWeight;
}

std::vector<PowerUpShuffle::Move> PowerUpShuffle::ShuffleLanes() {
    std::vector<Move> moves;
    CustomerManager* manager = services_.customers.Get();
    for (int lane : manager->GetSlotIndices()) {
        const std::vector<CustomerComponent*> slots = manager->GetCustomersInLane(lane);
        if (slots.empty() || !slots[0]) continue;
        CustomerComponent* front = slots[0];
        if (front->IsLocked || IConditionCollectionExtensions::HasConditionFromList(front, ConditionsThatBlockShuffle))
            continue;
        const int length = static_cast<int>(slots.size());
        // A lane of 3 gives depth 2, so slots 1 and 2 are looked at; a lane of 5 or 9 gives 4. A
        // lone customer gives 0 and the lane is skipped.
        const int depth = length < 5 ? length - 1 : MaxDepth;
        if (depth < 1) continue;
        std::vector<int> candidates, preferred;
        for (int i = 1; i <= depth; ++i)
            if (slots[static_cast<std::size_t>(i)] && !ExcludedCustomer(slots[static_cast<std::size_t>(i)]))
                candidates.push_back(i);
        if (candidates.empty()) continue;
        // Narrows the candidates to types whose weight is still above the threshold after the
        // draws of earlier lanes.
        for (int i : candidates)
            if (auto it = weights_.find(slots[static_cast<std::size_t>(i)]->ItemType);
                it != weights_.end() && it->second > PreferredWeight)
                preferred.push_back(i);
        int drawn;
        if (preferred.empty()) {
            // The result is used as an index, so this relies on Range leaving out its upper bound.
            drawn =
                candidates[static_cast<std::size_t>(platform::Random::Range(0, static_cast<int>(candidates.size())))];
        } else {
            drawn = preferred[static_cast<std::size_t>(platform::Random::Range(0, static_cast<int>(preferred.size())))];
            // Lowering the weight makes later lanes less likely to bring forward the same type
            // again.
            int& weight = weights_[slots[static_cast<std::size_t>(drawn)]->ItemType];
            weight = std::max(0, weight - WeightStep);
        }
        CustomerComponent* chosen = slots[static_cast<std::size_t>(drawn)];
        // Both positions are read before anything moves, as each customer's target is the other's
        // current place.
        const platform::Vector3 frontPos = front->transform()->position();
        const platform::Vector3 chosenPos = chosen->transform()->position();
        // With slots A, B, C and 2 drawn, the lane becomes C, B, A: C heads for A's old place as
        // the new front and A for C's.
        manager->SetSlot(lane, 0, chosen);
        manager->SetSlot(lane, drawn, front);
        moves.push_back({platform::Handle<CustomerComponent>(chosen), true, frontPos});
        moves.push_back({platform::Handle<CustomerComponent>(front), false, chosenPos});
    }
    return moves;
}

// Takes the moves by value, since the routine outlives the temporary that Launch passes in.
platform::Routine PowerUpShuffle::ShuffleBoxes(std::vector<Move> boxPositions) {
    std::vector<Move> ordered = boxPositions;
    // Sorts by target, lower z first and then lower x. Stacking and returning both follow this
    // order.
    std::stable_sort(ordered.begin(), ordered.end(), [](const Move& a, const Move& b) {
        if (a.Target.z != b.Target.z) return a.Target.z < b.Target.z;
        return a.Target.x < b.Target.x;
    });
    const platform::Vector3 stack = ShufflePos.Alive() ? ShufflePos->position() : transform()->position();
    float stackOffset = 0;
    for (const Move& entry : ordered) {
        if (SoundManager* sound = SoundManager::Instance()) sound->PlayBoosterShuffleBall(true, stackOffset == 0);
        if (CustomerComponent* c = entry.Customer.Get()) {
            c->CloseLid();
            // Each customer sits one step higher and one step back in z: the third, at offset 2,
            // is 0.9 up and at -0.9.
            c->TweenTo(stack + platform::Vector3(0, StackStep * stackOffset, -StackStep * stackOffset), 0.1f, 0,
                       platform::Ease::OutQuad);
        }
        stackOffset += 1;
        co_yield RoutineWait::Seconds(0.1);
    }
    co_yield RoutineWait::Seconds(0.2);
    for (std::size_t returnIndex = 0; returnIndex < ordered.size(); ++returnIndex) {
        const Move& entry = ordered[returnIndex];
        co_yield RoutineWait::Seconds(0.1);
        // A customer destroyed during the waits is skipped, while the sounds and timing carry on.
        if (CustomerComponent* c = entry.Customer.Get()) {
            if (c->IsHidden) c->Reveal();
            // Only the former front is closed, as it now goes back into the lane.
            if (!entry.NewFront) c->CloseCustomer();
            c->MoveToPosition(entry.Target, entry.NewFront);
        }
        if (SoundManager* sound = SoundManager::Instance())
            sound->PlayBoosterShuffleBall(false, returnIndex + 1 == ordered.size());
    }
    MessageBusStatic::Bus().Send(ge::PowerUpUsed{ge::PowerUpTypeEnum::Shuffle});
    co_yield RoutineWait::Seconds(0.3);
    // Released after the last wait, so the player can't act while the final customers are still
    // settling.
    disable_.Release();
    powerUpInUse_ = false;
}

} // namespace gameplay
