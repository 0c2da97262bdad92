/*
 * Packs balls by colour without touching the balls themselves: it only moves pointers between
 * lists. The usual order is to group the field's balls, complete each colour's last box from the
 * dock, fill up to the allowed number and then cut the lists into buckets. The count taken from
 * the dock is passed from one step to the next, so both dock steps share one limit.
 */
#include "gameplay/revive/ReviveBuckets.h"

#include "gameplay/ball/BallComponent.h"
#include "levels/resources/ItemTypeNames.h"
#include "platform/log/Log.h"

#include <algorithm>
#include <string>

namespace gameplay {

// Adds an empty list for a new colour. That may move the others, so a reference from an earlier
// call must not be used after it.
ReviveBuckets::Balls& ReviveBuckets::ListOf(ColourLists& lists, ItemTypesEnum colour) {
    for (auto& [c, list] : lists)
        if (c == colour) return list;
    lists.emplace_back(colour, Balls{});
    return lists.back().second;
}

ReviveBuckets::ColourLists ReviveBuckets::GroupByColour(const Balls& balls) {
    ColourLists lists;
    for (BallComponent* ball : balls)
        if (ball) ListOf(lists, ball->ItemType).push_back(ball);
    return lists;
}

int ReviveBuckets::CompleteFromDock(ColourLists& lists, Balls& available, int reviveBallCount, int takenFromDock,
                                    bool fromBack) {
    for (auto& [colour, list] : lists) {
        if (takenFromDock >= reviveBallCount) break;
        const int rest = static_cast<int>(list.size()) % MaxPerBucket;
        // A remainder of 0 means the colour has only full boxes or no balls, so there is nothing
        // to complete; this step does not open a new box.
        if (rest == 0 || available.empty()) continue;
        // With 7 balls in the list, 9 allowed and 0 taken, this is min(2, 9) = 2; with 8 already
        // taken it is min(2, 1) = 1. The dock may hold fewer of the colour.
        int wanted = std::min(MaxPerBucket - rest, reviveBallCount - takenFromDock);
        std::vector<std::size_t> picked;
        for (std::size_t k = 0; k < available.size() && static_cast<int>(picked.size()) < wanted; ++k) {
            // From the back of 5 balls, k = 0, 1, 2 gives the indices 4, 3, 2.
            const std::size_t i = fromBack ? available.size() - 1 - k : k;
            if (available[i] && available[i]->ItemType == colour) picked.push_back(i);
        }
        for (std::size_t i : picked)
            list.push_back(available[i]);
        // Erase from the highest index down so that the other indices stay valid.
        std::sort(picked.begin(), picked.end(), std::greater<>());
        for (std::size_t i : picked)
            available.erase(available.begin() + static_cast<std::ptrdiff_t>(i));
        takenFromDock += static_cast<int>(picked.size());
    }
    return takenFromDock;
}

int ReviveBuckets::FillToCount(ColourLists& lists, Balls& available, int reviveBallCount, int takenFromDock) {
    if (takenFromDock >= reviveBallCount || available.empty()) return takenFromDock;
    ColourLists groups = GroupByColour(available);
    // With 4 balls still allowed and groups of 2 red and 3 blue, blue gives 3 and red gives 1.
    std::stable_sort(groups.begin(), groups.end(),
                     [](const auto& a, const auto& b) { return a.second.size() > b.second.size(); });
    for (auto& [colour, group] : groups) {
        if (takenFromDock >= reviveBallCount) break;
        const int take = std::min(static_cast<int>(group.size()), reviveBallCount - takenFromDock);
        Balls& list = ListOf(lists, colour);
        for (int i = 0; i < take; ++i) {
            BallComponent* ball = group[static_cast<std::size_t>(i)];
            list.push_back(ball);
            available.erase(std::find(available.begin(), available.end(), ball));
        }
        takenFromDock += take;
        platform::Log::Info("Added " + std::to_string(take) + " balls of type " +
                            Dravelin::Common::ItemTypeName(colour) +
                            " to reach target (total from dock: " + std::to_string(takenFromDock) + ")");
    }
    return takenFromDock;
}

std::vector<ReviveBuckets::Balls> ReviveBuckets::Cut(const ColourLists& lists, int maxPerBucket) {
    // A step of 0 would keep the cutting loop from ever advancing, so the size is at least 1.
    maxPerBucket = std::max(1, maxPerBucket);
    std::vector<Balls> buckets;
    for (const auto& [colour, list] : lists)
        for (std::size_t at = 0; at < list.size(); at += static_cast<std::size_t>(maxPerBucket)) {
            // A list of 20 is cut into 9, 9 and 2; an empty list gives no bucket.
            const std::size_t end = std::min(list.size(), at + static_cast<std::size_t>(maxPerBucket));
            buckets.emplace_back(list.begin() + static_cast<std::ptrdiff_t>(at),
                                 list.begin() + static_cast<std::ptrdiff_t>(end));
        }
    return buckets;
}

} // namespace gameplay
