/*
 * Checks the helpers that decide how health changes, who receives a tap and when a key may be
 * used. Small fakes implement the interfaces and record the calls they get, so each test judges
 * both the result and which callback was made. The tap log is shared by the file and is cleared
 * for each case.
 */
#include "foundation/contracts/IHealth.h"
#include "foundation/contracts/IInteractable.h"
#include "foundation/contracts/IKey.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

using namespace Kettlevane::Essentials;

// Each call is recorded together with the health at that moment, so the texts also prove that the
// new value is set before the callback runs.
struct Counter : IHealth {
    std::int32_t Health() const override { return health; }
    void SetHealth(std::int32_t v) override { health = v; }
    std::int32_t MaxHealth() const override { return maxHealth; }
    void SetMaxHealth(std::int32_t v) override { maxHealth = v; }
    void OnHealthDepleted() override { calls.push_back("depleted " + std::to_string(health)); }
    void OnHealthUpdated() override { calls.push_back("updated " + std::to_string(health)); }
    std::int32_t health = 3, maxHealth = 3;
    std::vector<std::string> calls;
};

TEST(Health, HitsAndClamping) {
    Counter c;
    for (int i = 0; i < 3; ++i)
        IHealthExtensions::UpdateHealth(&c, -1);
    // The hit that reaches zero reports depletion in place of an update, not in addition to it.
    EXPECT_EQ(c.calls, (std::vector<std::string>{"updated 2", "updated 1", "depleted 0"}));

    struct Case {
        std::int32_t start, amount, expected;
        const char* call;
    };
    // The sum is held between 0 and the maximum of 3: 2 + 5 gives 3, and 2 - 5 gives 0. In the
    // last row 3 + INT32_MAX does not fit in 32 bits and must still end at 3, with an update
    // reported although the health did not change.
    const Case cases[] = {
        {2, 5, 3, "updated 3"},
        {2, -5, 0, "depleted 0"},
        {1, INT32_MIN, 0, "depleted 0"},
        {3, INT32_MAX, 3, "updated 3"},
    };
    for (const auto& k : cases) {
        Counter h;
        h.health = k.start;
        IHealthExtensions::UpdateHealth(&h, k.amount);
        EXPECT_EQ(h.health, k.expected);
        EXPECT_EQ(h.calls, std::vector<std::string>{k.call});
    }
}

std::vector<std::string> g_taps;

struct Over : IInteractableOverride {
    Over(std::string n, bool w) : name(std::move(n)), wants(w) {}
    bool ShouldOverride() override { return wants; }
    void Interact(const platform::Vector3&) override { g_taps.push_back(name); }
    std::string name;
    bool wants;
};

struct Box : IInteractable {
    std::vector<IInteractableOverride*>& InteractableOverrides() override { return overrides; }
    void Interact(const platform::Vector3&) override { g_taps.push_back("box"); }
    std::vector<IInteractableOverride*> overrides;
};

TEST(Interaction, EveryClaimingOverrideTakesTheTapElseTheElement) {
    struct Case {
        bool firstWants, secondWants;
        std::vector<std::string> expected;
    };
    const Case cases[] = {
        {true, true, {"first", "second"}},
        {false, true, {"second"}},
        {false, false, {"box"}},
    };
    for (const auto& k : cases) {
        g_taps.clear();
        Over first("first", k.firstWants), second("second", k.secondWants);
        Box box;
        // A null entry between the two must not keep the second from being asked. If both claim
        // the tap, both get it in list order, and the box itself is reached only when neither
        // does.
        box.overrides = {&first, nullptr, &second};
        IInteractableExtensions::TryInteract(&box, {});
        EXPECT_EQ(g_taps, k.expected);
    }
    // There is nothing to compare here: the call has to return without touching the missing
    // element.
    IInteractableExtensions::TryInteract(nullptr, {});
}

struct Lock : ILock {
    bool IsLocked() override { return locked; }
    void Unlock() override { locked = false; }
    bool locked = true;
};

struct Key : IKey {
    ILock* TargetLock() override { return target; }
    // Counts before looking at the target, so even a use without a target would show in the total.
    void Use() override {
        ++uses;
        if (target) target->Unlock();
    }
    ILock* target = nullptr;
    int uses = 0;
};

TEST(Keys, UsedOnlyOnALockedTarget) {
    Lock lock;
    Key key;
    EXPECT_FALSE(IKeyExtensions::TryUse(&key)); // no target
    key.target = &lock;
    // Using the key opens the lock, which is why the same call is refused right after.
    EXPECT_TRUE(IKeyExtensions::TryUse(&key));
    EXPECT_FALSE(IKeyExtensions::TryUse(&key)); // already open
    // One use in total shows that the refused attempts never reached the key.
    EXPECT_EQ(key.uses, 1);
    EXPECT_FALSE(IKeyExtensions::TryUse(nullptr));
}

} // namespace
