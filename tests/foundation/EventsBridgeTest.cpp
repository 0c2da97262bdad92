/*
 * Exercises the static registry that connects listeners with event sources by interface type.
 * Listeners registered before a source exists are held as pending and handed over when one is set;
 * later ones go directly to the current source. Sources stack up, so clearing the newest brings
 * the previous one back. The fake source records the calls it gets, which lets the tests see where
 * a listener was sent.
 */
#include "foundation/events/EventsBridge.h"

#include "platform/core/Event.h"

#include <gtest/gtest.h>
#include <stdexcept>
#include <vector>

namespace {

using namespace Kettlevane::Essentials;

struct IBoxSource : IActionSource {
    virtual platform::Event<int>& BoxInteracted() = 0;
};
struct ICustomerSource : IActionSource {};

struct BoxSource : IBoxSource {
    void RegisterListener(IListener* l) override { registered.push_back(l); }
    void UnregisterListener(IListener* l) override { unregistered.push_back(l); }
    platform::Event<int>& BoxInteracted() override { return interacted; }
    std::vector<IListener*> registered, unregistered;
    platform::Event<int> interacted;
};

// The template argument ties the listener to a source type; Deaf has none and so can't be matched
// to a source.
struct BoxListener : IListenerOf<IBoxSource> {};
struct Deaf : IListener {};

class EventsBridgeTest : public ::testing::Test {
protected:
    // The registry is static and stores raw pointers to the tests' local objects, so it is emptied
    // on both sides of a test.
    void SetUp() override { EventsBridge::ResetStatics(); }
    void TearDown() override { EventsBridge::ResetStatics(); }
    // Lookups use the interface type, the same one given to SetSource, and not the concrete
    // BoxSource.
    const std::type_index boxType{typeid(IBoxSource)};
};

TEST_F(EventsBridgeTest, EarlyListenersWaitOnceAndAreHandedToTheFirstSource) {
    BoxListener early, dropped;
    EventsBridge::RegisterListener(&early);
    EventsBridge::RegisterListener(&early);
    EventsBridge::RegisterListener(&dropped);
    EventsBridge::UnregisterListener(&dropped);
    // Three registrations leave one waiting: the duplicate is ignored and the dropped listener is
    // taken out.
    EXPECT_EQ(EventsBridge::PendingCount(boxType), 1u);

    BoxSource source;
    EventsBridge::SetSource<IBoxSource>(&source);
    EXPECT_EQ(source.registered, std::vector<IListener*>{&early});
    EXPECT_EQ(EventsBridge::PendingCount(boxType), 0u);
    EXPECT_TRUE(source.unregistered.empty());

    BoxListener late;
    EventsBridge::RegisterListener(&late); // straight to the live source
    EXPECT_EQ(source.registered.size(), 2u);
}

TEST_F(EventsBridgeTest, TheLastRegisteredSourceServesUntilCleared) {
    BoxSource older, newer;
    EventsBridge::SetSource<IBoxSource>(&older);
    EventsBridge::SetSource<IBoxSource>(&newer);
    EXPECT_EQ(EventsBridge::GetSource<IBoxSource>(), &newer);
    BoxListener listener;
    EventsBridge::RegisterListener(&listener);
    EXPECT_EQ(newer.registered.size(), 1u);
    EXPECT_TRUE(older.registered.empty());

    EventsBridge::ClearSource(&newer);
    EXPECT_EQ(EventsBridge::GetSource<IBoxSource>(&listener), &older);
    EXPECT_EQ(IActionSourceExtensions::GetSource<IBoxSource>(&newer), &older);
    EventsBridge::ClearSource(&older);
    // Clearing the last source removes the list itself and doesn't leave an empty one behind.
    EXPECT_FALSE(EventsBridge::HasSourceList(boxType));
    EventsBridge::RegisterListener(&listener); // no source any more: waits again
    EXPECT_EQ(EventsBridge::PendingCount(boxType), 1u);
    EXPECT_EQ(EventsBridge::GetSource<IBoxSource>(nullptr), nullptr);
}

TEST_F(EventsBridgeTest, RaiseReachesTheCurrentSourceAndLetsErrorsThrough) {
    // With no source set, Raise does nothing. The accessor here returns a reference and the one
    // below a pointer; both forms are accepted.
    EXPECT_NO_THROW(EventsBridge::Raise<IBoxSource>(
        [](IBoxSource & s) -> auto& { return s.BoxInteracted(); }, 1));
    BoxSource source;
    EventsBridge::SetSource<IBoxSource>(&source);
    std::vector<int> seen;
    source.interacted += [&](int v) { seen.push_back(v); };
    source.interacted += [](int) { throw std::runtime_error("handler failed"); };
    // Not reached: the handler before it throws, which ends the raise, so seen holds 5 and no -5.
    source.interacted += [&](int v) { seen.push_back(-v); };
    EXPECT_THROW(EventsBridge::Raise<IBoxSource>([](IBoxSource& s) { return &s.BoxInteracted(); }, 5),
                 std::runtime_error);
    EXPECT_EQ(seen, std::vector<int>{5});
}

TEST_F(EventsBridgeTest, ListenersWithoutASourceTypeAreIgnored) {
    BoxSource source;
    EventsBridge::SetSource<IBoxSource>(&source);
    Deaf deaf;
    EventsBridge::RegisterListener(&deaf);
    EventsBridge::UnregisterListener(&deaf);
    EventsBridge::RegisterListener(nullptr);
    EXPECT_TRUE(source.registered.empty());
    EXPECT_TRUE(source.unregistered.empty());
}

} // namespace
