// The dependency-injection container: installers add typed bindings, Start() makes the non-lazy objects and calls
// every initialisable once (binding order), Dispose() disposes what was made (reverse creation order). A scene
// container made with CreateSubContainer() falls back to its parent, which must outlive it. Main thread only.
#pragma once

#include "platform/core/Exceptions.h"
#include "platform/di/Lifecycle.h"
#include "platform/di/detail/Provider.h"
#include "platform/di/TypeName.h"

#include <memory>
#include <string>
#include <tuple>
#include <type_traits>
#include <typeindex>
#include <unordered_map>
#include <unordered_set>
#include <vector>

namespace platform::di {

// Constructor-argument markers for WithArgs: every binding of T as a vector, or T when bound (else null).
template <typename T> struct All {};
template <typename T> struct Optional {};

template <typename Impl> class ImplBinder;
template <typename... Contracts> class ContractBinder;

class DiContainer {
public:
    DiContainer() = default;
    ~DiContainer();
    DiContainer(const DiContainer&) = delete;
    DiContainer& operator=(const DiContainer&) = delete;

    // A scene container under this one. This container must outlive it.
    std::unique_ptr<DiContainer> CreateSubContainer();
    DiContainer* Parent() const { return parent_; }

    void Install(IInstaller& installer) { installer.InstallBindings(*this); }
    template <typename TInstaller, typename... A> void Install(A&&... args) {
        TInstaller installer(std::forward<A>(args)...);
        Install(installer);
    }

    template <typename T> [[nodiscard]] ContractBinder<T> Bind() { return ContractBinder<T>(*this); }
    // Removes this container's bindings of T, then binds it anew.
    template <typename T> [[nodiscard]] ContractBinder<T> Rebind() {
        Unbind<T>();
        return Bind<T>();
    }
    template <typename T> void Unbind() { UnbindType(std::type_index(typeid(T))); }
    // Binds Impl to itself and to the interfaces listed (no reflection: list them).
    template <typename Impl, typename... Interfaces> ImplBinder<Impl> BindInterfacesAndSelfTo();
    template <typename Impl, typename... Interfaces> ImplBinder<Impl> BindInterfacesTo();
    // Binds an existing object (a service made elsewhere, or a data asset) as T. Works after Start too, but a
    // binding added after Start is not initialised by the container.
    template <typename T> void BindInstance(std::shared_ptr<T> instance);
    // Binds an object owned elsewhere; it must outlive the container.
    template <typename T> void BindInstance(T& instance) {
        BindInstance(std::shared_ptr<T>(std::shared_ptr<T>(), &instance));
    }

    template <typename T> bool HasBinding() const { return FindOwner(std::type_index(typeid(T))) != nullptr; }
    // The single binding of T here or in a parent; throws InvalidOperationException naming T when there is none.
    template <typename T> std::shared_ptr<T> Resolve();
    // As Resolve, but null when T has no binding. Failures while making the object still throw.
    template <typename T> std::shared_ptr<T> TryResolve();
    // Every binding of T: the parent's first, then this container's, each in binding order.
    template <typename T> std::vector<std::shared_ptr<T>> ResolveAll();

    // Makes the non-lazy objects, then calls Initialize once on each initialisable, both in binding order.
    void Start();
    bool Started() const { return started_; }
    // Disposes the disposables this container made or holds, newest first; each once, all of them even when one
    // throws (the first failure is rethrown after the rest).
    void Dispose();

    // Injection for objects made outside the container (scene components from templates): IInjectable::Construct
    // and the injector registered for the object's type (here or in a parent).
    template <typename T> void InjectInto(T& object);
    template <typename T> void RegisterInjector(std::function<void(T&, DiContainer&)> injector);

    // Internal: used by binders and providers.
    void AddBinding(std::type_index contract, std::shared_ptr<detail::ProviderBase> provider,
                    std::function<std::shared_ptr<void>(DiContainer&)> get);
    void PushCreating(const std::string& name);
    void PopCreating();
    void OnCreated(const detail::ProviderBase& provider);
    [[noreturn]] void ThrowCycle(const std::string& name) const;
    std::string CreatingContext() const;

private:
    struct Binding {
        std::shared_ptr<detail::ProviderBase> provider;
        std::function<std::shared_ptr<void>(DiContainer&)> get;
    };
    using Injector = std::function<void(void*, DiContainer&)>;

    const DiContainer* FindOwner(std::type_index type) const;
    void UnbindType(std::type_index type);
    std::shared_ptr<void> ResolveErased(std::type_index type, const std::string& name, bool required);
    const Injector* FindInjector(std::type_index type) const;
    std::vector<std::string>& Stack() { return parent_ ? parent_->Stack() : creating_; }
    const std::vector<std::string>& Stack() const { return parent_ ? parent_->Stack() : creating_; }

    DiContainer* parent_ = nullptr;
    std::unordered_map<std::type_index, std::vector<Binding>> bindings_;
    std::vector<std::shared_ptr<detail::ProviderBase>> providers_; // binding order, each once
    std::unordered_map<std::type_index, Injector> injectors_;
    struct Made {
        std::shared_ptr<void> keepalive;
        IDisposable* disposable;
    };
    std::vector<Made> made_; // creation order
    std::unordered_set<const void*> initialized_;
    std::vector<std::string> creating_;
    bool started_ = false;
    bool disposed_ = false;
};

namespace detail {
template <typename T> struct ArgResolver {
    static std::shared_ptr<T> Get(DiContainer& c) { return c.Resolve<T>(); }
};
template <typename T> struct ArgResolver<All<T>> {
    static std::vector<std::shared_ptr<T>> Get(DiContainer& c) { return c.ResolveAll<T>(); }
};
template <typename T> struct ArgResolver<Optional<T>> {
    static std::shared_ptr<T> Get(DiContainer& c) { return c.TryResolve<T>(); }
};

template <typename Impl> std::shared_ptr<Impl> DefaultFactory(DiContainer& c) {
    if constexpr (std::is_constructible_v<Impl, DiContainer&>)
        return std::make_shared<Impl>(c);
    else if constexpr (std::is_default_constructible_v<Impl>)
        return std::make_shared<Impl>();
    else
        throw InvalidOperationException(TypeName<Impl>() +
                                        " has no default constructor: bind it WithArgs or FromMethod");
}

template <typename Contract, typename Impl>
std::function<std::shared_ptr<void>(DiContainer&)> Getter(std::shared_ptr<Provider<Impl>> provider) {
    static_assert(std::is_convertible_v<Impl*, Contract*>, "the bound type does not derive from the contract");
    return [provider](DiContainer& owner) -> std::shared_ptr<void> {
        std::shared_ptr<Contract> asContract = provider->Get(owner);
        return asContract;
    };
}
} // namespace detail

// The object bound: how it is made and when.
template <typename Impl> class ImplBinder {
public:
    ImplBinder(DiContainer& container, std::shared_ptr<detail::Provider<Impl>> provider)
        : container_(container), provider_(std::move(provider)) {}
    // One instance for the container (the only mode; kept for readable bindings).
    ImplBinder& AsSingle() { return *this; }
    // Made when the container starts instead of on first use.
    ImplBinder& NonLazy() {
        provider_->nonLazy = true;
        return *this;
    }
    // Constructor arguments resolved in order: T, All<T> (vector) or Optional<T>.
    template <typename... Args> ImplBinder& WithArgs() {
        provider_->SetFactory([](DiContainer& c) {
            // Braced initialisation resolves the arguments left to right.
            std::tuple<decltype(detail::ArgResolver<Args>::Get(c))...> args{detail::ArgResolver<Args>::Get(c)...};
            return std::apply([](auto&&... a) { return std::make_shared<Impl>(std::move(a)...); }, std::move(args));
        });
        return *this;
    }
    // A factory receiving the container; it must return an object.
    template <typename F> ImplBinder& FromMethod(F factory) {
        provider_->SetFactory([factory](DiContainer& c) -> std::shared_ptr<Impl> { return factory(c); });
        return *this;
    }

private:
    DiContainer& container_;
    std::shared_ptr<detail::Provider<Impl>> provider_;
};

// The contracts being bound, waiting for the object.
template <typename... Contracts> class ContractBinder {
public:
    explicit ContractBinder(DiContainer& container) : container_(container) {}

    template <typename Impl> ImplBinder<Impl> To() {
        auto provider = std::make_shared<detail::Provider<Impl>>(&detail::DefaultFactory<Impl>);
        Add(provider);
        return ImplBinder<Impl>(container_, provider);
    }
    // Binding the contract to itself.
    template <typename Self = std::tuple_element_t<0, std::tuple<Contracts...>>> ImplBinder<Self> AsSingle() {
        return To<Self>();
    }
    template <typename Impl> void FromInstance(std::shared_ptr<Impl> instance) {
        if (!instance) throw ArgumentNullException("instance bound as " + TypeName<Impl>());
        auto provider = std::make_shared<detail::Provider<Impl>>(std::move(instance));
        Add(provider);
        container_.OnCreated(*provider);
    }
    template <typename F> auto FromMethod(F factory) {
        using Impl = typename std::invoke_result_t<F, DiContainer&>::element_type;
        return To<Impl>().FromMethod(std::move(factory));
    }

private:
    template <typename Impl> void Add(const std::shared_ptr<detail::Provider<Impl>>& provider) {
        (container_.AddBinding(std::type_index(typeid(Contracts)), provider, detail::Getter<Contracts>(provider)), ...);
    }
    DiContainer& container_;
};

// ---- template definitions ----

template <typename Impl> std::shared_ptr<Impl> detail::Provider<Impl>::Get(DiContainer& owner) {
    if (instance_) return instance_;
    if (creating_) owner.ThrowCycle(Name());
    creating_ = true;
    owner.PushCreating(Name());
    try {
        auto made = factory_(owner);
        if (!made) throw InvalidOperationException("The factory of " + Name() + " returned nothing");
        instance_ = std::move(made);
    } catch (...) {
        creating_ = false;
        owner.PopCreating();
        throw;
    }
    creating_ = false;
    owner.PopCreating();
    owner.OnCreated(*this);
    return instance_;
}

template <typename Impl> const std::string& detail::Provider<Impl>::Name() const {
    return TypeName<Impl>();
}

template <typename Impl, typename... Interfaces> ImplBinder<Impl> DiContainer::BindInterfacesAndSelfTo() {
    return ContractBinder<Impl, Interfaces...>(*this).template To<Impl>();
}

template <typename Impl, typename... Interfaces> ImplBinder<Impl> DiContainer::BindInterfacesTo() {
    return ContractBinder<Interfaces...>(*this).template To<Impl>();
}

template <typename T> void DiContainer::BindInstance(std::shared_ptr<T> instance) {
    ContractBinder<T>(*this).FromInstance(std::move(instance));
}

template <typename T> std::shared_ptr<T> DiContainer::Resolve() {
    return std::static_pointer_cast<T>(ResolveErased(std::type_index(typeid(T)), TypeName<T>(), true));
}

template <typename T> std::shared_ptr<T> DiContainer::TryResolve() {
    return std::static_pointer_cast<T>(ResolveErased(std::type_index(typeid(T)), TypeName<T>(), false));
}

template <typename T> std::vector<std::shared_ptr<T>> DiContainer::ResolveAll() {
    std::vector<std::shared_ptr<T>> all;
    if (parent_) all = parent_->ResolveAll<T>();
    auto found = bindings_.find(std::type_index(typeid(T)));
    if (found == bindings_.end()) return all;
    auto snapshot = found->second; // a factory may add bindings while we make objects
    for (auto& binding : snapshot)
        all.push_back(std::static_pointer_cast<T>(binding.get(*this)));
    return all;
}

template <typename T> void DiContainer::InjectInto(T& object) {
    if constexpr (std::is_base_of_v<IInjectable, T>)
        static_cast<IInjectable&>(object).Construct(*this);
    else if constexpr (std::is_polymorphic_v<T>) {
        if (auto* injectable = dynamic_cast<IInjectable*>(&object)) injectable->Construct(*this);
    }
    void* mostDerived = &object;
    if constexpr (std::is_polymorphic_v<T>) mostDerived = dynamic_cast<void*>(&object);
    if (const Injector* injector = FindInjector(std::type_index(typeid(object)))) (*injector)(mostDerived, *this);
}

template <typename T> void DiContainer::RegisterInjector(std::function<void(T&, DiContainer&)> injector) {
    injectors_[std::type_index(typeid(T))] = [injector = std::move(injector)](void* object, DiContainer& c) {
        injector(*static_cast<T*>(object), c);
    };
}

} // namespace platform::di
