#include "content/shell/FlightWindows.h"

#include "content/shell/ShellWidgets.h"
#include "content/shell/UiParts.h"
#include "persistence/claim/UiWidgetAdapters.h"
#include "persistence/flights/InstallerDistributor.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Templates.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "shell/screen/GameplaySceneContainer.h"
#include "shell/windows/WindowManager.h"

namespace content::shell {

using namespace platform;
using namespace platform::ui;

namespace {

constexpr const char* CoinBursterWindowTemplate = "Windows/CoinBursterWindow";
constexpr const char* DistributorWindowTemplate = "Windows/DistributorWindow";
// Above every other window: the flights land on counters the windows may cover.
constexpr int FlightSortingOrder = 40;

// An overlay over the whole screen that takes no taps; its "Content" holds the flying copies.
SceneObject* Overlay(SceneObject& root) {
    root.AddComponent<Canvas>()->SetSortingOrder(FlightSortingOrder);
    if (auto* rt = root.GetComponent<RectTransform>()) rt->StretchToParent();
    SceneObject* content = CreateUiObject("Content", &root);
    content->GetComponent<RectTransform>()->StretchToParent();
    return content;
}

// The "+N" of a burst on its own label: each copy the flights make writes to its own label, not the template's.
class LabelBurstText : public persistence::BurstItemText {
public:
    Handle<Text> label;

protected:
    void Awake() override { texts = {std::make_shared<persistence::UiTextAmount>(label.Get())}; }
};

constexpr const char* CoinTemplate = "Flights/Coin";
constexpr const char* CountTextTemplate = "Flights/CountText";

void BuildCoin(SceneObject& root) {
    root.AddComponent<RectTransform>()->SetSizeDelta({70, 70});
    AddImage(&root, kAccent, SpriteShape::Circle)->raycastTarget = false;
    root.AddComponent<persistence::BurstItem>();
}

void BuildCountText(SceneObject& root) {
    root.AddComponent<RectTransform>()->SetSizeDelta({360, 120});
    Text* label = AddLabel(&root, "", 80, kAccent);
    label->settings.bold = true;
    root.AddComponent<LabelBurstText>()->label = Handle<Text>(label);
}

void BuildCoinBursterWindow(SceneObject& root) {
    SceneObject* content = Overlay(root);
    auto* window = root.AddComponent<CoinBursterWindowView>();
    window->settings.content = Handle<Transform>(content->transform());
    // The coin that flies, and the "+N" at the spawn point: stored templates the flights copy.
    Templates::RegisterIfMissing(CoinTemplate, [](SceneObject& o) { BuildCoin(o); });
    Templates::RegisterIfMissing(CountTextTemplate, [](SceneObject& o) { BuildCountText(o); });
    if (SceneObject* coin = Templates::Get(CoinTemplate))
        window->settings.itemTemplate = coin->GetComponent<persistence::BurstItem>();
    if (SceneObject* text = Templates::Get(CountTextTemplate))
        window->settings.textTemplate = text->GetComponent<persistence::BurstItemText>();
    window->settings.radius = 60;
    window->settings.burstIntervals = 0.06f;
    window->settings.delayBeforeMove = 0.15f;
}

void BuildDistributorWindow(SceneObject& root) {
    SceneObject* content = Overlay(root);
    auto* window = root.AddComponent<DistributorWindowView>();
    window->settings.content = Handle<Transform>(content->transform());
}

// The flights' view of a window the manager opened: closing it closes the manager's window.
template <typename W> class ManagedFlightWindow : public W {
public:
    ManagedFlightWindow(const W& settings, Kettlevane::Windows::Window* window) : W(settings), window_(window) {}
    void Close() override {
        W::Close();
        if (auto* w = window_.Get()) w->Close();
    }

private:
    Handle<Kettlevane::Windows::Window> window_;
};

template <typename W, typename View> class ManagedFlightWindowOpener : public persistence::IWindowOpener<W> {
public:
    // The flights' own root is not used: the window sits under the scene's window root, as every window does.
    Task<std::shared_ptr<W>> OpenWindowAsync(Transform*, CancellationToken ctoken) override {
        auto* manager = Kettlevane::Windows::WindowSystemInstaller::Manager();
        View* view = manager ? manager->OpenWindowAsync<View>(Kettlevane::Windows::UIRootType::Local, ctoken) : nullptr;
        if (!view) return FromResult(std::shared_ptr<W>());
        // Only a root canvas is drawn by its own sorting order: the overlay leaves the window root (a canvas below
        // the scene's) for the scene's top, over every window, and is laid out on the screen as a window is.
        view->transform()->SetParent(nullptr, false);
        FitToScreen(view->gameObject());
        if (auto* rt = view->gameObject()->template GetComponent<RectTransform>()) rt->StretchToParent();
        return FromResult(std::shared_ptr<W>(std::make_shared<ManagedFlightWindow<W>>(view->settings, view)));
    }
};

} // namespace

void AddFlightWindows(Kettlevane::Windows::UIRegistry& registry) {
    Templates::RegisterIfMissing(CoinBursterWindowTemplate, [](SceneObject& root) { BuildCoinBursterWindow(root); });
    Templates::RegisterIfMissing(DistributorWindowTemplate, [](SceneObject& root) { BuildDistributorWindow(root); });
    for (const auto& [type, path] : {std::pair{"CoinBursterWindowView", CoinBursterWindowTemplate},
                                     std::pair{"DistributorWindowView", DistributorWindowTemplate}}) {
        auto entry = std::make_shared<Kettlevane::Windows::UIEntry>();
        entry->typeName = type;
        entry->defaultPath = path;
        registry.AddEntry(entry);
    }
}

void InstallFlights(di::DiContainer& container) {
    container.BindInstance<persistence::IWindowOpener<persistence::UICoinBursterWindow>>(
        std::make_shared<ManagedFlightWindowOpener<persistence::UICoinBursterWindow, CoinBursterWindowView>>());
    container.BindInstance<persistence::IWindowOpener<persistence::UIDistributorWindow>>(
        std::make_shared<ManagedFlightWindowOpener<persistence::UIDistributorWindow, DistributorWindowView>>());
    persistence::InstallerDistributor flights;
    container.Install(flights);
}

namespace {
// The shell's own flights while no project container is up (kept for the whole run, past every service).
di::DiContainer& OwnFlights() {
    static di::DiContainer* own = [] {
        auto* container = new di::DiContainer();
        InstallFlights(*container);
        return container;
    }();
    return *own;
}
template <class T> std::shared_ptr<T> SceneFlight() {
    if (di::DiContainer* project = ::shell::GameplaySceneContainer::ProjectContainer)
        if (auto flight = project->TryResolve<T>()) return flight;
    return OwnFlights().Resolve<T>();
}
} // namespace

std::shared_ptr<persistence::CoinBurster> SceneCoinBurster() {
    return SceneFlight<persistence::CoinBurster>();
}
std::shared_ptr<persistence::Distributor> SceneDistributor() {
    return SceneFlight<persistence::Distributor>();
}

} // namespace content::shell
