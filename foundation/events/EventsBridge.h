// Connects board listeners to the current event source of the type they follow, whichever is created first:
// listeners that arrive before their source wait and are handed over when it registers. The most recently
// registered source of a type serves. Sources and listeners are not owned: each clears or unregisters itself
// before it is destroyed.
#pragma once

#include "foundation/Essentials.h"
#include "foundation/events/IActionSource.h"
#include "foundation/events/IListener.h"
#include "foundation/locator/TypeName.h"

#include <optional>
#include <string>
#include <type_traits>
#include <typeindex>
#include <unordered_map>
#include <vector>

namespace Kettlevane::Essentials {

class EventsBridge {
public:
    template <typename TSource> static void SetSource(TSource* source) {
        static_assert(std::is_base_of_v<IActionSource, TSource>);
        SetSourceByType(std::type_index(typeid(TSource)), source);
    }
    static void ClearSource(IActionSource* source);

    static void RegisterListener(IListener* listener);
    static void UnregisterListener(IListener* listener);

    template <typename T> static T* GetSource() {
        return dynamic_cast<T*>(GetSourceByType(std::type_index(typeid(T))));
    }
    template <typename TSource> static TSource* GetSource(const IListener* listener) {
        return listener ? GetSource<TSource>() : nullptr;
    }

    // Fires one event of the current TSource: `selector` maps the source to an event (a pointer or reference to a
    // platform::Event), raised directly, so a handler that throws stops the raise and the error reaches the caller.
    template <typename TSource, typename Selector, typename... Args>
    static void Raise(Selector&& selector, Args&&... args) {
        TSource* source = GetSource<TSource>();
        if (!source) {
            LogSourceIsNull(ShortTypeName<TSource>());
            return;
        }
        decltype(auto) event = selector(*source);
        if constexpr (std::is_pointer_v<std::remove_cvref_t<decltype(event)>>) {
            if (event) event->Raise(std::forward<Args>(args)...);
        } else {
            event.Raise(std::forward<Args>(args)...);
        }
    }

    // Empties every map; runs once at start-up, and in tests.
    static void ResetStatics();

    // Inspection for tools and tests.
    static size_t SourceCount(std::type_index sourceType);
    static size_t PendingCount(std::type_index sourceType);
    static bool HasSourceList(std::type_index sourceType);

private:
    static void SetSourceByType(std::type_index type, IActionSource* source);
    static IActionSource* GetSourceByType(std::type_index type);
    static std::optional<std::type_index> GetSourceTypeFromListener(const IListener* listener);
    static void LogSourceIsNull(const std::string&) {}

    static inline std::unordered_map<std::type_index, std::vector<IActionSource*>> Sources;
    static inline std::unordered_map<std::type_index, std::vector<IListener*>> PendingListeners;
    static inline std::unordered_map<std::type_index, std::optional<std::type_index>> ListenerTypeToSourceType;
};

class IListenerExtensions {
public:
    static void TryRegisterListener(IListener* listener) { EventsBridge::RegisterListener(listener); }
    static void TryUnregisterListener(IListener* listener) { EventsBridge::UnregisterListener(listener); }
};

class IActionSourceExtensions {
public:
    // The bridge's current source of type T; the argument only selects this overload.
    template <typename T> static T* GetSource(const IActionSource*) { return EventsBridge::GetSource<T>(); }
};

} // namespace Kettlevane::Essentials
