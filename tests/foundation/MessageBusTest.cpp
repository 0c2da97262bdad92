/*
 * Checks a bus that passes messages by type to the handlers bound for that type, in the order of
 * binding. Handlers are compared when they are unbound: those made from a method or function match
 * by target, those made from a lambda only by copy. A handler's error goes to the bus's own error
 * event and delivery goes on, but an error from a subscriber of that event, or a change to the
 * list being delivered, ends the Send. Most tests use a bus of their own; the last one uses the
 * global bus.
 */
#include "foundation/messaging/MessageBus.h"

#include "FoundationFixture.h"
#include "foundation/messaging/GameEvents.h"
#include "foundation/messaging/MessageBusStatic.h"

#include <stdexcept>
#include <string>
#include <vector>

namespace {

using Kettlevane::Essentials::MessageBus;
using Kettlevane::Essentials::MessageBusStatic;
using Kettlevane::Essentials::MessageHandler;
namespace GameEvents = Kettlevane::Essentials::GameEvents;

struct Ping {
    int value = 0;
};

// Handlers named by object and method, as components bind them.
struct Recorder {
    std::string name;
    std::vector<std::string>* log;
    void OnPing(const Ping&) { log->push_back(name); }
    // Takes the message by non-const reference, so a handler is able to change what it receives.
    // The copy test relies on this.
    void Mutate(Ping& ping) { ping.value = -1; }
};

// SeeValue is a free function without captures, so it needs a global to record into. The values
// outlive a test, which is why each test that reads them clears the list first.
std::vector<int> g_seen;
void SeeValue(const Ping& ping) {
    g_seen.push_back(ping.value);
}

class MessageBusTest : public fixture::FoundationTest {
protected:
    MessageBus bus;
    std::vector<std::string> log;
    // All three write to one log, so its order shows the order of delivery across them.
    Recorder a{"A", &log}, b{"B", &log}, c{"C", &log};
};

TEST_F(MessageBusTest, DeliversInBindOrderAndUnbindKeepsTheRest) {
    bus.Send(Ping{}); // never bound: nothing happens
    bus.Bind<Ping>(&a, &Recorder::OnPing);
    bus.Bind<Ping>(&b, &Recorder::OnPing);
    bus.Bind<Ping>(&c, &Recorder::OnPing);
    bus.Send(Ping{});
    bus.UnBind<Ping>(&b, &Recorder::OnPing); // a new handler object for the same method and target
    bus.Send(Ping{});
    // A handler bound again joins the end of the list and does not get its old place back, so the
    // last Send runs A, C, B.
    bus.Bind<Ping>(&b, &Recorder::OnPing);
    bus.Send(Ping{});
    EXPECT_EQ(log, (std::vector<std::string>{"A", "B", "C", "A", "C", "A", "C", "B"}));
}

TEST_F(MessageBusTest, DoubleBindDeliversTwiceAndOneUnbindRemovesBoth) {
    g_seen.clear();
    bus.Bind<Ping>(MessageHandler<Ping>::Of(&SeeValue));
    bus.Bind<Ping>(MessageHandler<Ping>::Of(&SeeValue));
    bus.Send(Ping{7});
    // One call takes out both entries, so the second message, 8, is never seen.
    bus.UnBind<Ping>(MessageHandler<Ping>::Of(&SeeValue));
    bus.Send(Ping{8});
    EXPECT_EQ(g_seen, (std::vector<int>{7, 7}));
}

TEST_F(MessageBusTest, LambdaHandlersUnbindOnlyThroughTheirOwnCopies) {
    int calls = 0;
    // Kept in a variable because identity passes to copies only. The second lambda below has the
    // same text but counts as another handler, so unbinding it removes nothing.
    MessageHandler<Ping> handler([&](const Ping&) { ++calls; });
    bus.Bind(handler);
    bus.UnBind(MessageHandler<Ping>([&](const Ping&) { ++calls; })); // a different handler
    bus.Send(Ping{});
    bus.UnBind(handler);
    bus.Send(Ping{});
    EXPECT_EQ(calls, 1);
}

TEST_F(MessageBusTest, EachHandlerGetsItsOwnCopy) {
    g_seen.clear();
    // Bound first, so it sets its message to -1 before SeeValue runs. SeeValue still gets 5, since
    // the change stays in the first handler's copy.
    bus.Bind<Ping>(&a, &Recorder::Mutate);
    bus.Bind<Ping>(MessageHandler<Ping>::Of(&SeeValue));
    bus.Send(Ping{5});
    EXPECT_EQ(g_seen, (std::vector<int>{5}));
}

TEST_F(MessageBusTest, HandlerErrorsGoToTheSubscriberAndDeliveryGoesOn) {
    // The second pass has no subscriber. The error is then dropped in silence, and A and C are
    // still called.
    for (bool subscribed : {true, false}) {
        SCOPED_TRACE(subscribed);
        MessageBus fresh;
        log.clear();
        std::vector<std::string> errors;
        if (subscribed)
            fresh.OnHandleMessageException.Subscribe(
                [&](std::exception_ptr e) { errors.push_back(fixture::MessageOf(e)); });
        fresh.Bind<Ping>(&a, &Recorder::OnPing);
        fresh.Bind<Ping>(MessageHandler<Ping>([](const Ping&) { throw std::runtime_error("B failed"); }));
        fresh.Bind<Ping>(&c, &Recorder::OnPing);
        EXPECT_NO_THROW(fresh.Send(Ping{}));
        EXPECT_EQ(log, (std::vector<std::string>{"A", "C"}));
        EXPECT_EQ(errors, subscribed ? std::vector<std::string>{"B failed"} : std::vector<std::string>{});
    }
}

TEST_F(MessageBusTest, AFailingErrorSubscriberEndsTheSend) {
    // It throws another type than the handler does, so the check below can tell that the
    // subscriber's error left Send and not the handler's.
    bus.OnHandleMessageException.Subscribe([](std::exception_ptr) { throw std::logic_error("subscriber failed"); });
    bus.Bind<Ping>(MessageHandler<Ping>([](const Ping&) { throw std::runtime_error("handler failed"); }));
    bus.Bind<Ping>(&c, &Recorder::OnPing);
    EXPECT_THROW(bus.Send(Ping{}), std::logic_error);
    EXPECT_TRUE(log.empty());
}

// A handler that changes the bindings of the type being delivered: the Send ends with an error after it returns,
// later handlers are not called, and the list stays sound for the next Send.
TEST_F(MessageBusTest, ChangingBindingsOfTheDeliveredTypeEndsTheSendSafely) {
    struct Case {
        const char* name;
        bool unbindSelf;
    };
    for (const Case& k : {Case{"bind", false}, Case{"unbind self", true}}) {
        SCOPED_TRACE(k.name);
        MessageBus fresh;
        log.clear();
        int errorsReported = 0;
        fresh.OnHandleMessageException.Subscribe([&](std::exception_ptr) { ++errorsReported; });
        std::vector<std::string>* logPtr = &log;
        // Starts with an empty handler because the real lambda needs the address of the handler
        // that holds it. It captures a raw pointer: a shared one would make the handler own itself
        // and never be freed.
        auto self = std::make_shared<MessageHandler<Ping>>([](const Ping&) {});
        *self = MessageHandler<Ping>([&fresh, &k, logPtr, self = self.get(), this](const Ping&) {
            logPtr->push_back("changer");
            if (k.unbindSelf)
                fresh.UnBind(*self);
            else
                fresh.Bind<Ping>(&b, &Recorder::OnPing);
        });
        fresh.Bind(*self);
        fresh.Bind<Ping>(&c, &Recorder::OnPing);
        // The changer returns normally first, and the error is raised after that. C comes next in
        // the list and is not reached.
        EXPECT_THROW(fresh.Send(Ping{}), platform::InvalidOperationException);
        EXPECT_EQ(log, (std::vector<std::string>{"changer"}));
        // This error goes to the caller of Send, not to the error event, which is for what
        // handlers throw.
        EXPECT_EQ(errorsReported, 0);
    }
}

TEST_F(MessageBusTest, HarmlessChangesDuringDelivery) {
    int others = 0;
    MessageHandler<Ping> absent([](const Ping&) {});
    bus.Bind<Ping>(MessageHandler<Ping>([&](const Ping&) {
        // A change counts only if it alters the list being delivered. Removing an absent handler
        // leaves that list as it was, and the Bind after it touches the list of another type.
        bus.UnBind(absent); // removes nothing
        bus.Bind<GameEvents::Revive>(MessageHandler<GameEvents::Revive>([&](const GameEvents::Revive&) { ++others; }));
    }));
    bus.Bind<Ping>(&c, &Recorder::OnPing);
    EXPECT_NO_THROW(bus.Send(Ping{}));
    EXPECT_EQ(log, (std::vector<std::string>{"C"}));
    bus.Send(GameEvents::Revive{});
    // Ping was sent once, so one Revive handler was bound. Each further Ping would add another.
    EXPECT_EQ(others, 1);
}

TEST_F(MessageBusTest, BusesAreSeparateUnlessBuiltOnOneMap) {
    MessageBus other;
    other.Bind<Ping>(&a, &Recorder::OnPing);
    bus.Send(Ping{});
    EXPECT_TRUE(log.empty());

    // Handlers live in the map, not in the bus. Two buses on the same map share their bindings, so
    // what one binds the other delivers to.
    auto map = std::make_shared<MessageBus::HandlerMap>();
    MessageBus first(map), second(map);
    first.Bind<Ping>(&b, &Recorder::OnPing);
    second.Send(Ping{});
    EXPECT_EQ(log, (std::vector<std::string>{"B"}));
    EXPECT_EQ(&MessageBusStatic::Bus(), &MessageBusStatic::Bus());
}

TEST_F(MessageBusTest, GameEventRecordsTravelByValue) {
    auto& global = MessageBusStatic::Bus();
    std::vector<GameEvents::Completed> completed;
    std::vector<GameEvents::FailedAnalytics> failed;
    // The handler gets a reference to a message that belongs to the delivery, so it stores a copy
    // to look at after Send has returned.
    global.Bind(MessageHandler<GameEvents::Completed>([&](const GameEvents::Completed& m) { completed.push_back(m); }));
    global.Bind(MessageHandler<GameEvents::FailedAnalytics>(
        [&](const GameEvents::FailedAnalytics& m) { failed.push_back(m); }));
    global.Send(GameEvents::Completed{.Level = 12});
    global.Send(GameEvents::FailedAnalytics{
        .Level = 4, .MoveUsed = 0, .RevivesUsed = 0, .GameEndReason = Kettlevane::Essentials::GameEndReason::quit});
    ASSERT_EQ(completed.size(), 1u);
    EXPECT_EQ(completed[0].Level, 12);
    // Only Level was named when the message was built. The fields left out must be zero, not
    // leftover memory.
    EXPECT_EQ(completed[0].Score + completed[0].MoveLeft + completed[0].MoveUsed + completed[0].RevivesUsed, 0);
    ASSERT_EQ(failed.size(), 1u);
    // Pins the number behind quit, so that reordering the enumeration shows up here.
    EXPECT_EQ(static_cast<int>(failed[0].GameEndReason), 2);
    EXPECT_EQ(GameEvents::ExtraLifePlacement(GameEvents::EventPositionEnum::level_end), "extra_life_level_end");
    EXPECT_EQ(GameEvents::ToString(GameEvents::OpenLocationEnum::in_game), "in_game");
}

} // namespace
