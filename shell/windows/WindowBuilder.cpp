/*
 * Turns a window type and identifier into an instance: the cache is tried first, then come the
 * registry entry, the template path, the template, the copy and its caching, and a failure at one
 * step ends the chain with null. The two public entry points, by root type or by given parent,
 * differ mainly in the cache key and in where the copy goes; they share the rest through
 * callbacks. UIRoot components add themselves in Start and leave in OnDestroy, so a request by
 * root type needs a root that has started. Nothing here calls Show; that is left to the caller.
 */
#include "shell/windows/WindowBuilder.h"

#include "foundation/logging/LoggerUtils.h"
#include "platform/core/Exceptions.h"
#include "platform/core/Templates.h"
#include "platform/log/Log.h"
#include "shell/windows/Window.h"

#include <algorithm>

namespace Kettlevane::Windows {

using Kettlevane::Essentials::LoggerUtils;
using platform::Component;
using platform::Log;
using platform::SceneObject;

const char* ToString(UIRootType type) {
    switch (type) {
    case UIRootType::Local:
        return "Local";
    case UIRootType::Global:
        return "Global";
    case UIRootType::EgpOffer:
        return "EgpOffer";
    case UIRootType::HomeScreenOffers:
        return "HomeScreenOffers";
    }
    return "Unknown";
}

SceneObject* UIRoot::WindowsParent() const {
    // Falls back to the root's own object both when no override was set and when the override's
    // handle no longer gives an object.
    if (SceneObject* o = OverrideWindowsParent.Get()) return o;
    return gameObject();
}

void UIRoot::Start() {
    // Construct must run before Start. A root without a builder is never registered, so FindRoot
    // cannot pick it.
    if (!_windowBuilder) {
        Log::Error("[UIRoot] UiWindowBuilder not injected. Make sure WindowSystemInstaller is installed.");
        return;
    }
    _windowBuilder->RegisterRoot(this);
    registered_ = true;
}

void UIRoot::OnDestroy() {
    // The flag covers a root destroyed before its Start ran: it was never added, so there is
    // nothing to take out.
    if (_windowBuilder && registered_) _windowBuilder->UnregisterRoot(this);
}

WindowBuilder::WindowBuilder(std::shared_ptr<UIRegistry> registry) : _registry(std::move(registry)) {
    // A missing registry does not stop construction; later loads then fail one by one in
    // GetUIEntry, each with its own log line.
    if (!_registry)
        Log::Error("[UiWindowBuilder] UIRegistry is missing: install WindowSystemInstaller in the project-wide "
                   "context.");
}

std::string WindowBuilder::GetCacheKey(const WindowType& windowType, const std::string& identifier) {
    // Type "Shop" gives "Shop" without an identifier and "Shop_vip" with "vip".
    return identifier.empty() ? windowType.name : windowType.name + "_" + identifier;
}

std::string WindowBuilder::GetCacheKeyWithParent(const WindowType& windowType, const std::string& identifier,
                                                 const SceneObject& parent) {
    // The parent's instance id lets the same window be cached once per parent, apart from the copy
    // made by root type: "Shop_vip" under parent 42 becomes "Shop_vip_parent_42".
    return GetCacheKey(windowType, identifier) + "_parent_" + std::to_string(parent.InstanceId());
}

Component* WindowBuilder::CachedOrLoad(const std::string& key, const std::function<Component*()>& load) {
    if (auto it = _instanceCache.find(key); it != _instanceCache.end()) {
        if (Component* live = it->second.Get()) return live;
        // The window behind this handle is gone, so the entry is dropped and the call goes on to
        // load a new one.
        _instanceCache.erase(it);
    }
    if (std::find(_pendingOperations.begin(), _pendingOperations.end(), key) != _pendingOperations.end())
        return nullptr;
    _pendingOperations.push_back(key);
    // Takes the key off the pending list on every way out, an exception from `load` included. A
    // key left behind would make later loads of that window give null.
    struct Done {
        std::vector<std::string>& pending;
        const std::string& key;
        ~Done() { pending.erase(std::find(pending.begin(), pending.end(), key)); }
    } done{_pendingOperations, key};
    return load();
}

Component* WindowBuilder::GetOrCreateWindowAsync(const WindowType* windowType, UIRootType rootType,
                                                 const std::string& identifier, Cancel cancellation) {
    if (!windowType) return nullptr;
    // The root type is not part of the key, so a window cached under one root is given again,
    // where it stands, to a request that names another.
    const std::string key = GetCacheKey(*windowType, identifier);
    // Capturing by reference is sound because CachedOrLoad runs the callback before it returns and
    // does not keep it.
    return CachedOrLoad(key, [&] { return LoadWindowAsync(*windowType, rootType, identifier, key, cancellation); });
}

Component* WindowBuilder::GetOrCreateWindowAsync(const WindowType* windowType, SceneObject* parent,
                                                 const std::string& identifier, Cancel cancellation) {
    // Checked before the key is built, which needs the parent's instance id. The exception object
    // is only logged, not thrown, and the caller gets null.
    if (!parent) {
        LoggerUtils::LogException(
            platform::ArgumentNullException("[UIWindowBuilder] GetOrCreateWindowAsync called with null parent"));
        return nullptr;
    }
    if (!windowType) return nullptr;
    const std::string key = GetCacheKeyWithParent(*windowType, identifier, *parent);
    return CachedOrLoad(key,
                        [&] { return LoadWindowAsyncWithParent(*windowType, parent, identifier, key, cancellation); });
}

Component* WindowBuilder::Load(const WindowType& windowType, const std::string& identifier, const std::string& key,
                               Cancel cancellation, const char* tag,
                               const std::function<Component*(SceneObject* templ)>& instantiate) {
    UIEntryPtr entry = GetUIEntry(windowType, identifier);
    if (!entry) return nullptr;
    // LoadTemplate asks once more; after that a cancellation has no effect and the copy is
    // finished and cached. A cached window is returned without looking at the token at all.
    if (cancellation.IsCancellationRequested()) {
        Log::Info(std::string(tag) + " Loading cancelled for " + windowType.name);
        return nullptr;
    }
    SceneObject* templ = LoadTemplate(*entry, windowType, cancellation);
    if (!templ) return nullptr;
    Component* instance = instantiate(templ);
    if (!instance) return nullptr;
    // The copy enters the cache only after it is instantiated. Until then the pending key is what
    // keeps a nested request for the same window from building another.
    ConfigureAndCacheWindow(instance, *entry, key);
    return instance;
}

Component* WindowBuilder::LoadWindowAsync(const WindowType& windowType, UIRootType rootType,
                                          const std::string& identifier, const std::string& key, Cancel cancellation) {
    return Load(windowType, identifier, key, cancellation, "[UiWindowBuilder]",
                [&](SceneObject* templ) { return InstantiateWindow(templ, windowType, rootType); });
}

Component* WindowBuilder::LoadWindowAsyncWithParent(const WindowType& windowType, SceneObject* parent,
                                                    const std::string& identifier, const std::string& key,
                                                    Cancel cancellation) {
    return Load(windowType, identifier, key, cancellation, "[UIWindowBuilder]",
                [&](SceneObject* templ) { return InstantiateWindowUnderParent(templ, windowType, parent); });
}

UIEntryPtr WindowBuilder::GetUIEntry(const WindowType& windowType, const std::string& identifier) const {
    if (!_registry) {
        Log::Error("[UiWindowBuilder] Cannot load window " + windowType.name + " - UIRegistry not found");
        return nullptr;
    }
    UIEntryPtr entry = _registry->GetEntryByTypeAndIdentifier(windowType.name, identifier);
    if (!entry)
        Log::Error("[UiWindowBuilder] No entry found in UIRegistry for " + windowType.name +
                   (identifier.empty() ? std::string() : " with identifier: " + identifier));
    return entry;
}

const std::string& WindowBuilder::GetActivePath(const UIEntry& entry) {
    // The alternative needs a condition, a true answer and a path of its own; otherwise the
    // default is used. The condition is asked at load time, so a cached window keeps the template
    // it was made from. The reference returned points into the entry, which Load keeps alive.
    if (entry.variantCondition && entry.variantCondition->ShouldUseAlternative() && !entry.alternativePath.empty())
        return entry.alternativePath;
    return entry.defaultPath;
}

SceneObject* WindowBuilder::LoadTemplate(const UIEntry& entry, const WindowType& windowType,
                                         Cancel cancellation) const {
    const std::string& path = GetActivePath(entry);
    if (path.empty()) {
        Log::Error("[UiWindowBuilder] Invalid path for " + windowType.name);
        return nullptr;
    }
    if (cancellation.IsCancellationRequested()) {
        Log::Info("[UiWindowBuilder] Instantiation cancelled for " + windowType.name);
        return nullptr;
    }
    // The template store is keyed by name: a path selects a registered template and never reaches the file system.
    SceneObject* templ = platform::Templates::Contains(path) ? platform::Templates::Get(path) : nullptr;
    if (!templ) Log::Error("[UiWindowBuilder] No window template loads from the path " + path);
    return templ;
}

UIRoot* WindowBuilder::FindRoot(UIRootType rootType) const {
    for (const auto& [type, roots] : _roots)
        if (type == rootType && !roots.empty())
            if (UIRoot* root = roots.back().Get()) return root;
    Log::Error(std::string("Cannot find UiRoot of type ") + ToString(rootType));
    return nullptr;
}

Component* WindowBuilder::InstantiateWindow(SceneObject* templ, const WindowType& windowType,
                                            UIRootType rootType) const {
    // Tested on the template, before copying, so a template of the wrong kind leaves no stray
    // object in the scene.
    if (!windowType.find || !windowType.find(*templ)) {
        Log::Error("[UiWindowBuilder] The window template lacks the component " + windowType.name);
        return nullptr;
    }
    UIRoot* root = FindRoot(rootType);
    if (!root) return nullptr;
    // Logged but not refused: the window is still created under the inactive root.
    if (!root->isActiveAndEnabled())
        Log::Error("[UiWindowBuilder] Root " + root->gameObject()->name() + " is not active");
    SceneObject* copy = platform::Instantiate(templ, root->WindowsParent()->transform());
    // Searched again on the copy, since the component found above belongs to the template.
    return copy ? windowType.find(*copy) : nullptr;
}

Component* WindowBuilder::InstantiateWindowUnderParent(SceneObject* templ, const WindowType& windowType,
                                                       SceneObject* parent) const {
    // The same test as in InstantiateWindow, also made before copying, but reported as a logged
    // exception.
    if (!windowType.find || !windowType.find(*templ)) {
        LoggerUtils::LogException(platform::InvalidOperationException(
            "[UIWindowBuilder] The window template lacks the component " + windowType.name));
        return nullptr;
    }
    SceneObject* copy = platform::Instantiate(templ, parent->transform());
    return copy ? windowType.find(*copy) : nullptr;
}

void WindowBuilder::ConfigureAndCacheWindow(Component* instance, const UIEntry& entry, const std::string& key) {
    // The component need not derive from Window; one that does not gets no flag, yet is cached by
    // the same rule.
    if (auto* window = dynamic_cast<Window*>(instance)) window->SetDestroyOnClose(entry.destroyOnClose);
    // A window destroyed on close is not cached, so each request for it builds a new copy.
    if (!entry.destroyOnClose) _instanceCache[key] = platform::Handle<Component>(instance);
}

void WindowBuilder::ClearCacheEntry(const Component* instance) {
    if (!instance) return;
    // Searched by instance because the caller passes no key. An instance is stored under one key
    // only, so the first match ends the search. The window itself is left alone.
    for (auto it = _instanceCache.begin(); it != _instanceCache.end(); ++it)
        if (it->second.Peek() == instance) {
            _instanceCache.erase(it);
            return;
        }
}

bool WindowBuilder::IsWindowCached(const WindowType* windowType, const std::string& identifier) const {
    if (!windowType) return false;
    // Sees only windows made by root type; those made under a given parent have longer keys and
    // are found through TryGetCachedInstance.
    auto it = _instanceCache.find(GetCacheKey(*windowType, identifier));
    return it != _instanceCache.end() && it->second.Alive();
}

bool WindowBuilder::TryGetCachedInstance(const WindowType* windowType, SceneObject* parent,
                                         const std::string& identifier, Component*& instance) const {
    // Cleared first, so the caller reads null whenever the result is false.
    instance = nullptr;
    if (!parent || !windowType) return false;
    auto it = _instanceCache.find(GetCacheKeyWithParent(*windowType, identifier, *parent));
    if (it == _instanceCache.end() || !it->second.Alive()) return false;
    instance = it->second.Get();
    return true;
}

void WindowBuilder::RegisterRoot(UIRoot* root) {
    if (!root) return;
    auto it = std::find_if(_roots.begin(), _roots.end(), [&](const auto& p) { return p.first == root->RootType; });
    // A new type goes to the end, which keeps the types in order of first registration.
    // UnregisterRoot empties a type's list but leaves the type in place, so a list can be empty.
    if (it == _roots.end()) it = _roots.insert(_roots.end(), {root->RootType, {}});
    auto& list = it->second;
    // Roots of unloaded scenes leave the list as they go; gone handles are dropped here too.
    list.erase(std::remove_if(list.begin(), list.end(), [](const auto& h) { return !h.Alive(); }), list.end());
    // Registering a root twice has no effect; it keeps its earlier place and does not become the
    // latest.
    if (std::none_of(list.begin(), list.end(), [&](const auto& h) { return h.Get() == root; })) list.emplace_back(root);
}

void WindowBuilder::UnregisterRoot(UIRoot* root) {
    // Goes through the lists of all types, because RootType is a public field and may have changed
    // since the root was registered.
    for (auto& [type, list] : _roots)
        list.erase(
            std::remove_if(list.begin(), list.end(), [&](const auto& h) { return !h.Peek() || h.Peek() == root; }),
            list.end());
}

} // namespace Kettlevane::Windows
