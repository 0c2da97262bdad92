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

template <typename Hook> void ForEachRunning(Hook hook) {
    auto list = detail::World::Get().RunList();
    for (auto& h : *list) {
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
    return nextSystem_;
}

bool Engine::RemoveSystem(SystemId id) {
    auto it = std::find_if(systems_.begin(), systems_.end(), [id](const auto& s) { return s->id == id; });
    if (it == systems_.end()) return false;
    (*it)->removed = true;
    systems_.erase(it);
    return true;
}

void Engine::RunSystems(Phase phase) {
    std::vector<std::shared_ptr<System>> snapshot;
    for (auto& s : systems_)
        if (s->phase == phase) snapshot.push_back(s);
    for (auto& s : snapshot) {
        if (s->removed) continue;
        try {
            s->fn();
        } catch (const std::exception& e) {
            Log::Exception(e, "Engine system");
        }
    }
}

void Engine::RunStart() {
    auto list = detail::World::Get().RunList();
    for (auto& h : *list) {
        Component* c = h.Get();
        if (!c || ObjectInternals::Started(c) || !ObjectInternals::Delivered(c)) continue;
        ObjectInternals::SetStarted(c);
        ObjectInternals::Start(c);
    }
}

void Engine::RunFixed() {
    int steps = Time::TakeFixedSteps(options_.maxFixedStepsPerFrame);
    for (int i = 0; i < steps; ++i) {
        Time::BeginFixedStep();
        RunSystems(Phase::BeforeFixed);
        ForEachRunning([](Component* c) { ObjectInternals::FixedUpdate(c); });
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
    ForEachRunning([](Component* c) { ObjectInternals::Update(c); });
    RunSystems(Phase::Update);
    RunSystems(Phase::AfterUpdate);
    ForEachRunning([](Component* c) { ObjectInternals::LateUpdate(c); });
    RunSystems(Phase::LateUpdate);
    RunSystems(Phase::AfterLate);
    RunSystems(Phase::EndOfFrame);
    EndFrame();
    RunSystems(Phase::Render);
    if (Application::quitRequested()) Application::NotifyQuit();
}

} // namespace platform
