/*
 * Runs a complete session start over services that do nothing but log. RunStandInSessionStart
 * drives it: BindStandIns registers the factories, SessionInitializer binds itself into the same
 * container, the container is started, and the resolved initializer is awaited. Each initializable
 * carries an order number for the initializer to sort by, while startables carry only a name.
 */
#include "foundation/session/StandInSession.h"

#include "foundation/session/SessionInitializableOrderConsts.h"
#include "foundation/session/SessionInitializer.h"
#include "platform/di/DiContainer.h"
#include "platform/log/Log.h"
#include "platform/tasks/Waits.h"

#include <string>

namespace Kettlevane::Essentials {

namespace {

using Orders = SessionInitializableOrderConsts;

class StandInInitializable : public ISessionInitializable {
public:
    StandInInitializable(std::string name, int order) : name_(std::move(name)), order_(order) {}
    int Order() const override { return order_; }
    // The line is built before the coroutine begins and goes to the static Run by value, so after
    // its one-frame wait the coroutine uses its own copy and never this object.
    platform::Task<void> Initialize(platform::CancellationToken ctoken) override {
        return Run("[Session] " + name_ + " (order " + std::to_string(order_) + ") initialized", ctoken);
    }

private:
    static platform::Task<void> Run(std::string line, platform::CancellationToken ctoken) {
        co_await platform::NextFrame(ctoken);
        platform::Log::Info(line);
    }
    std::string name_;
    int order_;
};

class StandInStartable : public ISessionStartable {
public:
    explicit StandInStartable(std::string name) : name_(std::move(name)) {}
    void Start() override { platform::Log::Info("[Session] " + name_ + " started"); }

private:
    std::string name_;
};

// The factory may run after this function has returned, so it captures the arguments by value.
template <typename T, typename... A> void BindStandIn(platform::di::DiContainer& container, A... args) {
    container.Bind<T>().FromMethod([args...](platform::di::DiContainer&) {
        // The branch must be chosen at compile time: StandInStartable has no constructor that
        // takes an order, and the two branches return different pointer types.
        if constexpr (std::is_same_v<T, ISessionStartable>)
            return std::make_shared<StandInStartable>(args...);
        else
            return std::make_shared<StandInInitializable>(args...);
    });
}

void BindStandIns(platform::di::DiContainer& c) {
    BindStandIn<ISessionInitializable>(c, std::string("InventoryService"), Orders::INVENTORY_SERVICE);
    BindStandIn<ISessionInitializable>(c, std::string("RemoteConfigInitializer"), Orders::REMOTE_CONFIGS);
    BindStandIn<ISessionInitializable>(c, std::string("LiveOpsOrchestrator"), Orders::LIVE_OPS);
    BindStandIn<ISessionInitializable>(c, std::string("SdkInitializable"), Orders::TOLMIC_BRASK_INIT);
    BindStandIn<ISessionInitializable>(c, std::string("RepositoryMigrationService"),
                                       Orders::REPOSITORY_MIGRATION_SERVICE);
    BindStandIn<ISessionStartable>(c, std::string("LiveOpsBridge"));
    BindStandIn<ISessionStartable>(c, std::string("LiveOpsOrchestrator"));
}

} // namespace

platform::Task<void> RunStandInSessionStart(platform::CancellationToken ctoken) {
    platform::di::DiContainer container; // lives in this frame until the start is over
    BindStandIns(container);
    SessionInitializer::Bind(container);
    container.Start();
    auto initializer = container.Resolve<SessionInitializer>();
    platform::Log::Info("[Session] start");
    // If this await throws, the closing line is skipped, so "[Session] started" in the log means
    // that Initialize completed.
    co_await initializer->Initialize(ctoken);
    platform::Log::Info("[Session] started");
    container.Dispose();
}

} // namespace Kettlevane::Essentials
