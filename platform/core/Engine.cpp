#include "platform/core/Engine.h"

#include "platform/core/Application.h"
#include "platform/core/RuntimeInitialize.h"
#include "platform/core/SceneManager.h"
#include "platform/core/Templates.h"
#include "platform/core/detail/World.h"
#include "platform/log/Log.h"
#include "platform/runtime/StandardSystems.h"
#include "platform/time/Time.h"

#include <algorithm>

namespace platform {

namespace {
Engine* g_current = nullptr;

using RunLists = detail::World::RunLists;

template <typename Hook> void ForEachRunning(std::vector<Handle<Component>> RunLists::*which, Hook hook) {
    auto lists = detail::World::Get().RunList();
    for (auto& h : (*lists).*which) {
        Component* c = h.Get();
        if (c && ObjectInternals::Delivered(c) && ObjectInternals::Started(c)) hook(c);
    }
}
} // namespace

Engine::Engine(EngineOptions options) : options_(options) {
    if (g_current) throw InvalidOperationException("Only one Engine may exist at a time");
    g_current = this;
    Time::Reset();
    Time::SetFixedDeltaTime(options_.fixedDeltaTime);
    Application::SetHeadless(options_.headless);
    runtime::ResetStandardStatics(/*keepOutputs=*/true);
    runtime::InstallStandardSystems(*this);
}

Engine::~Engine() {
    detail::World::Get().Clear();
    Templates::DestroyBuilt();
    // After the objects: their destruction hooks still reach the worlds and schedulers.
    runtime::ResetStandardStatics();
    SceneManager::Reset();
    RuntimeInitialize::Reset();
    Time::Reset();
    g_current = nullptr;
}

Engine* Engine::Instance() {
    return g_current;
}

void Engine::Boot(const std::string& firstScene) {
    if (booted_) return;
    booted_ = true;
    RuntimeInitialize::Run(RuntimeInitializeLoadType::BeforeSplashScreen);
    RuntimeInitialize::Run(RuntimeInitializeLoadType::BeforeSceneLoad);
    if (!firstScene.empty()) {
        SceneManager::LoadScene(firstScene);
        SceneManager::ProcessPending();
    }
    if (SceneManager::sceneCount() == 0) SceneManager::CreateScene("Main");
    RuntimeInitialize::Run(RuntimeInitializeLoadType::AfterSceneLoad);
}

Engine::SystemId Engine::AddSystem(Phase phase, int order, std::function<void()> system) {
    auto s = std::make_shared<System>(System{++nextSystem_, phase, order, std::move(system)});
    auto at = std::upper_bound(systems_.begin(), systems_.end(), s, [](const auto& a, const auto& b) {
        if (a->phase != b->phase) return a->phase < b->phase;
        return a->order < b->order;
    });
    systems_.insert(at, std::move(s));
    ++systemsVersion_;
    return nextSystem_;
}

bool Engine::RemoveSystem(SystemId id) {
    auto it = std::find_if(systems_.begin(), systems_.end(), [id](const auto& s) { return s->id == id; });
    if (it == systems_.end()) return false;
    (*it)->removed = true;
    systems_.erase(it);
    ++systemsVersion_;
    return true;
}

namespace {
// Systems are kept ordered by (phase, order, id): registration order within one order is increasing id.
bool Before(Phase phase, int order, Engine::SystemId id, Phase otherPhase, int otherOrder, Engine::SystemId other) {
    if (phase != otherPhase) return phase < otherPhase;
    if (order != otherOrder) return order < otherOrder;
    return id < other;
}
} // namespace

// Runs the phase's systems as they stood when it began: one added meanwhile waits for the next run, one removed
// meanwhile does not run. No copy of the list is made; when a system changes the list, the walk goes on after its
// place in the order.
void Engine::RunSystems(Phase phase) {
    const SystemId newest = nextSystem_;
    auto first = std::lower_bound(systems_.begin(), systems_.end(), phase,
                                  [](const std::shared_ptr<System>& s, Phase p) { return s->phase < p; });
    std::size_t i = static_cast<std::size_t>(first - systems_.begin());
    while (i < systems_.size() && systems_[i]->phase == phase) {
        std::shared_ptr<System> s = systems_[i++];
        if (s->id > newest || s->removed) continue;
        const std::uint64_t version = systemsVersion_;
        try {
            s->fn();
        } catch (const std::exception& e) {
            Log::Exception(e, "Engine system");
        }
        if (version != systemsVersion_) {
            auto next = std::upper_bound(systems_.begin(), systems_.end(), s, [](const auto& a, const auto& b) {
                return Before(a->phase, a->order, a->id, b->phase, b->order, b->id);
            });
            i = static_cast<std::size_t>(next - systems_.begin());
        }
    }
}

void Engine::RunStart() {
    auto& w = detail::World::Get();
    w.RunList();
    if (w.woken.empty() || w.readyToStart == 0 || w.startPassAt == w.deliveries) return;
    w.startPassAt = w.deliveries;
    // Starts, in run order, every component enabled and not started when its turn comes, among those the run lists
    // know now: one that a Start hook enables joins this pass while its turn is still to come and waits for the next
    // pass otherwise, as do the components the hooks make.
    const int known = w.nextInstanceId;
    struct StartEntry {
        std::pair<int, int> key;
        Handle<Component> component;
    };
    std::vector<StartEntry> due;
    std::vector<Handle<Component>> waiting;
    auto later = [](const StartEntry& a, const StartEntry& b) { return b.key < a.key; };
    auto take = [&](const std::pair<int, int>* after) {
        for (Handle<Component>& h : w.woken) {
            Component* c = h.Get();
            if (!c || ObjectInternals::Started(c)) continue;
            const std::pair<int, int> key = detail::World::RunKeyOf(c);
            if (c->InstanceId() <= known && (!after || *after < key)) {
                due.push_back({key, h});
                std::push_heap(due.begin(), due.end(), later);
            } else {
                waiting.push_back(h);
            }
        }
        w.woken.clear();
    };
    take(nullptr);
    while (!due.empty()) {
        std::pop_heap(due.begin(), due.end(), later);
        const StartEntry entry = due.back();
        due.pop_back();
        // Woken twice, or destroyed or disabled by an earlier hook meanwhile: nothing to start.
        Component* c = entry.component.Get();
        if (!c || ObjectInternals::Started(c) || !ObjectInternals::Delivered(c)) continue;
        ObjectInternals::SetStarted(c);
        ObjectInternals::Start(c);
        if (!w.woken.empty()) take(&entry.key);
    }
    w.woken.swap(waiting);
}

void Engine::RunFixed() {
    int steps = Time::TakeFixedSteps(options_.maxFixedStepsPerFrame);
    for (int i = 0; i < steps; ++i) {
        Time::BeginFixedStep();
        RunSystems(Phase::BeforeFixed);
        ForEachRunning(&RunLists::fixedUpdate, [](Component* c) { ObjectInternals::FixedUpdate(c); });
        RunSystems(Phase::Fixed);
        RunSystems(Phase::AfterFixed);
        Time::EndFixedStep();
    }
}

void Engine::EndFrame() {
    auto& w = detail::World::Get();
    w.ProcessDestruction();
    if (SceneManager::HasPending()) {
        SceneManager::ProcessPending();
        w.ProcessDestruction();
    }
}

void Engine::Step(double realSeconds) {
    if (!booted_) Boot();
    Time::BeginFrame(realSeconds);
    RunStart();
    RunFixed();
    RunStart();
    ForEachRunning(&RunLists::update, [](Component* c) { ObjectInternals::Update(c); });
    RunSystems(Phase::Update);
    RunSystems(Phase::AfterUpdate);
    ForEachRunning(&RunLists::lateUpdate, [](Component* c) { ObjectInternals::LateUpdate(c); });
    RunSystems(Phase::LateUpdate);
    RunSystems(Phase::AfterLate);
    RunSystems(Phase::EndOfFrame);
    EndFrame();
    RunSystems(Phase::Render);
    if (Application::quitRequested()) Application::NotifyQuit();
}

} // namespace platform
