// Listeners of board event sources. A listener class names the one source type it follows by deriving from
// IListenerOf<TSource>; deriving from two of them does not compile unless the class overrides SourceType itself.
#pragma once

#include "foundation/Essentials.h"
#include "foundation/events/IActionSource.h"

#include <optional>
#include <type_traits>
#include <typeindex>

namespace Kettlevane::Essentials {

class IListener {
public:
    virtual ~IListener() = default;
    // The source type this listener's class follows; none for a listener that follows nothing.
    virtual std::optional<std::type_index> SourceType() const { return std::nullopt; }
};

template <typename TSource> class IListenerOf : public virtual IListener {
    static_assert(std::is_base_of_v<IActionSource, TSource>, "a listener follows a source type");

public:
    std::optional<std::type_index> SourceType() const override { return std::type_index(typeid(TSource)); }
};

} // namespace Kettlevane::Essentials
