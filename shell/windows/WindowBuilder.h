// Makes windows from their registry templates: a live cached instance is given again, otherwise the template is
// loaded by its path and instantiated under the last living root of the asked type (or under a given parent).
// Roots are the UIRoot components of the loaded scenes.
#pragma once

#include "platform/core/Component.h"
#include "platform/core/Handle.h"
#include "platform/tasks/Cancellation.h"
#include "shell/windows/UIRegistry.h"
#include "shell/windows/WindowType.h"

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace Kettlevane::Windows {

enum class UIRootType : std::int32_t { Local = 0, Global = 1, EgpOffer = 2, HomeScreenOffers = 3 };
const char* ToString(UIRootType type);

class WindowBuilder;

class UIRoot : public platform::Component {
public:
    UIRootType RootType = UIRootType::Local;
    // Windows go under this object instead of the root itself when set.
    platform::Handle<platform::SceneObject> OverrideWindowsParent;

    void Construct(std::shared_ptr<WindowBuilder> builder) { _windowBuilder = std::move(builder); }
    platform::SceneObject* WindowsParent() const;

protected:
    void Start() override;
    void OnDestroy() override;

private:
    std::shared_ptr<WindowBuilder> _windowBuilder;
    bool registered_ = false;
};

class WindowBuilder {
public:
    using Cancel = platform::CancellationToken;

    explicit WindowBuilder(std::shared_ptr<UIRegistry> registry);

    // Completes within the call: the template store loads at once. Null on every failure (logged).
    platform::Component* GetOrCreateWindowAsync(const WindowType* windowType, UIRootType rootType,
                                                const std::string& identifier, Cancel cancellation = {});
    platform::Component* GetOrCreateWindowAsync(const WindowType* windowType, platform::SceneObject* parent,
                                                const std::string& identifier, Cancel cancellation = {});
    template <typename T>
    T* GetOrCreateWindowAsync(UIRootType rootType, const std::string& identifier = {}, Cancel cancellation = {}) {
        return dynamic_cast<T*>(GetOrCreateWindowAsync(&WindowType::Of<T>(), rootType, identifier, cancellation));
    }

    void RegisterRoot(UIRoot* root);
    void UnregisterRoot(UIRoot* root);
    // Root types in the order they were first registered, each with its roots in registration order.
    const std::vector<std::pair<UIRootType, std::vector<platform::Handle<UIRoot>>>>& Roots() const { return _roots; }

    bool IsWindowCached(const WindowType* windowType, const std::string& identifier) const;
    bool TryGetCachedInstance(const WindowType* windowType, platform::SceneObject* parent,
                              const std::string& identifier, platform::Component*& instance) const;
    void ClearCacheEntry(const platform::Component* instance);

    static std::string GetCacheKey(const WindowType& windowType, const std::string& identifier);
    static std::string GetCacheKeyWithParent(const WindowType& windowType, const std::string& identifier,
                                             const platform::SceneObject& parent);
    const std::shared_ptr<UIRegistry>& Registry() const { return _registry; }

private:
    platform::Component* CachedOrLoad(const std::string& key, const std::function<platform::Component*()>& load);
    platform::Component* Load(const WindowType& windowType, const std::string& identifier, const std::string& key,
                              Cancel cancellation, const char* tag,
                              const std::function<platform::Component*(platform::SceneObject* templ)>& instantiate);
    platform::Component* LoadWindowAsync(const WindowType& windowType, UIRootType rootType,
                                         const std::string& identifier, const std::string& key, Cancel cancellation);
    platform::Component* LoadWindowAsyncWithParent(const WindowType& windowType, platform::SceneObject* parent,
                                                   const std::string& identifier, const std::string& key,
                                                   Cancel cancellation);
    UIEntryPtr GetUIEntry(const WindowType& windowType, const std::string& identifier) const;
    static const std::string& GetActivePath(const UIEntry& entry);
    platform::SceneObject* LoadTemplate(const UIEntry& entry, const WindowType& windowType, Cancel cancellation) const;
    UIRoot* FindRoot(UIRootType rootType) const;
    platform::Component* InstantiateWindow(platform::SceneObject* templ, const WindowType& windowType,
                                           UIRootType rootType) const;
    platform::Component* InstantiateWindowUnderParent(platform::SceneObject* templ, const WindowType& windowType,
                                                      platform::SceneObject* parent) const;
    void ConfigureAndCacheWindow(platform::Component* instance, const UIEntry& entry, const std::string& key);

    std::shared_ptr<UIRegistry> _registry;
    std::vector<std::pair<UIRootType, std::vector<platform::Handle<UIRoot>>>> _roots;
    std::map<std::string, platform::Handle<platform::Component>> _instanceCache;
    // Keys whose load is under way: a request for one of them from inside that load (an Awake opening its own
    // type) gives nothing instead of building a second copy.
    std::vector<std::string> _pendingOperations;
};

} // namespace Kettlevane::Windows
