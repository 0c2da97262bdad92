/*
 * Checks how the container builds, shares and tears down objects. Bindings are declared first,
 * Start() makes the non-lazy ones and initialises them, Resolve() makes the rest on demand, and
 * destroying a container disposes what it holds. Small test classes write each step to a shared
 * log, so most lifecycle checks compare that log with an exact list. Later tests add error
 * messages, cycles, child containers, injection into existing objects and instances bound after
 * the start.
 */
#include "platform/di/DiContainer.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

using namespace platform;
using namespace platform::di;

namespace game {
class IInventoryService {
public:
    virtual ~IInventoryService() = default;
    virtual int Coins() const = 0;
};
} // namespace game

namespace {

// Points to the running fixture's log and owns nothing. Tracked objects write through it without a
// null check, so they may be used only in tests based on Fixture.
std::vector<std::string>* gLog = nullptr;

class IPage {
public:
    virtual ~IPage() = default;
    virtual std::string Title() const = 0;
};

// Logs its lifecycle so tests can check the order of Initialize and Dispose calls.
class Tracked : public IInitializable, public IDisposable {
public:
    explicit Tracked(std::string name) : name_(std::move(name)) { gLog->push_back("new " + name_); }
    void Initialize() override { gLog->push_back("init " + name_); }
    void Dispose() override { gLog->push_back("dispose " + name_); }

private:
    std::string name_;
};

class Inventory : public game::IInventoryService, public Tracked {
public:
    Inventory() : Tracked("Inventory") {}
    int Coins() const override { return 10; }
};

// Its inventory dependency forces the container to make another object first. `inv` is public so
// that tests can compare it with the instance the container returns.
class PageA : public IPage, public Tracked {
public:
    explicit PageA(std::shared_ptr<game::IInventoryService> inventory) : Tracked("PageA"), inv(std::move(inventory)) {}
    std::string Title() const override { return "A"; }
    std::shared_ptr<game::IInventoryService> inv;
};

class PageB : public IPage {
public:
    std::string Title() const override { return "B"; }
};

class Debugger {
public:
    explicit Debugger(std::vector<std::shared_ptr<IPage>> pages) : pages_(std::move(pages)) {}
    std::vector<std::shared_ptr<IPage>> pages_;
};

// The log is a member, and containers local to a test body are destroyed before TearDown() clears
// the pointer, so their dispose entries still have somewhere to go.
class Fixture : public ::testing::Test {
protected:
    void SetUp() override { gLog = &log; }
    void TearDown() override { gLog = nullptr; }
    std::vector<std::string> log;
};

struct CoreInstaller : IInstaller {
    void InstallBindings(DiContainer& c) override {
        // One object behind four contracts: the class itself and the three interfaces listed.
        c.BindInterfacesAndSelfTo<Inventory, game::IInventoryService, IInitializable, IDisposable>().AsSingle();
        c.BindInterfacesAndSelfTo<PageA, IPage>().WithArgs<game::IInventoryService>().AsSingle();
        c.Bind<IPage>().To<PageB>().AsSingle();
        // All<IPage> asks for a vector with each bound page instead of a single one, which would
        // be ambiguous here. The order comes from the two bindings above: PageA, then PageB.
        c.Bind<Debugger>().To<Debugger>().WithArgs<All<IPage>>().AsSingle().NonLazy();
    }
};

} // namespace

TEST(TypeName, DropsNamespacesButKeepsTemplateArguments) {
    EXPECT_EQ(TypeName<game::IInventoryService>(), "IInventoryService");
    EXPECT_EQ(TypeName<int>(), "int");
    // Only the outer qualifier goes; a plain cut at the last "::" would land inside the template
    // arguments and leave "F>".
    EXPECT_EQ(detail::StripNamespace("a::b::Box<c::D, e::F>"), "Box<c::D, e::F>");
    EXPECT_EQ(detail::StripNamespace("struct ns::Rec"), "Rec");
}

TEST_F(Fixture, InstallersShareOneInstanceAcrossContractsAndInjectCollectionsInBindingOrder) {
    DiContainer c;
    c.Install<CoreInstaller>();
    c.Start();
    auto inventory = c.Resolve<game::IInventoryService>();
    EXPECT_EQ(inventory, c.Resolve<Inventory>());
    EXPECT_EQ(inventory->Coins(), 10);
    auto debugger = c.Resolve<Debugger>();
    ASSERT_EQ(debugger->pages_.size(), 2u);
    EXPECT_EQ(debugger->pages_[0]->Title(), "A");
    EXPECT_EQ(debugger->pages_[1]->Title(), "B");
    EXPECT_EQ(debugger->pages_[0], c.Resolve<PageA>());
}

TEST_F(Fixture, InitializesOnceInBindingOrderAfterNonLazyAndDisposesNewestFirst) {
    {
        DiContainer c;
        // PageA is bound first but needs Inventory, so Inventory is made first and must be disposed last.
        c.BindInterfacesAndSelfTo<PageA, IPage>().WithArgs<game::IInventoryService>().AsSingle().NonLazy();
        c.BindInterfacesAndSelfTo<Inventory, game::IInventoryService>().AsSingle();
        c.Start();
        // The second Start() must add nothing to the log.
        c.Start();
        // Creation follows dependencies, so Inventory comes first, whereas initialisation follows
        // binding order, so PageA comes first. PageA's binding does not list IInitializable, yet
        // it is still initialised.
        EXPECT_EQ(log, (std::vector<std::string>{"new Inventory", "new PageA", "init PageA", "init Inventory"}));
        log.clear();
    }
    EXPECT_EQ(log, (std::vector<std::string>{"dispose PageA", "dispose Inventory"}));
}

TEST_F(Fixture, ARebindReplacesTheObjectAndItsLifecycle) {
    DiContainer c;
    c.BindInterfacesAndSelfTo<Inventory, game::IInventoryService>().NonLazy();
    // Replaces the interface contract; Unbind then removes the class contract left from the first
    // binding. Start() makes the replacement although this chain has no NonLazy() of its own.
    c.Rebind<game::IInventoryService>().FromMethod([](DiContainer&) { return std::make_shared<Inventory>(); });
    c.Unbind<Inventory>();
    c.Start();
    // Only the replacement is made and initialised.
    EXPECT_EQ(log, (std::vector<std::string>{"new Inventory", "init Inventory"}));
    EXPECT_FALSE(c.HasBinding<Inventory>());
}

TEST_F(Fixture, LazyBindingsAreMadeOnFirstUse) {
    DiContainer c;
    c.Bind<IPage>().To<PageB>().AsSingle();
    bool made = false;
    // `made` shows when the factory runs: not during Start(), but inside the first Resolve().
    c.Bind<Debugger>().FromMethod([&made](DiContainer& d) {
        made = true;
        return std::make_shared<Debugger>(d.ResolveAll<IPage>());
    });
    c.Start();
    EXPECT_FALSE(made);
    EXPECT_EQ(c.Resolve<Debugger>()->pages_.size(), 1u);
    EXPECT_TRUE(made);
}

TEST_F(Fixture, MissingAndAmbiguousBindingsGiveClearErrors) {
    DiContainer c;
    // With no binding at all, TryResolve gives null where Resolve throws.
    EXPECT_EQ(c.TryResolve<game::IInventoryService>(), nullptr);
    EXPECT_FALSE(c.HasBinding<game::IInventoryService>());
    try {
        c.Resolve<game::IInventoryService>();
        // Reached only if Resolve returns normally, so a missing exception fails the test instead
        // of passing unnoticed.
        FAIL();
    } catch (const InvalidOperationException& e) {
        EXPECT_STREQ(e.what(), "No binding for IInventoryService");
    }
    c.BindInterfacesAndSelfTo<PageA, IPage>().WithArgs<game::IInventoryService>();
    try {
        c.Resolve<PageA>();
        FAIL();
    } catch (const InvalidOperationException& e) {
        EXPECT_STREQ(e.what(), "No binding for IInventoryService (while creating PageA)");
    }
    // IPage now has two bindings, PageA and PageB, so asking for a single page cannot be decided
    // and throws.
    c.Bind<IPage>().To<PageB>();
    EXPECT_THROW(c.Resolve<IPage>(), InvalidOperationException);
    // A missing dependency is a failure, not "absent": TryResolve lets it through.
    EXPECT_THROW(c.TryResolve<PageA>(), InvalidOperationException);
}

namespace {
// Declared ahead because each type's constructor takes a shared pointer to the other; neither can
// be built first.
struct CycleB;
struct CycleA {
    explicit CycleA(std::shared_ptr<CycleB> b) : b_(std::move(b)) {}
    std::shared_ptr<CycleB> b_;
};
struct CycleB {
    explicit CycleB(std::shared_ptr<CycleA> a) : a_(std::move(a)) {}
    std::shared_ptr<CycleA> a_;
};
} // namespace

TEST(DiContainer, CycleIsReportedWithItsPath) {
    DiContainer c;
    c.Bind<CycleA>().To<CycleA>().WithArgs<CycleB>();
    c.Bind<CycleB>().To<CycleB>().WithArgs<CycleA>();
    try {
        c.Resolve<CycleA>();
        FAIL();
    } catch (const InvalidOperationException& e) {
        EXPECT_STREQ(e.what(), "Circular dependency: CycleA -> CycleB -> CycleA");
    }
    // The failed attempt leaves no half-made state behind.
    c.Rebind<CycleB>().FromMethod([](DiContainer&) { return std::make_shared<CycleB>(nullptr); });
    // CycleA can now be made, which would fail if the path of the aborted attempt were still
    // marked as in progress.
    EXPECT_NE(c.Resolve<CycleA>()->b_, nullptr);
}

TEST_F(Fixture, SceneContainerFallsBackToParentAndDisposesOnlyItsOwn) {
    DiContainer project;
    project.BindInterfacesAndSelfTo<Inventory, game::IInventoryService>().AsSingle();
    project.Bind<IPage>().To<PageB>();
    project.Start();
    {
        auto scene = project.CreateSubContainer();
        scene->BindInterfacesAndSelfTo<PageA, IPage>().WithArgs<game::IInventoryService>().NonLazy();
        scene->Start();
        // The scene has no inventory binding, so PageA receives the parent's existing instance,
        // not a second one.
        EXPECT_EQ(scene->Resolve<PageA>()->inv, project.Resolve<game::IInventoryService>());
        auto pages = scene->ResolveAll<IPage>();
        ASSERT_EQ(pages.size(), 2u);
        // Collections list the parent's bindings before the scene's own.
        EXPECT_EQ(pages[0]->Title(), "B");
        EXPECT_EQ(pages[1]->Title(), "A");
        // Lookup goes from child to parent and not back, so the project never sees the scene's
        // page.
        EXPECT_FALSE(project.HasBinding<PageA>());
        log.clear();
    }
    // The project container is still alive here, so its Inventory must not appear in the log.
    EXPECT_EQ(log, (std::vector<std::string>{"dispose PageA"}));
}

namespace {
// The virtual destructor makes the type polymorphic, which is what allows the real class to be
// found from a base reference.
struct Component {
    virtual ~Component() = default;
};
struct Booster : Component, IInjectable {
    void Construct(DiContainer& c) override { inventory = c.Resolve<game::IInventoryService>(); }
    std::shared_ptr<game::IInventoryService> inventory;
};
struct Label : Component {
    int coins = 0;
};
} // namespace

TEST_F(Fixture, InjectIntoUsesConstructOrTheRegisteredInjectorOfTheDynamicType) {
    DiContainer project;
    project.BindInterfacesAndSelfTo<Inventory, game::IInventoryService>();
    // Registered on the project but used through the scene, so injectors are also looked up in the
    // parent.
    project.RegisterInjector<Label>(
        [](Label& l, DiContainer& c) { l.coins = c.Resolve<game::IInventoryService>()->Coins(); });
    auto scene = project.CreateSubContainer();
    Booster booster;
    Label label;
    Component& asComponent = label;
    // The cast hides both Booster and IInjectable from the static type, so Construct is reached
    // only if the container inspects the object at run time.
    scene->InjectInto(static_cast<Component&>(booster));
    scene->InjectInto(asComponent);
    EXPECT_NE(booster.inventory, nullptr);
    EXPECT_EQ(label.coins, 10);
}

TEST_F(Fixture, InstancesBoundAtRunTimeAreResolvableAndDisposed) {
    // Made by the test and kept outside the block, so it outlives the container; the binding by
    // reference below relies on that.
    auto inventory = std::make_shared<Inventory>();
    {
        DiContainer c;
        c.Start();
        c.BindInstance<game::IInventoryService>(inventory);
        c.BindInstance(*inventory);
        EXPECT_EQ(c.Resolve<game::IInventoryService>(), inventory);
        EXPECT_EQ(c.Resolve<Inventory>().get(), inventory.get());
        log.clear();
    }
    // The same object was bound twice, once by shared pointer and once by reference, yet it is
    // disposed a single time.
    EXPECT_EQ(log, (std::vector<std::string>{"dispose Inventory"}));
}
