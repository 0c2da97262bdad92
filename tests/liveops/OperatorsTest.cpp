/*
 * Checks how text tags such as "PurchaseLimit(2,1)" become operators and how those operators
 * answer from a blackboard and the test clock. SetUp makes a fresh factory and board; a test
 * passes a tag and the board to CreateOperator, then changes the board or the clock and evaluates
 * the same operator again. Later tests put operators on an offer and read the refusal from its
 * errorMessage. The last one covers decorators, which use neither the shared factory nor the
 * board.
 */
#include "LiveOpsFixture.h"
#include "TestOffers.h"
#include "liveops/decorators/DecoratorFactory.h"
#include "liveops/operators/BuiltInOperators.h"
#include "liveops/operators/OperatorFactory.h"
#include "liveops/storage/PersistentData.h"
#include "liveops/storage/SafeFileName.h"
#include "platform/text/Clock.h"

using namespace liveops;
using namespace liveops::testing;

namespace {

class OperatorsTest : public LiveOpsTest {
protected:
    void SetUp() override {
        LiveOpsTest::SetUp();
        // Built once the test's data folder is current, so the board reads and saves its own file there.
        board_ = std::make_unique<PersistentData>("operators_board");
        // With a zero offset local time equals UTC, which is what lets SetLocalNow pass UTC values
        // as local ones.
        platform::Clock::SetTestLocalOffset(platform::TimeSpan::Zero());
        // Returning null means that this function does not know the name. A name that no
        // registered function knows yields no operator, as "Unknown(1)" shows below.
        factory_.Register([](const std::string& name) -> std::shared_ptr<IOperator> {
            if (name == "Frequency") return std::make_shared<FrequencyOperator>();
            if (name == "PurchaseLimit") return std::make_shared<PurchaseLimitOperator>();
            if (name == "Time") return std::make_shared<TimeOperator>();
            return nullptr;
        });
    }
    static void SetLocalNow(int y, int mo, int d, int h, int mi) {
        platform::Clock::SetTestTime(Utc(y, mo, d, h, mi, 0));
    }

    OperatorFactory factory_;
    std::unique_ptr<PersistentData> board_;
};

TEST_F(OperatorsTest, TagsAreReadAsOneCallWithItsParameters) {
    struct Case {
        const char* tag;
        bool parsed;
        const char* name;
        std::vector<std::string> parameters;
    };
    // Nested calls are refused, yet a surplus closing bracket at the end is dropped: "A(1))" reads
    // like "A(1)". A blank between commas stays as an empty string, so "A(1, ,2)" has three
    // parameters and the later ones keep their positions.
    const Case cases[] = {
        {"minLevel(5)", true, "minLevel", {"5"}},
        {"A()", true, "A", {}},
        {"A(B(1))", false, "", {}},
        {"(x)", false, "", {}},
        {"A(1, ,2)", true, "A", {"1", "", "2"}},
        {" Name ( a , b ) ", false, "", {}}, // ends with a blank, not ")"
        {"Name ( a , b )", true, "Name", {"a", "b"}},
        {"noParens", false, "", {}},
        {"", false, "", {}},
        {"A(1))", true, "A", {"1"}},
    };
    for (const Case& c : cases) {
        const auto call = FunctionCall::ParseFunctionCall(c.tag);
        ASSERT_EQ(call.has_value(), c.parsed) << c.tag;
        if (!call) continue;
        EXPECT_EQ(call->name, c.name) << c.tag;
        EXPECT_EQ(call->parameters, c.parameters) << c.tag;
    }
}

TEST_F(OperatorsTest, TimeTagsAreValidatedWhenMounted) {
    struct Case {
        const char* tag;
        bool valid;
    };
    // The second window runs from 18:00 to 18:00 the next day, a full 24 hours, which is too long
    // for a daily repeat. Dates need the "T" and the seconds. The day range Monday:Friday is
    // accepted with Weekly but not with Daily, and a window may not end before it starts.
    const Case cases[] = {
        {"Time(2024-06-01T18:00:00,2024-06-01T20:00:00,Daily,1,,)", true},
        {"Time(2024-06-01T18:00:00,2024-06-02T18:00:00,Daily,1,,)", false},
        {"Time(2024-06-01 18:00,2024-06-01T20:00:00,,1,,)", false},
        {"Time(2024-06-03T09:00:00,2024-06-03T17:00:00,Weekly,1,Monday:Friday,)", true},
        {"Time(2024-06-03T09:00:00,2024-06-03T17:00:00,Daily,1,Monday:Friday,)", false},
        {"Time(2024-06-01T18:00:00,2024-06-01T20:00:00,None,1,,2024-06-01T19:00:00)", false},
        {"Time(2024-06-01T20:00:00,2024-06-01T18:00:00,,1,,)", false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(factory_.CreateOperator(c.tag, board_.get()) != nullptr, c.valid) << c.tag;

    log_.Clear();
    // Empty parameters count too. This tag ends in one comma after the 1, giving five parameters,
    // while the valid tags above end in two and give six.
    EXPECT_EQ(factory_.CreateOperator("Time(2024-06-01T18:00:00,2024-06-01T20:00:00,Daily,1,)", board_.get()), nullptr);
    EXPECT_EQ(log_.Count("Operator Time requires 6 parameters, but got 5."), 1);
    EXPECT_EQ(factory_.CreateOperator("Frequency(0,3)", board_.get()), nullptr);
    EXPECT_EQ(factory_.CreateOperator("Unknown(1)", board_.get()), nullptr);
    // The tag itself is valid, so the missing board alone causes this refusal, and it is logged.
    EXPECT_EQ(factory_.CreateOperator("Frequency(2,3)", nullptr), nullptr);
    EXPECT_EQ(log_.Count("Operator Frequency received a null blackboard."), 1);
}

TEST_F(OperatorsTest, ADailyTimeWindowRepeatsEveryDayWithoutEnd) {
    auto op = factory_.CreateOperator("Time(2024-06-01T18:00:00,2024-06-01T20:00:00,Daily,1,,)", board_.get());
    ASSERT_NE(op, nullptr);
    struct Case {
        int day, hour, minute;
        bool passes;
    };
    // The start minute belongs to the window and the end minute does not: 18:00 passes, 20:00
    // fails. The dates in the following week and the following month show that an empty last
    // parameter sets no end to the repeats.
    const Case cases[] = {{1, 17, 59, false}, {1, 18, 0, true},  {1, 19, 59, true}, {1, 20, 0, false},
                          {9, 18, 30, true},  {9, 21, 0, false}, {31, 18, 0, true}};
    for (const Case& c : cases) {
        // June has no day 31, so that number selects 31 July; the other days are in June.
        SetLocalNow(2024, c.day == 31 ? 7 : 6, c.day, c.hour, c.minute);
        EXPECT_EQ(op->Evaluate(board_.get()), c.passes) << c.day << " " << c.hour << ":" << c.minute;
    }
    // 19:00 lies within the daily hours, but on the day before the first window. The start date
    // still bounds the repeats.
    SetLocalNow(2024, 5, 31, 19, 0);
    EXPECT_FALSE(op->Evaluate(board_.get()));
    EXPECT_EQ(op->ErrorMessage(), "Current time is before the start time.");
}

TEST_F(OperatorsTest, ParametersFromTheBlackboardAndTheFirstRegisteredFunctionWins) {
    board_->Set("level", 3);
    board_->Set("limit", 2);
    // This function accepts every name and would build a Time operator. The key checked below
    // shows that the earlier registration was asked first.
    factory_.Register(
        [](const std::string&) -> std::shared_ptr<IOperator> { return std::make_shared<TimeOperator>(); });
    // A parameter starting with "$" is looked up on the board, ignoring case: $LIMIT finds
    // "limit". The tag therefore acts as PurchaseLimit(3,2), and a count of 2 is refused as 2/2.
    auto op = factory_.CreateOperator("PurchaseLimit($level, $LIMIT)", board_.get());
    ASSERT_NE(op, nullptr);
    EXPECT_EQ(op->Key(), "PurchaseLimit");
    board_->Set("purchaseCount", 2);
    EXPECT_FALSE(op->Evaluate(board_.get()));
    EXPECT_EQ(op->ErrorMessage(), "Purchase limit reached: 2/2");
    EXPECT_EQ(factory_.CreateOperator("PurchaseLimit($missing,1)", board_.get()), nullptr);

    // The values came from the board's own file, which the next frames save.
    Frames(2);
    const std::string saved = ReadFile(SafeFileName::ForBlackboard("operators_board", false));
    EXPECT_NE(saved.find("\"limit\""), std::string::npos) << saved;
    // A second object with the same name also finds the count, so the value is not held by board_
    // alone.
    EXPECT_EQ(PersistentData("operators_board").Get<int>("purchaseCount"), 2);
}

TEST_F(OperatorsTest, AHugePurchaseCooldownHoldsAtTheLatestDateAndAFailingOperatorOnlyRefuses) {
    // Adding the largest int to the last purchase date would go past the latest date that can be
    // represented. The operator must still answer with a cooldown refusal instead of throwing.
    auto op = factory_.CreateOperator("PurchaseLimit(2147483647,0)", board_.get());
    ASSERT_NE(op, nullptr);
    board_->Set("lastPurchaseDate", std::string("2026-03-01T12:00:00"));
    EXPECT_FALSE(op->Evaluate(board_.get()));
    EXPECT_EQ(op->ErrorMessage().rfind("In cooldown period until ", 0), 0u) << op->ErrorMessage();

    // Reports itself valid, so the offer has no reason to refuse it before Evaluate throws.
    struct Throwing final : IOperator {
        std::string Key() const override { return "Throwing"; }
        bool IsValid() const override { return true; }
        const std::string& ErrorMessage() const override { return message; }
        bool Evaluate(IBlackboard*) override { throw std::overflow_error("out of dates"); }
        std::string message;
    };
    auto offer = MakeOffer("tagged");
    offer->AddOperator(std::make_shared<Throwing>());
    log_.Clear();
    // The exception must not leave CanUse. It becomes a plain refusal whose message carries the
    // exception's text, and one log line names the operator by its Key.
    EXPECT_FALSE(offer->CanUse(ConditionFlags::None));
    EXPECT_NE(offer->errorMessage().find("out of dates"), std::string::npos) << offer->errorMessage();
    EXPECT_EQ(log_.Count("DadoriRora: the operator Throwing failed: out of dates"), 1);
    EXPECT_FALSE(offer->TryTrigger("appopen", false));
}

TEST_F(OperatorsTest, OperatorsRunAfterTheConditionsAndExplainTheirRefusal) {
    auto offer = MakeOffer("tagged");
    // "bad(" cannot be parsed and "Unknown()" has no operator, so two of the four tags remain. The
    // tags must be set before Process, which turns them into operators.
    offer->Tags() = {"Frequency(2,1)", "Frequency(3,1)", "bad(", "Unknown()"};
    factory_.Process(std::vector<std::shared_ptr<IConditionnal>>{offer});
    ASSERT_EQ(offer->Operators().size(), 2u); // both Frequency tags stay
    EXPECT_TRUE(offer->CanUse(ConditionFlags::None));
    // The count goes on the offer's own blackboard, not on board_. One trigger reaches the cap of
    // 1 in both Frequency tags, and the message quotes the first.
    offer->Blackboard()->Set("triggerCount", 1);
    EXPECT_FALSE(offer->CanUse(ConditionFlags::None));
    EXPECT_EQ(offer->errorMessage(), "Frequency(2,1) did not pass with message:\nCapping reached: 1/1");
}

TEST_F(OperatorsTest, DecoratorsRunTheCommonActionThenTheFirstOneOfTheFeaturesType) {
    struct Factory : DecoratorFactory {
        std::vector<std::string>* log;
        explicit Factory(std::vector<std::string>* l) : log(l) {
            // The action captures this to reach log, so the factory must stay where it was built
            // while actions can run.
            AddCommon([this](IFeature& f) { log->push_back("common:" + f.id()); });
        }
    };
    std::vector<std::string> calls;
    Factory factory(&calls);
    factory.Register("1PO", [&](IFeature& f) { calls.push_back("1po:" + f.id()); });
    factory.Register("1PO", [&](IFeature& f) { calls.push_back("second:" + f.id()); });
    // An empty function is a legal registration: the type is known but adds nothing to the common
    // action.
    factory.Register("NPO", {});
    auto single = MakeOffer("a");
    auto multi = MakeOffer("b");
    multi->SetType("NPO");
    // The null entry must be skipped without stopping the run. Features are handled in list order,
    // each getting the common action before the one for its type.
    factory.AttachDecorators(std::vector<std::shared_ptr<IFeature>>{single, multi, nullptr});
    EXPECT_EQ(calls, (std::vector<std::string>{"common:a", "1po:a", "common:b"}));

    calls.clear();
    factory.AttachDecorators(multi); // NPO has no action of its own: only the common one
    EXPECT_EQ(calls, std::vector<std::string>{"common:b"});

    // With nothing registered, attaching changes nothing on the feature.
    DecoratorFactory empty;
    const std::string status = single->Status();
    empty.AttachDecorators(single);
    empty.AttachDecorators(nullptr);
    EXPECT_EQ(single->Status(), status);
    EXPECT_TRUE(single->Blackboard()->GetAll().empty());
}

} // namespace
