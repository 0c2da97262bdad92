/*
 * Pins down the edge cases of the small helpers for vectors, masks, tables, time, colours, scene
 * objects and animators. The plain tests call pure functions and compare values, while
 * SceneComponentsTest needs the engine and steps 0.1 s frames. Components with settings are added
 * to an inactive object, configured and then activated, so that they start with their final
 * values.
 */
#include "EngineFixture.h"
#include "foundation/extensions/AnimatorExtensions.h"
#include "foundation/extensions/ComponentExtensions.h"
#include "foundation/extensions/FloatPerValue.h"
#include "foundation/extensions/LayerMaskExtensions.h"
#include "foundation/extensions/Vector3Extensions.h"
#include "foundation/shared/AdditiveSceneLoader.h"
#include "foundation/shared/DestroyAfterTime.h"
#include "foundation/shared/GameUtils.h"
#include "platform/core/SceneManager.h"
#include "platform/text/Clock.h"

namespace {

using namespace Kettlevane::Essentials;
using platform::Vector3;
using WD = WorldDirections;

// The tolerance of 1e-4 absorbs float rounding in the normalised and snapped results.
bool Near(Vector3 a, Vector3 b) {
    return Vector3Extensions::IsApproximately(a, b, 1e-4f);
}

TEST(Vector3ExtensionsTest, DirectionsToAndFromVectors) {
    // Up plus Right is (1, 1, 0), scaled to length 1: 1 / sqrt(2) = 0.7071 on both axes. Opposite
    // flags cancel, so Up with Down, or All, gives zero.
    EXPECT_TRUE(Near(Vector3Extensions::GetDirectionVector(WD::Up | WD::Right), {0.70710678f, 0.70710678f, 0}));
    EXPECT_TRUE(Near(Vector3Extensions::GetDirectionVector(WD::Up | WD::Down), Vector3::Zero()));
    EXPECT_TRUE(Near(Vector3Extensions::GetDirectionVector(WD::All), Vector3::Zero()));
    // An axis that is small beside the others is left out: (0.1, -2, 0) is just Down. Zero and NaN
    // input both give None.
    struct Case {
        Vector3 v;
        WD expected;
    } cases[] = {{{0, 0, 0}, WD::None},           {{1, 1, 1}, WD::Up | WD::Right | WD::Forward},
                 {{1, 1, 0}, WD::Up | WD::Right}, {{3, 0, 0}, WD::Right},
                 {{0.1f, -2, 0}, WD::Down},       {{NAN, 0, 0}, WD::None}};
    for (const auto& c : cases)
        EXPECT_EQ(Vector3Extensions::GetDirection(c.v), c.expected) << c.v.x << "," << c.v.y << "," << c.v.z;
}

TEST(Vector3ExtensionsTest, RoundingAndSnappingGoHalfToEven) {
    // 1.25 / 0.5 = 2.5 rounds to the even 2 and gives 1; -0.75 / 0.5 = -1.5 rounds to -2 and gives
    // -1. A step of 0 returns the input and so avoids a division by zero.
    EXPECT_TRUE(Near(Vector3Extensions::Snap({1.25f, -0.75f, 3}, 0.5f), {1, -1, 3}));
    EXPECT_TRUE(Near(Vector3Extensions::Snap({1.3f, 2, 3}, 0), {1.3f, 2, 3}));
    auto r = Vector3Extensions::RoundToInt({0.5f, 1.5f, -2.5f});
    EXPECT_EQ(r, platform::Vector3Int(0, 2, -2));
    // Values beyond the int range are clamped to its ends, since a plain cast would be undefined
    // behaviour.
    auto big = Vector3Extensions::FloorToInt({1e20f, -1e20f, NAN});
    EXPECT_EQ(big.x, std::numeric_limits<int>::max());
    EXPECT_EQ(big.y, std::numeric_limits<int>::min());
    // A positive angle turns +X towards +Z.
    EXPECT_TRUE(Near(Vector3Extensions::RotateAroundY({1, 0, 0}, 90), {0, 0, 1}));
    EXPECT_FALSE(Vector3Extensions::IsValid({INFINITY, 0, 0}));
}

TEST(WorldDirectionsTest, PlanarCardinalsAndLayerMasks) {
    EXPECT_FALSE(WorldDirectionsExtensions::IsSinglePlanarWorldCardinal(WD::Forward));
    EXPECT_FALSE(WorldDirectionsExtensions::IsSinglePlanarWorldCardinal(WD::Up | WD::Left));
    EXPECT_TRUE(WorldDirectionsExtensions::IsSinglePlanarWorldCardinal(WD::Left));
    EXPECT_TRUE(WorldDirectionsExtensions::ContainsAllBitsOf(WD::Up, WD::None));
    // Two rows count as inside without their bit being set: mask 3 with layer 3, and mask 0 with
    // layer 0. In both, the raw mask value equals the layer number. Layer -1 matches bit 31.
    struct Case {
        std::uint32_t mask;
        int layer;
        bool in;
    } cases[] = {{3, 3, true}, {8, 3, true}, {8, 2, false}, {1u << 31, 31, true}, {1u << 31, -1, true}, {0, 0, true}};
    for (const auto& c : cases)
        EXPECT_EQ(LayerMaskExtensions::IsInLayerMask(platform::LayerMask(c.mask), c.layer), c.in)
            << c.mask << " " << c.layer;
}

TEST(FloatPerValueTest, MissingKeysAndEmptyListsGiveZero) {
    // Key 1 appears twice on purpose: the lookup takes the first entry, 0.5, while the sum counts
    // both, 0.5 + 1.5 + 9 = 11.
    std::vector<FloatPerValue> table{{1, 0.5f}, {2, 1.5f}, {1, 9.0f}};
    EXPECT_EQ(FloatPerValueExtensions::GetFloatValue(&table, 1), 0.5f);
    EXPECT_EQ(FloatPerValueExtensions::GetFloatValue(&table, 7), 0.0f);
    EXPECT_EQ(FloatPerValueExtensions::GetSumFloatValue(&table), 11.0f);
    std::vector<FloatPerValue> empty;
    EXPECT_EQ(FloatPerValueExtensions::GetFloatValue(&empty, 1), 0.0f);
    EXPECT_EQ(FloatPerValueExtensions::GetSumFloatValue(nullptr), 0.0f);
}

TEST(GameUtilsTest, ClockDaysAndHoursAreWholeUtcUnits) {
    using platform::DateTime;
    using platform::DateTimeKind;
    // One second apart across midnight: 86399 / 86400 is day 0 and 86400 / 86400 is day 1. HourAt
    // counts hours since the epoch, so it goes on to 24 and does not wrap to 0.
    DateTime endOfDay(1970, 1, 1, 23, 59, 59, 0, DateTimeKind::Utc), nextDay(1970, 1, 2, 0, 0, 0, 0, DateTimeKind::Utc);
    EXPECT_EQ(GameUtils::TimeInSecondsAt(endOfDay) / 86400u, 0u);
    EXPECT_EQ(GameUtils::HourAt(endOfDay), 23);
    EXPECT_EQ(GameUtils::TimeInSecondsAt(nextDay) / 86400u, 1u);
    EXPECT_EQ(GameUtils::HourAt(nextDay), 24);
    EXPECT_EQ(GameUtils::TimeInSecondsAt(DateTime(1969, 12, 31, DateTimeKind::Utc)), 0u); // saturated
    platform::Clock::SetTestTime(nextDay);
    EXPECT_EQ(GameUtils::CurrentDay(), 1u);
    EXPECT_EQ(GameUtils::CurrentHour(), 24);
    // The test time is process-wide, so it has to be lifted or later tests would see a frozen
    // clock.
    platform::Clock::SetTestTime(std::nullopt);
}

TEST(GameUtilsTest, DarkenAndQuantize) {
    // The amount is a percentage: 25 multiplies r, g and b by 0.75 and leaves alpha alone. It is
    // held to 0..100, so -10 changes nothing and 150 gives black.
    auto c = GameUtils::DarkenColor({1, 0.5f, 0.2f, 0.8f}, 25);
    EXPECT_NEAR(c.r, 0.75f, 1e-6);
    EXPECT_NEAR(c.g, 0.375f, 1e-6);
    EXPECT_NEAR(c.b, 0.15f, 1e-6);
    EXPECT_EQ(c.a, 0.8f);
    EXPECT_EQ(GameUtils::DarkenColor({1, 0.5f, 0.2f, 0.8f}, -10).r, 1.0f);
    auto black = GameUtils::DarkenColor({1, 0.5f, 0.2f, 0.8f}, 150);
    EXPECT_EQ(black.r + black.g + black.b, 0.0f);
    EXPECT_EQ(black.a, 0.8f);
    // Ties go to even here too: 0.25 / 0.5 = 0.5 becomes 0, 0.75 / 0.5 = 1.5 becomes 2 and gives
    // 1, and 3.1 / 0.5 = 6.2 becomes 6 and gives 3.
    EXPECT_TRUE(Near(GameUtils::Quantize({0.25f, 0.75f, 3.1f}, 0.5f), {0, 1, 3}));
    EXPECT_TRUE(Near(GameUtils::Quantize({0.25f, 0.75f, 3.1f}, 0), {0.25f, 0.75f, 3.1f}));
}

class SceneComponentsTest : public fixture::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        Step();
    }
};

TEST_F(SceneComponentsTest, SetLayerRecursivelyReachesInactiveChildrenAndIgnoresAnEmptyMask) {
    auto* root = platform::SceneObject::Create("root");
    auto* child = platform::SceneObject::Create("child", root->transform());
    child->SetActive(false);
    // An empty mask names no layer, so the tree keeps the layer it had.
    GameUtils::SetLayerRecursively(root, platform::LayerMask(0));
    EXPECT_EQ(child->layer(), 0);
    GameUtils::SetLayerRecursively(root, platform::LayerMask::Of(3));
    EXPECT_EQ(root->layer(), 3);
    EXPECT_EQ(child->layer(), 3);
}

TEST_F(SceneComponentsTest, DestroyAfterTimeRemovesOrDisablesAndEndsWithDeactivation) {
    auto make = [](const char* name, bool disableInstead) {
        auto* object = platform::SceneObject::Create(name);
        object->SetActive(false);
        auto* d = object->AddComponent<DestroyAfterTime>();
        d->Time = 0.5f;
        d->DisableInstead = disableInstead;
        object->SetActive(true);
        // A handle can be asked whether the object still exists, which a raw pointer can't once
        // the object is destroyed.
        return platform::Handle<platform::SceneObject>(object);
    };
    auto doomed = make("doomed", false), hidden = make("hidden", true), spared = make("spared", false);
    Step(2);
    // Deactivated 0.2 s into the 0.5 s wait, which ends it. The six frames after it bring the
    // total to 0.8 s, past the deadline of the other two.
    spared->SetActive(false);
    Step(6);
    EXPECT_FALSE(doomed.Alive());
    // An ASSERT because the next line dereferences the handle.
    ASSERT_TRUE(hidden.Alive());
    EXPECT_FALSE(hidden->activeSelf());
    EXPECT_TRUE(spared.Alive());
}

TEST_F(SceneComponentsTest, AdditiveLoaderSwitchesAloneAfterItsDelay) {
    platform::SceneManager::Register("Extra", [](platform::Scene) {});
    platform::SceneManager::Register("Single", [](platform::Scene) {});
    auto* object = platform::SceneObject::Create("loader");
    object->SetActive(false);
    auto* loader = object->AddComponent<AdditiveSceneLoader>();
    loader->ScenesToLoad = {"Extra"};
    loader->UseSceneSwitch = true;
    loader->SingleScene = "Single";
    object->SetActive(true);
    // 0.2 s in, the loader is still waiting; by 0.5 s the switch has happened.
    Step(2);
    EXPECT_FALSE(platform::SceneManager::GetSceneByName("Extra").isLoaded());
    EXPECT_FALSE(platform::SceneManager::GetSceneByName("Single").isLoaded());
    Step(3);
    EXPECT_EQ(platform::SceneManager::GetActiveScene().name(), "Single");
    // A count of one shows that with UseSceneSwitch set the ScenesToLoad entries are not loaded as
    // well.
    EXPECT_EQ(platform::SceneManager::sceneCount(), 1);
}

class Tile : public platform::Component, public IInteractable {
public:
    // Handed out by reference, so an override added through the interface ends up in this tile's
    // own list.
    std::vector<IInteractableOverride*>& InteractableOverrides() override { return overrides; }
    void Interact(const Vector3&) override {}
    std::vector<IInteractableOverride*> overrides;
};
class Lock : public IInteractableOverride {
public:
    bool ShouldOverride() override { return true; }
    void Interact(const Vector3&) override {}
};

TEST_F(SceneComponentsTest, NullSafeComponentHelpersAndOverridesAddedOnce) {
    auto* tile = platform::SceneObject::Create("tile")->AddComponent<Tile>();
    Lock lock;
    ComponentExtensions::TryAddInterface(tile, &lock);
    ComponentExtensions::TryAddInterface(tile, &lock);
    EXPECT_EQ(tile->overrides.size(), 1u);
    Tile* found = nullptr;
    EXPECT_TRUE(ComponentExtensions::HasComponent(tile, found));
    ComponentExtensions::SafeDisable(nullptr);
    EXPECT_FALSE(GameObjectExtensions::GetAllComponents<Tile>(nullptr).has_value());
    ComponentExtensions::SafeDestroy(tile);
    Step();
    EXPECT_FALSE(ComponentExtensions::HasComponent(static_cast<Tile*>(nullptr), found));
}

TEST_F(SceneComponentsTest, AnimatorParametersAreSetOnlyByTheirOwnType) {
    using namespace platform::render;
    auto controller = std::make_shared<AnimatorController>();
    AnimatorControllerParameter hit, open;
    hit.name = "Hit";
    open.name = "Open";
    open.type = AnimatorControllerParameterType::Bool;
    controller->parameters = {hit, open};
    AnimatorControllerLayer layer;
    AnimatorState idle = fixture::MakeState("Idle", 1.0f, true);
    AnimatorStateTransition toPop;
    toPop.destinationState = "Pop";
    // Idle moves to Pop as soon as the Hit trigger is set, so the current state shows whether the
    // trigger got through.
    toPop.conditions = {{AnimatorConditionMode::If, "Hit", 0}};
    idle.transitions.push_back(toPop);
    layer.states = {idle, fixture::MakeState("Pop")};
    controller->layers.push_back(layer);
    auto* animator = platform::SceneObject::Create("anim")->AddComponent<Animator>(controller);
    const int pop = Animator::StringToHash("Pop");

    AnimatorExtensions::SetTriggerParameter(animator, "Open");   // a bool: ignored
    AnimatorExtensions::SetBoolParameter(animator, "Hit", true); // a trigger: ignored
    EXPECT_FALSE(animator->GetBool("Open"));
    AnimatorExtensions::SetBoolParameter(animator, "Open", true);
    EXPECT_TRUE(animator->GetBool("Open"));
    AnimatorExtensions::SetTriggerParameter(animator, "Hit", /*resetAllTriggers=*/true); // evaluated at once
    EXPECT_EQ(animator->GetCurrentAnimatorStateInfo(0).shortNameHash, pop);

    EXPECT_TRUE(AnimatorExtensions::HasStateOnLayer(animator, pop, -1));
    // The controller has one layer, so 5 is out of range and gives false, while -1 is accepted and
    // finds the state.
    EXPECT_FALSE(AnimatorExtensions::HasStateOnLayer(animator, pop, 5));
    AnimatorExtensions::PlayAnimation(animator, "Missing");
    // Asking for an unknown state leaves the current one playing.
    EXPECT_EQ(animator->GetCurrentAnimatorStateInfo(0).shortNameHash, pop);
    // The name is matched against the parameters, with case: Open is a parameter here, and the
    // states are Idle and Pop.
    EXPECT_TRUE(GameUtils::ContainsAnimation(animator, "Open"));
    EXPECT_FALSE(GameUtils::ContainsAnimation(animator, "open"));
    EXPECT_FALSE(GameUtils::ContainsAnimation(nullptr, "Open"));
}

} // namespace
