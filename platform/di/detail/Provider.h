// One source of objects inside the container: a factory and the single instance it made, shared by every contract
// the object was bound to. The container calls these; game code never sees them.
#pragma once

#include "platform/di/Lifecycle.h"

#include <functional>
#include <memory>
#include <string>
#include <type_traits>

namespace platform::di {
class DiContainer;
}

namespace platform::di::detail {

class ProviderBase {
public:
    virtual ~ProviderBase() = default;
    // Makes the single instance if it does not exist yet (through the owner container).
    virtual void Instantiate(DiContainer& owner) = 0;
    virtual bool HasInstance() const = 0;
    // True when the object is (or, once made, will be) initialisable; instantiating is not needed to know.
    virtual bool IsInitializable() const = 0;
    virtual IInitializable* AsInitializable() const = 0;
    virtual IDisposable* AsDisposable() const = 0;
    virtual std::shared_ptr<void> Keepalive() const = 0;
    virtual const std::string& Name() const = 0;

    bool nonLazy = false;
};

template <typename Lifecycle, typename Impl> Lifecycle* LifecycleOf(Impl* object) {
    if constexpr (std::is_base_of_v<Lifecycle, Impl>)
        return object;
    else if constexpr (std::is_polymorphic_v<Impl>)
        return dynamic_cast<Lifecycle*>(object);
    else
        return nullptr;
}

template <typename Impl> class Provider final : public ProviderBase {
public:
    using Factory = std::function<std::shared_ptr<Impl>(DiContainer&)>;

    explicit Provider(Factory factory) : factory_(std::move(factory)) {}
    explicit Provider(std::shared_ptr<Impl> instance) : instance_(std::move(instance)) {}

    void SetFactory(Factory factory) { factory_ = std::move(factory); }
    // Defined after DiContainer: needs its creation tracking.
    std::shared_ptr<Impl> Get(DiContainer& owner);

    void Instantiate(DiContainer& owner) override { Get(owner); }
    bool HasInstance() const override { return instance_ != nullptr; }
    bool IsInitializable() const override {
        if constexpr (std::is_base_of_v<IInitializable, Impl>)
            return true;
        else
            return instance_ && AsInitializable();
    }
    IInitializable* AsInitializable() const override { return LifecycleOf<IInitializable>(instance_.get()); }
    IDisposable* AsDisposable() const override { return LifecycleOf<IDisposable>(instance_.get()); }
    std::shared_ptr<void> Keepalive() const override { return instance_; }
    const std::string& Name() const override;

private:
    Factory factory_;
    std::shared_ptr<Impl> instance_;
    bool creating_ = false;
};

} // namespace platform::di::detail
