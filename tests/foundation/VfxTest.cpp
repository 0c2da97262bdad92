/*
 * Drives visual effects through their life, from spawning with a tint to delayed or immediate
 * destruction, and checks that visibility changes cancel delayed reactions. Effects are spawned
 * from an inactive template and activated by the test, after which stepped frames let the delay
 * run out. A static counter records the hook called before destruction, since the effect can no
 * longer be asked once it is gone.
 */
#include "EngineFixture.h"
#include "foundation/vfx/BaseVFX.h"
#include "foundation/vfx/VisibilityHandler.h"

#include <vector>

namespace {

using namespace Kettlevane::Essentials;
using Sprite = platform::render::SpriteRenderer;
using Particles = platform::render::ParticleSystem;

class Flash : public BaseVFX {
public:
    static inline int beforeDestroy = 0;

protected:
    void OnBeforeDestroy() override { ++beforeDestroy; }
};

class VfxTest : public fixture::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        // The counter is shared by all Flash objects and survives them, so it is set back for each
        // test.
        Flash::beforeDestroy = 0;
        Step();
    }
    // An inactive template with a sprite and a particle system wired into the effect.
    Flash* Template(bool autoDestroy = true) {
        auto* object = platform::SceneObject::Create("flash");
        object->SetActive(false);
        auto* flash = object->AddComponent<Flash>();
        auto* sprite = object->AddComponent<Sprite>();
        auto* particles = object->AddComponent<Particles>();
        particles->playOnAwake = false;
        // The second handle is empty on purpose: tinting and SetAlpha have to pass over a slot
        // with no renderer.
        flash->_spriteRenderers = {platform::Handle<Sprite>(sprite), {}};
        flash->_particleSystems = {platform::Handle<Particles>(particles)};
        flash->_destroyDelay = 0.5f;
        flash->_autoDestroy = autoDestroy;
        return flash;
    }
};

TEST_F(VfxTest, SpawnedEffectIsTintedDetachedAndDestroysItselfAfterItsDelay) {
    auto* parent = platform::SceneObject::Create("board");
    auto* fx = BaseVFX::Spawn(Template(), platform::Vector3{1, 2, 0}, platform::Color{1, 0, 0, 1});
    ASSERT_NE(fx, nullptr);
    EXPECT_EQ(fx->transform()->position().y, 2.0f);
    fx->transform()->SetParent(parent->transform());
    fx->gameObject()->SetActive(true);
    // The template is tinted with pure red, so green at 0 shows that the tint reached the
    // renderer.
    EXPECT_EQ(fx->gameObject()->GetComponent<Sprite>()->color.g, 0.0f);
    EXPECT_EQ(fx->gameObject()->GetComponent<Particles>()->startColor.g, 0.0f);
    fx->SetAlpha(0.25f);
    EXPECT_EQ(fx->gameObject()->GetComponent<Sprite>()->color.a, 0.25f);
    // SetAlpha changes the sprite only; the particles' start colour keeps the alpha of 1 from the
    // tint.
    EXPECT_EQ(fx->gameObject()->GetComponent<Particles>()->startColor.a, 1.0f);
    fx->Play();
    EXPECT_TRUE(fx->gameObject()->GetComponent<Particles>()->isPlaying());
    // A handle can be asked whether its object still lives, whereas the raw pointer must not be
    // used after destruction.
    platform::Handle<platform::SceneObject> handle(fx->gameObject());
    Step();
    // The effect leaves its parent once running, so destroying the board would not take it along.
    EXPECT_EQ(fx->transform()->parent(), nullptr);
    Step(7);
    EXPECT_FALSE(handle.Alive());
    EXPECT_EQ(Flash::beforeDestroy, 1);
    EXPECT_EQ(BaseVFX::Spawn<Flash>(nullptr, platform::Vector3{}), nullptr);
}

TEST_F(VfxTest, EffectWithoutAutoDestroyStaysUntilDestroyNow) {
    auto* fx = BaseVFX::Spawn(Template(false), platform::Vector3{});
    platform::Handle<platform::SceneObject> handle(fx->gameObject());
    fx->gameObject()->SetActive(true);
    // The effect with auto-destroy was gone within 8 frames, so surviving 30 shows that the flag
    // holds it back.
    Step(30);
    ASSERT_TRUE(handle.Alive());
    fx->DestroyNow();
    // The hook runs inside DestroyNow, before any further frame; the object is checked as gone
    // only after a step.
    EXPECT_EQ(Flash::beforeDestroy, 1);
    Step();
    EXPECT_FALSE(handle.Alive());
}

TEST_F(VfxTest, VisibilityChangesCancelTheReactionsStillWaiting) {
    auto* handler = platform::SceneObject::Create("vis")->AddComponent<VisibilityHandler>();
    std::vector<std::string> log;
    // Adds one delayed reaction that logs its name. The name is copied into the listener because
    // the parameter is gone when the delay ends.
    auto add = [&log](EventWithDelayList<>& list, std::string name, float delay) {
        auto e = std::make_shared<EventWithDelay<>>(delay);
        e->event->AddListener([&log, name] { log.push_back(name); });
        list.list.push_back(e);
    };
    add(handler->onHidden, "hidden", 0.3f);
    add(handler->onRevealed, "revealed", 0.0f);
    add(handler->onIdle, "idle", 0.3f);
    handler->OnHidden();
    Step();
    // Only one frame has passed of the 0.3 s delay, so "hidden" is still waiting and is dropped by
    // this change.
    handler->OnRevealed();
    // Repeating the current state must not fire its reactions again: "revealed" is expected once.
    handler->OnRevealed();
    Step(5);
    EXPECT_EQ(log, std::vector<std::string>({"revealed"}));
    handler->OnIdle();
    // Moving to None cancels the waiting "idle" too, so the log keeps its single entry.
    handler->OnStateChanged(VisibilityHandler::State::None);
    Step(5);
    EXPECT_EQ(log.size(), 1u);
    handler->OnReset();
    EXPECT_EQ(handler->CurrentState(), VisibilityHandler::State::None);
}

} // namespace
