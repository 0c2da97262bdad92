/*
 * Checks how conditions on a holder are queried, added, removed and cleaned up, and how lists of
 * condition data and settings are searched. The fake conditions and the holder write what they
 * hear into one shared log, from which the tests read the order of calls across objects. A test
 * clears that log before the sequence it judges, so earlier notices do not mix in. The lists hold
 * plain pointers to objects on the test's stack, and several contain a null entry that the
 * searches must step over.
 */
#include "foundation/conditions/ConditionData.h"
#include "foundation/conditions/ConditionsSettingsContainer.h"
#include "foundation/conditions/IConditionCollectionExtensions.h"
#include "foundation/contracts/IInteractable.h"
#include "foundation/events/EventsBridge.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

using namespace Kettlevane::Essentials;
using Ext = IConditionCollectionExtensions;
using Types = std::vector<ConditionType>;
// Inside classes deriving from ICondition the kind and state names mean the member functions.
using CT = ConditionType;
using CS = ConditionState;

std::vector<std::string> g_log;

// A source type of its own: the bridge is given the source under this type, and a condition
// follows it by listening for the same type.
struct ISlotSource : IActionSource {};

// Registrations and removals are counted apart, so a double registration shows as 2 instead of
// cancelling out against a removal.
struct CountingSource : ISlotSource {
    void RegisterListener(IListener*) override { ++registered; }
    void UnregisterListener(IListener*) override { ++unregistered; }
    int registered = 0, unregistered = 0;
};

// A condition whose state the test sets by hand, since completing it does nothing here. It also
// listens to its holder's collection, which lets the tests see which neighbours are told of a
// change and in what order.
struct FakeCondition : ICondition, IConditionCollectionListener {
    FakeCondition(std::string n, CT t) : name(std::move(n)), type(t) {}
    ::Kettlevane::Essentials::ConditionType ConditionType() const override { return type; }
    ::Kettlevane::Essentials::ConditionState ConditionState() const override { return state; }
    void Complete() override {}
    void CompleteEarly() override {}
    void Cleanup() override { g_log.push_back("cleanup " + name); }
    void OnConditionAdded(ICondition* c) override { g_log.push_back(name + " heard add of " + Name(c)); }
    void OnConditionRemoved(ICondition* c) override { g_log.push_back(name + " heard remove of " + Name(c)); }
    // The cast is unchecked, so whatever condition reaches the log must be a FakeCondition.
    static std::string Name(ICondition* c) { return static_cast<FakeCondition*>(c)->name; }
    std::string name;
    CT type;
    CS state = CS::Active;
};

// A condition that also follows the slot source and takes taps over.
struct ListeningOverride : FakeCondition, IListenerOf<ISlotSource>, IInteractableOverride {
    using FakeCondition::FakeCondition;
    bool ShouldOverride() override { return true; }
    void Interact(const platform::Vector3&) override {}
};

// Plays the three roles an added condition can touch: the list it joins, the listener told of it,
// and the element whose taps it may take over.
struct Holder : IConditionCollection, IConditionCollectionListener, IInteractable {
    std::vector<ICondition*>& Conditions() override { return conditions; }
    std::vector<IInteractableOverride*>& InteractableOverrides() override { return overrides; }
    void Interact(const platform::Vector3&) override {}
    void OnConditionAdded(ICondition* c) override { g_log.push_back("holder heard add of " + FakeCondition::Name(c)); }
    void OnConditionRemoved(ICondition* c) override {
        g_log.push_back("holder heard remove of " + FakeCondition::Name(c));
    }
    std::vector<ICondition*> conditions;
    std::vector<IInteractableOverride*> overrides;
};

class ConditionsTest : public ::testing::Test {
protected:
    void SetUp() override {
        g_log.clear();
        // The bridge keeps its source in static state, so it is emptied before this test's source
        // is set and again in TearDown, before the fixture's source is destroyed.
        EventsBridge::ResetStatics();
        EventsBridge::SetSource<ISlotSource>(&source);
    }
    void TearDown() override { EventsBridge::ResetStatics(); }
    CountingSource source;
    Holder holder;
};

TEST(ConditionTags, TraitListsAreAscendingAndCached) {
    const Types covering{ConditionType::IceBox,    ConditionType::Lock,  ConditionType::Panel,
                         ConditionType::Pin,       ConditionType::Crate, ConditionType::RemovablePillar,
                         ConditionType::ColorPanel};
    EXPECT_EQ(ConditionCovering::Types(), covering);
    EXPECT_EQ(ConditionLocksBoxPlay::Types(), covering);
    // Lock covers a box but leaves its markers visible, so it is missing here. The total cover
    // below also lacks IceBox and Pin.
    EXPECT_EQ(ConditionHidesBoxMarkers::Types(),
              (Types{ConditionType::IceBox, ConditionType::Panel, ConditionType::Pin, ConditionType::Crate,
                     ConditionType::RemovablePillar, ConditionType::ColorPanel}));
    EXPECT_EQ(ConditionGridTotalCover::Types(), (Types{ConditionType::Panel, ConditionType::Crate,
                                                       ConditionType::RemovablePillar, ConditionType::ColorPanel}));
    // Equal addresses show that repeated calls return the same list and do not build a new one.
    EXPECT_EQ(&ConditionCovering::Types(), &ConditionCovering::Types());
    EXPECT_EQ(AllConditionTypes().size(), 24u);
    EXPECT_EQ(static_cast<int>(AllConditionTypes().back()), 575);
}

TEST_F(ConditionsTest, HasConditionHonoursCompletionFlags) {
    FakeCondition completing("ice", ConditionType::IceBox), completed("pin", ConditionType::Pin);
    completing.state = ConditionState::Completing;
    completed.state = ConditionState::Completed;
    holder.conditions = {&completing, nullptr, &completed};
    struct Case {
        bool includeCompleted, treatCompleting, findsCompleting, findsCompleted;
    };
    // The second flag makes a completing condition count as completed, and the first decides
    // whether completed ones are found. The completing one is therefore missed in one case alone,
    // {false, true}; the completed one is found whenever the first flag is set.
    for (const Case& c : {Case{false, false, true, false}, Case{false, true, false, false},
                          Case{true, false, true, true}, Case{true, true, true, true}}) {
        SCOPED_TRACE(testing::Message() << c.includeCompleted << c.treatCompleting);
        EXPECT_EQ(Ext::HasCondition(&holder, ConditionType::IceBox, c.includeCompleted, c.treatCompleting),
                  c.findsCompleting);
        EXPECT_EQ(Ext::HasCondition(&holder, ConditionType::Pin, c.includeCompleted, c.treatCompleting),
                  c.findsCompleted);
    }
    // By default the completing condition still counts. Once both are completed, they are found
    // only when completed ones are asked for.
    EXPECT_TRUE(Ext::HasAnyCondition(&holder));
    completing.state = ConditionState::Completed;
    EXPECT_FALSE(Ext::HasAnyCondition(&holder));
    EXPECT_TRUE(Ext::HasAnyCondition(&holder, true));
    EXPECT_FALSE(Ext::HasCondition(nullptr, ConditionType::IceBox));
}

TEST_F(ConditionsTest, FromListWithExclusions) {
    FakeCondition ice("ice", ConditionType::IceBox);
    holder.conditions = {&ice};
    const Types ices{ConditionType::IceBox};
    EXPECT_TRUE(Ext::HasConditionFromList(&holder, {ConditionType::Lock, ConditionType::IceBox}));
    EXPECT_FALSE(Ext::HasConditionFromList(&holder, {}));
    // The excluded types equal the sought ones, so nothing is left to match.
    EXPECT_FALSE(Ext::HasConditionFromList(&holder, ices, false, false, &ices));
    // The only match is the condition that asks, so it does not count. For a different asker,
    // below, the same condition does.
    EXPECT_FALSE(Ext::HasConditionFromListExcludeSelf(&holder, &ice, ices));
    FakeCondition other("lock", ConditionType::Lock);
    EXPECT_TRUE(Ext::HasConditionFromListExcludeSelf(&holder, &other, ices));
}

TEST_F(ConditionsTest, AddNotifiesLastAddedFirstThenHolderOnceOnly) {
    FakeCondition first("first", ConditionType::Lock), second("second", ConditionType::Gate);
    ListeningOverride third("third", ConditionType::Pin);
    Ext::TryAddCondition(&holder, &first);
    Ext::TryAddCondition(&holder, &second);
    // The notices of the first two additions are dropped, so the log holds what the third one
    // causes.
    g_log.clear();
    Ext::TryAddCondition(&holder, &third);
    Ext::TryAddCondition(&holder, &third); // a second add changes nothing
    // Conditions already present hear of the newcomer from the last added to the first, and the
    // holder comes after them. The newcomer does not hear of itself, and the repeated add leaves
    // no second line.
    EXPECT_EQ(g_log, (std::vector<std::string>{"second heard add of third", "first heard add of third",
                                               "holder heard add of third"}));
    EXPECT_EQ(holder.conditions.size(), 3u);
    EXPECT_EQ(source.registered, 1);
    // The third condition also claims taps, so adding it puts it in the holder's override list.
    // Removing it below has to take it out again, along with its registration at the source.
    ASSERT_EQ(holder.overrides.size(), 1u);

    g_log.clear();
    Ext::TryRemoveCondition(&holder, &third);
    EXPECT_EQ(g_log, (std::vector<std::string>{"second heard remove of third", "first heard remove of third",
                                               "holder heard remove of third"}));
    EXPECT_EQ(source.unregistered, 1);
    EXPECT_TRUE(holder.overrides.empty());
    Ext::TryRemoveCondition(&holder, &third); // not there: nothing
    EXPECT_EQ(source.unregistered, 1);
}

// A condition that leaves its holder while being cleaned up, as completed conditions do.
struct SelfRemoving : FakeCondition {
    SelfRemoving(std::string n, Holder* h) : FakeCondition(std::move(n), CT::Crate), holder(h) {}
    // Logs first and then leaves the holder, so the list shrinks while the cleanup is still
    // walking through it.
    void Cleanup() override {
        FakeCondition::Cleanup();
        Ext::TryRemoveCondition(holder, this);
    }
    Holder* holder;
};

TEST_F(ConditionsTest, CleanupRunsLastFirstEvenWhenEntriesRemoveThemselves) {
    SelfRemoving a("a", &holder), b("b", &holder), c("c", &holder);
    // The list is filled directly, without the add call, so the log gets no add notices.
    holder.conditions = {&a, &b, &c};
    Ext::CleanupConditions(&holder);
    // Each removal also writes notices such as "b heard remove of c", so the cleanup lines are
    // picked out before the order is compared.
    std::vector<std::string> cleanups;
    for (auto& line : g_log)
        if (line.rfind("cleanup", 0) == 0) cleanups.push_back(line);
    // Going from the back is what makes self-removal work: when c leaves, a and b keep their
    // positions. A walk by index from the front would skip b once a had gone.
    EXPECT_EQ(cleanups, (std::vector<std::string>{"cleanup c", "cleanup b", "cleanup a"}));
    EXPECT_TRUE(holder.conditions.empty());
}

struct IceData : ConditionData {
    ::Kettlevane::Essentials::ConditionType ConditionType() const override { return CT::IceBox; }
    // Copies through the real type, so the hit count goes along with the copy.
    std::shared_ptr<ConditionData> Clone() const override { return std::make_shared<IceData>(*this); }
    int hits = 2;
};

// Two switches cover the special cases: without "present" the cell has no list at all, which
// differs from an empty one, and a fixed size must keep the list's length unchanged.
struct Cell : IConditionDataCollection {
    ConditionDataList* ConditionsData() override { return present ? &data : nullptr; }
    bool ConditionsDataFixedSize() const override { return fixedSize; }
    ConditionDataList data;
    bool present = true, fixedSize = false;
};

TEST(ConditionData, QueriesCopiesAndMutation) {
    using DataExt = IConditionDataCollectionExtensions;
    Cell cell;
    auto ice = std::make_shared<IceData>();
    cell.data = {nullptr, ice};
    EXPECT_TRUE(DataExt::HasConditionData(&cell, ConditionType::IceBox));
    EXPECT_FALSE(DataExt::HasConditionDataFromList(&cell, {ConditionType::Lock}));
    std::shared_ptr<IceData> typed;
    ASSERT_TRUE(DataExt::TryGetConditionData(&cell, typed));
    EXPECT_EQ(typed, ice);

    auto copies = DataExt::CloneConditionData(&cell);
    ASSERT_EQ(copies->size(), 1u); // the absent entry is dropped
    EXPECT_NE((*copies)[0], ice);
    // Changing the original after the copy was made shows that the two share nothing: the copy
    // keeps its 2 hits.
    ice->hits = 9;
    EXPECT_EQ(std::static_pointer_cast<IceData>((*copies)[0])->hits, 2);

    DataExt::TryAddConditionData(&cell, ice); // already there
    EXPECT_EQ(cell.data.size(), 2u);
    cell.fixedSize = true;
    // This entry is new, and the one removed next is in the list, so the fixed size is the only
    // reason for either call to change nothing.
    DataExt::TryAddConditionData(&cell, std::make_shared<IceData>());
    DataExt::TryRemoveConditionData(&cell, ice);
    EXPECT_EQ(cell.data.size(), 2u);

    cell.present = false;
    // A missing list gives a null copy, so a caller must check the result before using it.
    EXPECT_EQ(DataExt::CloneConditionData(&cell), nullptr);
    EXPECT_FALSE(DataExt::HasAnyConditionData(&cell));
}

struct PanelSettings : IConditionSettings {
    ::Kettlevane::Essentials::ConditionType ConditionType() const override { return CT::Panel; }
};

TEST(ConditionsSettings, LookupByKindAndType) {
    ConditionsSettingsContainer container;
    EXPECT_EQ(container.GetConditionSettingsByType(ConditionType::Panel), nullptr);
    auto panel = std::make_shared<PanelSettings>();
    // The null entry comes first, so both lookups must pass over it to reach the panel.
    container.ConditionSettings = {nullptr, panel};
    EXPECT_EQ(container.GetConditionSettingsByType(ConditionType::Panel), panel);
    EXPECT_EQ(container.GetConditionSettingsByType(ConditionType::Crate), nullptr);
    EXPECT_EQ(container.GetConditionSettings<PanelSettings>(), panel);
}

} // namespace
