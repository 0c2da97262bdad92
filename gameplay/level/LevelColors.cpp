// The level handler's seeded colours and lanes: boxes without a colour get colours drawn from the level's seed,
// and the board's colours are shuffled per box group and dealt to the customer lanes.
#include "foundation/logging/LoggerUtils.h"
#include "gameplay/box/BoxComponent.h"
#include "gameplay/customers/CustomerComponent.h"
#include "gameplay/customers/CustomerManager.h"
#include "gameplay/level/LevelHandler.h"
#include "platform/core/Find.h"
#include "platform/core/SceneObject.h"
#include "platform/log/Log.h"
#include "platform/random/Random.h"

#include <algorithm>
#include <cmath>
#include <unordered_map>

namespace gameplay {

using Kettlevane::Essentials::LoggerUtils;
using Tessaloop::LevelEditor::Data::BoxColorSlotRef;

// The palette is the enum values 1 to Colors in rising order, so Colors = 5 gives values 1 to 5
// and Colors = 0 gives an empty list. RandColorList is matched to it by position, so this order
// matters.
std::vector<ItemTypesEnum> LevelHandler::Palette() const {
    std::vector<ItemTypesEnum> palette;
    const int count = std::clamp(Colors, 0, 18);
    for (int i = 1; i <= count; ++i)
        palette.push_back(static_cast<ItemTypesEnum>(i));
    return palette;
}

// Fisher-Yates from the back: the entry at k - 1 swaps with one at or before it. A list of n
// entries takes n - 1 draws from the shared random stream, so a longer list also changes whatever
// is drawn after it.
void LevelHandler::ShuffleList(std::vector<ItemTypesEnum>& list) {
    for (int k = static_cast<int>(list.size()); k >= 2; --k) {
        int j = platform::Random::Range(0, k);
        std::swap(list[static_cast<std::size_t>(j)], list[static_cast<std::size_t>(k - 1)]);
    }
}

// Picks the entry that costs least to overwrite: first one whose colour is outside the palette,
// then one whose colour occurs more than once, and only then the last. For pool {1, 1, 2} and
// palette {1, 2, 3} that is index 0. An empty pool gives -1, which the caller must test.
int LevelHandler::FindReplaceIndexForPaletteCoverage(const std::vector<ItemTypesEnum>& pool,
                                                     const std::vector<ItemTypesEnum>& paletteTypes) {
    for (std::size_t i = 0; i < pool.size(); ++i)
        if (std::find(paletteTypes.begin(), paletteTypes.end(), pool[i]) == paletteTypes.end())
            return static_cast<int>(i);
    for (std::size_t i = 0; i < pool.size(); ++i)
        if (std::count(pool.begin(), pool.end(), pool[i]) > 1) return static_cast<int>(i);
    return static_cast<int>(pool.size()) - 1;
}

// Overwrites entries so that each palette colour occurs, without changing the pool's size: {1, 1,
// 1, 2} with palette {1, 2, 3} becomes {3, 1, 1, 2}. The size test matters: with at least as many
// entries as colours, a missing colour means there is an outside or a repeated entry to give up,
// so no colour already present is lost and the loop ends.
void LevelHandler::EnsureEachPaletteColorAtLeastOnce(std::vector<ItemTypesEnum>& pool,
                                                     const std::vector<ItemTypesEnum>& palette) {
    if (palette.empty() || pool.size() < palette.size()) return;
    std::vector<ItemTypesEnum> distinct;
    for (ItemTypesEnum c : palette)
        if (std::find(distinct.begin(), distinct.end(), c) == distinct.end()) distinct.push_back(c);
    for (bool changed = true; changed;) {
        changed = false;
        for (ItemTypesEnum c : distinct) {
            if (std::find(pool.begin(), pool.end(), c) != pool.end()) continue;
            int index = FindReplaceIndexForPaletteCoverage(pool, distinct);
            if (index < 0) return;
            pool[static_cast<std::size_t>(index)] = c;
            changed = true;
        }
    }
}

void LevelHandler::SetUpRandomBoxes() {
    std::vector<BoxComponent*> candidates;
    for (BoxComponent* b : platform::FindObjectsOfType<BoxComponent>())
        if (!b->IsDestroyed()) candidates.push_back(b);
    // The order of the search must not decide which box gets which colour, so boxes are sorted by
    // SortOrder, then x, then y. Boxes equal in all three keep the order in which they were found.
    std::stable_sort(candidates.begin(), candidates.end(), [](BoxComponent* a, BoxComponent* b) {
        if (a->SortOrder != b->SortOrder) return a->SortOrder < b->SortOrder;
        auto pa = a->transform()->position(), pb = b->transform()->position();
        if (pa.x != pb.x) return pa.x < pb.x;
        return pa.y < pb.y;
    });
    std::vector<BoxComponent*> needing;
    int total = 0, multi = 0;
    for (BoxComponent* b : candidates) {
        int count = 0;
        if (!b->NeedsTypes(count) || count <= 0) continue;
        needing.push_back(b);
        total += count;
        if (count > 1) ++multi;
    }
    const std::vector<ItemTypesEnum> palette = Palette();
    // Stored before the early returns, so the level's palette is known even when no box needs a
    // colour.
    levelColorPaletteTypes_ = std::set<ItemTypesEnum>(palette.begin(), palette.end());
    if (needing.empty()) return;
    if (palette.empty()) {
        LoggerUtils::LogWarning("[LevelHandler] empty palette: boxes keep no colour");
        return;
    }
    // Everything drawn from here to the shuffle depends on this seed, so adding, dropping or
    // reordering a draw changes the colours of existing levels.
    platform::Random::InitState(Seed);
    std::vector<ItemTypesEnum> pool;
    std::vector<ItemTypesEnum> available = palette;
    // RandColorList gives fixed counts for the first palette colours, and the rest stay available
    // for filling up. With palette {1, 2, 3, 4, 5} and counts {2, 0, 1} the pool starts as {1, 1,
    // 3} and {4, 5} remain available. If the counts use up the whole palette, all of it becomes
    // available again, so n below cannot be zero.
    if (!RandColorList.empty()) {
        const std::size_t c = std::min(RandColorList.size(), palette.size());
        for (std::size_t i = 0; i < c; ++i)
            for (int k = 0; k < RandColorList[i] && static_cast<int>(pool.size()) < 10000; ++k)
                pool.push_back(palette[i]);
        available.erase(available.begin(), available.begin() + static_cast<std::ptrdiff_t>(c));
        if (available.empty()) available = palette;
    }
    const int n = static_cast<int>(available.size());
    const int repeat = multi > 1 ? multi : 1;
    // Each available colour goes in as many times as there are boxes needing several colours, or
    // once if there are fewer than two such boxes, and stops at the total. With 3 such boxes, {4,
    // 5} available, 3 entries in the pool and a total of 12, this adds three 4s and three 5s,
    // making 9.
    for (ItemTypesEnum colour : available)
        for (int r = 0; r < repeat && static_cast<int>(pool.size()) < total; ++r)
            pool.push_back(colour);
    while (static_cast<int>(pool.size()) < total) {
        if (EvenDistribution) {
            // Shares out what is still missing in whole rounds and draws the remainder at random.
            // With 3 missing and 2 colours the share is 1, which adds one of each, and the last
            // entry is drawn. A share of 0 is fine, because the loop below still fills the pool to
            // the total.
            int share = static_cast<int>(std::floor(static_cast<double>(total - static_cast<int>(pool.size())) / n));
            for (ItemTypesEnum colour : available)
                for (int r = 0; r < share; ++r)
                    pool.push_back(colour);
            while (static_cast<int>(pool.size()) < total)
                pool.push_back(available[static_cast<std::size_t>(platform::Random::Range(0, n))]);
        } else {
            (void)platform::Random::value();
            // The value thrown away just above still advances the random stream, so removing it
            // would change the colours that a seed gives.
            pool.push_back(available[static_cast<std::size_t>(platform::Random::Range(0, n))]);
        }
    }
    // Done before the shuffle, because the replacements land on the earliest spare entries and
    // would otherwise stay bunched there.
    if (total >= static_cast<int>(palette.size())) EnsureEachPaletteColorAtLeastOnce(pool, palette);
    ShuffleList(pool);
    for (BoxComponent* b : needing)
        b->ApplyTypes(pool);
    // A box that still reports missing types after the pool was applied is filled from the palette
    // directly.
    for (BoxComponent* b : needing)
        if (int left = 0; b->NeedsTypes(left)) b->FillEmptySlotsFromPalette(palette);
}

// Has to run after the random colours are set and before ApplyColorSwaps, so that customers are
// dealt the colours boxes had before swapping. Without the exclusion the snapshot is dropped, and
// CustomerColoursOf then reads each box's current colours.
void LevelHandler::SnapshotCustomerSlotTypesBeforeSwaps() {
    if (!ExcludeSwapsFromCustomers) {
        preSwapCustomerSlotTypes_.reset();
        return;
    }
    preSwapCustomerSlotTypes_.emplace();
    for (BoxComponent* b : platform::FindObjectsOfType<BoxComponent>())
        (*preSwapCustomerSlotTypes_)[b] = b->GetItemTypesForCustomerSlots(BoxHasBlockerBalls(b) ? 2 : 3);
}

void LevelHandler::ApplyColorSwaps() {
    // Every colour is read before any is written, so two boxes naming each other exchange their colours. The
    // materials follow when each box initialises on its own first frame, after this.
    const auto boxes = platform::FindObjectsOfType<BoxComponent>();
    std::unordered_map<BoxColorSlotRef, ItemTypesEnum> colourAt;
    for (const BoxComponent* box : boxes)
        if (!box->RuntimeColorSlot.IsNone()) colourAt[box->RuntimeColorSlot] = box->ItemType;
    for (BoxComponent* box : boxes) {
        // A swap named by one side only is a copy: if a box of colour 1 names a box of colour 2
        // that names nobody, both end up as 2. A partner slot that no box holds leaves the colour
        // as it is.
        if (box->RuntimeSwapColorPartner.IsNone()) continue;
        if (auto it = colourAt.find(box->RuntimeSwapColorPartner); it != colourAt.end()) box->ItemType = it->second;
    }
}

// Builds the customer queue from the boxes, one group at a time. Shuffling inside each group and
// then appending keeps the customers of an earlier group ahead of those of a later one.
void LevelHandler::SetUpLanes() {
    CustomerManager* manager = custMan_.Get();
    if (!manager) return;
    std::vector<ItemTypesEnum> all;
    boxes_.clear();
    // Seeding again makes the deal independent of how many draws the box colouring used.
    platform::Random::InitState(Seed);
    if (platform::Transform* parent = BoxesParent.Get()) {
        for (platform::Transform* group : parent->children()) {
            if (!group->gameObject()->activeSelf()) continue;
            std::vector<ItemTypesEnum> groupList;
            for (platform::Transform* child : group->children()) {
                auto* box = child->gameObject()->GetComponent<BoxComponent>();
                if (!box || !child->gameObject()->activeSelf() || box->IsDestroyed()) continue;
                const auto colours = CustomerColoursOf(box);
                const int dealt = CustomerDealCount ? CustomerDealCount(*box) : 1;
                for (int m = 0; m < box->BoxMultiplier; ++m) {
                    // boxes_ holds colours, not boxes: all colours of the box, once per
                    // multiplier. The customer list takes at most the first three, each repeated
                    // by the deal count. Colours {1, 2, 3} with multiplier 2 and deal count 2 add
                    // 6 entries to boxes_ and 12 customers.
                    boxes_.insert(boxes_.end(), colours.begin(), colours.end());
                    for (std::size_t k = 0; k < colours.size() && k < 3; ++k)
                        for (int d = 0; d < dealt; ++d)
                            groupList.push_back(colours[k]);
                }
            }
            ShuffleList(groupList);
            all.insert(all.end(), groupList.begin(), groupList.end());
        }
    }
    const bool loopingWithStrategy =
        Looping && static_cast<SeedStrategyType>(SeedStrategy) != SeedStrategyType::PreDeterminedSeed;
    // An imported order replaces the shuffled deal entirely, but not when a looping level uses
    // another seed strategy or had its colours raised. boxes_ keeps what was collected from the
    // board either way.
    if (!loopingWithStrategy && !_colorsBumpedForLoop && ImportedCustomerColorOrder &&
        !ImportedCustomerColorOrder->empty())
        all = *ImportedCustomerColorOrder;
    const int laneCount = manager->LaneCount();
    std::map<int, std::vector<ItemTypesEnum>> lanes;
    // Deals round robin: with 3 lanes, entries 0, 3 and 6 go to lane 0, and 1 and 4 to lane 1. A
    // lane count of zero puts everything in lane 0 and avoids a division by zero.
    for (std::size_t i = 0; i < all.size(); ++i)
        lanes[laneCount > 0 ? static_cast<int>(i % static_cast<std::size_t>(laneCount)) : 0].push_back(all[i]);
    manager->InitCustomersFromList(lanes);
    SetCustomerMechanics(laneCount);
}

// Works on customers that InitCustomersFromList has already created, one mechanic at a time over
// all lanes. Each pass stops at the first lane without level data, and a bad index is logged and
// skipped so that the rest still applies.
void LevelHandler::SetCustomerMechanics(int laneCount) {
    CustomerManager* manager = custMan_.Get();
    if (!manager) return;
    auto laneData = [&](int lane) -> const CustomerLaneData* {
        return lane >= 0 && lane < static_cast<int>(CustomerLaneDatas.size())
                   ? &CustomerLaneDatas[static_cast<std::size_t>(lane)]
                   : nullptr;
    };
    for (int lane = 0; lane < laneCount && laneData(lane); ++lane) {
        auto customers = manager->GetCustomersInLane(lane);
        // Starts at 1, so the customer at index 0 is neither hidden nor given a draw.
        for (std::size_t i = 1; i < customers.size(); ++i)
            if (customers[i] && laneData(lane)->HiddenPercentage > platform::Random::value()) customers[i]->SetHidden();
    }
    for (int lane = 0; lane < laneCount && laneData(lane); ++lane) {
        auto customers = manager->GetCustomersInLane(lane);
        for (int index : laneData(lane)->LockedCustomer) {
            if (index < 0 || index >= static_cast<int>(customers.size()) ||
                !customers[static_cast<std::size_t>(index)]) {
                platform::Log::Error("[LevelHandler] level " + LevelName + ": locked customer index " +
                                     std::to_string(index) + " is outside lane " + std::to_string(lane));
                continue;
            }
            customers[static_cast<std::size_t>(index)]->SetLocked();
        }
    }
    for (int lane = 0; lane < laneCount && laneData(lane); ++lane) {
        auto customers = manager->GetCustomersInLane(lane);
        for (int index : laneData(lane)->ConnectedCustomer) {
            const bool inLane =
                index >= 0 && index < static_cast<int>(customers.size()) && customers[static_cast<std::size_t>(index)];
            // The partner is the customer at the same index one lane on, so the last lane cannot
            // start a connection. Index 2 of lane 0 needs at least 3 customers in lane 1.
            const bool nextLane =
                lane + 1 < laneCount && index < static_cast<int>(manager->GetCustomersInLane(lane + 1).size());
            if (!inLane || !nextLane) {
                platform::Log::Error("[LevelHandler] level " + LevelName + ": connected customer " +
                                     std::to_string(index) + " of lane " + std::to_string(lane) +
                                     " has no partner in the next lane");
                continue;
            }
            customers[static_cast<std::size_t>(index)]->SetConnected(lane + 1, index);
        }
    }
    // Crated, then iced customers: their obstacles are built by the board mechanics from the customer's settings.
    const std::pair<Kettlevane::Essentials::ConditionType, std::vector<int> CustomerLaneData::*> held[] = {
        {Kettlevane::Essentials::ConditionType::CratedCustomer, &CustomerLaneData::CrateCustomer},
        {Kettlevane::Essentials::ConditionType::IceCustomer, &CustomerLaneData::IceCustomer}};
    // The outer loop is over the kind, so all crates are requested before any ice. If no builder
    // is set, valid indices build nothing.
    for (const auto& [kind, indices] : held)
        for (int lane = 0; lane < laneCount && laneData(lane); ++lane) {
            auto customers = manager->GetCustomersInLane(lane);
            for (int index : laneData(lane)->*indices) {
                if (index < 0 || index >= static_cast<int>(customers.size()) ||
                    !customers[static_cast<std::size_t>(index)]) {
                    platform::Log::Error("[LevelHandler] level " + LevelName + ": held customer index " +
                                         std::to_string(index) + " is outside lane " + std::to_string(lane));
                    continue;
                }
                if (CustomerObstacleBuilder) CustomerObstacleBuilder(customers[static_cast<std::size_t>(index)], kind);
            }
        }
}

} // namespace gameplay
