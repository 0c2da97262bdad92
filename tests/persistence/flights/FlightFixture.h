// A headless engine at 0.1 s frames, clean flight pools and target registry, an overlay window opener that hands
// out one window per open, and a coin counter target.
#pragma once

#include "persistence/PersistenceFixture.h"
#include "persistence/flights/CoinBurster.h"
#include "persistence/flights/CourierExtentions.h"
#include "persistence/flights/FlightPool.h"
#include "persistence/rewards/RewardTypes.h"
#include "platform/core/SceneObject.h"
#include "platform/testing/EngineHarness.h"

namespace fixture {

// Counts each open, then answers with a task that already holds its result, so the code under test
// needs no frames to get its window. A refused open yields a null window.
template <typename W> class FakeOpener : public persistence::IWindowOpener<W> {
public:
    platform::Task<std::shared_ptr<W>> OpenWindowAsync(platform::Transform* root,
                                                       platform::CancellationToken) override {
        // The count rises before the refusal check, so a refused open shows in opened but adds
        // nothing to windows.
        ++opened;
        if (refuse) return platform::FromResult(std::shared_ptr<W>());
        // Each open gets its own object, copied from prototype when a test has set one, so writing
        // to content and closed leaves prototype as it was.
        auto window = prototype ? std::make_shared<W>(*prototype) : std::make_shared<W>();
        auto* content = platform::SceneObject::Create("Content");
        content->transform()->SetParent(root, false);
        window->content = platform::Handle<platform::Transform>(content->transform());
        window->closed = false;
        windows.push_back(window);
        return platform::FromResult(window);
    }
    std::shared_ptr<W> prototype;
    std::vector<std::shared_ptr<W>> windows;
    int opened = 0;
    bool refuse = false;
};

class FlightTest : public PersistenceTest {
protected:
    void SetUp() override {
        PersistenceTest::SetUp();
        ResetFlights();
        harness = std::make_unique<platform::EngineHarness>(0.1f);
        harness->StepFrames(1);
        // The handler captures this, so TearDown resets the events before the fixture goes away.
        fakes = persistence::RewardEvents::OnFakeAmountChanged.Subscribe(
            [this](persistence::RewardType t, std::int32_t a) { held.emplace_back(t, a); });
    }
    void TearDown() override {
        persistence::RewardEvents::Reset();
        harness.reset();
        ResetFlights();
        PersistenceTest::TearDown();
    }
    // Pools and registry are static and outlive a test. SetUp clears what earlier tests left, and
    // TearDown clears again once the engine is gone.
    static void ResetFlights() {
        persistence::CourierExtentions::ResetPool();
        persistence::FlightPool<persistence::BurstItem>::Reset();
        persistence::FlightPool<persistence::BurstItemText>::Reset();
        persistence::UIDistributableTarget::ResetRegistry();
    }
    void Step(int frames = 1) {
        // The 0.1 repeats the harness interval from SetUp; change both together.
        for (int i = 0; i < frames; ++i)
            EngineFrame(*harness, 0.1);
    }
    // Engine frames until the task ends (hides the fixture's frames without an engine).
    template <typename T> int FramesUntil(const platform::Task<T>& t, double = 0.1, int limit = 2000) {
        int n = 0;
        // A task that never ends stops the loop at limit, by default 2000 frames or 200 s of
        // engine time. The loop does not fail the test then, so callers still have to check the
        // task.
        while (!t.IsCompleted() && n < limit) {
            Step();
            ++n;
        }
        return n;
    }
    // An inactive object whose copies are the burst items (or texts).
    template <typename T> T* Template(const char* name) {
        auto* object = platform::SceneObject::Create(name);
        auto* component = object->AddComponent<T>();
        object->SetActive(false);
        return component;
    }
    persistence::UIDistributableTargetReward* Target(std::vector<persistence::RewardType> types, int priority = 0,
                                                     platform::Vector3 at = {0, 10, 0}) {
        auto* object = platform::SceneObject::Create("Target");
        object->transform()->SetPosition(at);
        auto* target = object->AddComponent<persistence::UIDistributableTargetReward>();
        target->rewardsTypes = std::move(types);
        target->priority = priority;
        auto reaction = std::make_shared<Kettlevane::Essentials::EventWithDelay<>>(0.0f);
        // The same counter serves every target made here, so reached is the total over all of
        // them.
        reaction->event->AddListener([this] { ++reached; });
        target->onTargetReached.list.push_back(reaction);
        return target;
    }
    static std::shared_ptr<persistence::Courier::Params> Flight(float duration) {
        auto p = std::make_shared<persistence::Courier::Params>();
        // Side choice is not randomised, which keeps flights repeatable; fields not set here keep
        // their defaults.
        p->RandomizeSide = false;
        p->Duration = duration;
        return p;
    }
    std::vector<std::int32_t> HeldCoins() const {
        std::vector<std::int32_t> coins;
        // Keeps the order in which the amounts were announced and drops other reward types.
        for (const auto& [type, amount] : held)
            if (type == persistence::RewardType::Coins) coins.push_back(amount);
        return coins;
    }

    // Null until SetUp has run and after TearDown; Step dereferences it without a check.
    std::unique_ptr<platform::EngineHarness> harness;
    std::vector<std::pair<persistence::RewardType, std::int32_t>> held;
    platform::EventToken fakes = 0;
    int reached = 0;
};

} // namespace fixture
