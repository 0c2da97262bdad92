/*
 * Implements the untyped half of the container: bindings keyed by type, the start and dispose
 * passes, and the trail of objects being made that error messages quote. The header's templates
 * turn types into keys and end up here; a provider making its object calls PushCreating,
 * PopCreating and then OnCreated, which fills the list Dispose walks backwards. Look-ups climb
 * from a container to its parents.
 */
#include "platform/di/DiContainer.h"

#include <algorithm>

namespace platform::di {

// Dispose rethrows a failure, and an exception leaving a destructor would end the program. After
// an earlier Dispose this call does nothing.
DiContainer::~DiContainer() {
    try {
        Dispose();
    } catch (...) {
        // Destruction cannot report; callers who care call Dispose() themselves.
    }
}

std::unique_ptr<DiContainer> DiContainer::CreateSubContainer() {
    auto child = std::make_unique<DiContainer>();
    child->parent_ = this;
    return child;
}

void DiContainer::AddBinding(std::type_index contract, std::shared_ptr<detail::ProviderBase> provider,
                             std::function<std::shared_ptr<void>(DiContainer&)> get) {
    bool known = false;
    // One provider serves several contracts when an object is bound to many interfaces; listing it
    // once keeps Start from visiting it repeatedly.
    for (auto& p : providers_)
        known = known || p == provider;
    if (!known) providers_.push_back(provider);
    bindings_[contract].push_back({std::move(provider), std::move(get)});
}

// Providers only the removed bindings used are dropped too, so Start neither makes nor initialises them.
void DiContainer::UnbindType(std::type_index type) {
    auto found = bindings_.find(type);
    if (found == bindings_.end()) return;
    // Taken out of the map first, so the search below sees only bindings that remain. A provider
    // bound as A and B survives the unbinding of A.
    auto removed = std::move(found->second);
    bindings_.erase(found);
    for (const auto& binding : removed) {
        bool used = false;
        for (const auto& [contract, list] : bindings_)
            for (const auto& other : list)
                used = used || other.provider == binding.provider;
        if (!used)
            providers_.erase(std::remove(providers_.begin(), providers_.end(), binding.provider), providers_.end());
    }
}

// The nearest container with a binding wins, so a child's binding hides its parent's.
const DiContainer* DiContainer::FindOwner(std::type_index type) const {
    for (const DiContainer* c = this; c; c = c->parent_) {
        auto found = c->bindings_.find(type);
        if (found != c->bindings_.end() && !found->second.empty()) return c;
    }
    return nullptr;
}

std::shared_ptr<void> DiContainer::ResolveErased(std::type_index type, const std::string& name, bool required) {
    auto* owner = const_cast<DiContainer*>(FindOwner(type));
    if (!owner) {
        if (!required) return nullptr;
        throw InvalidOperationException("No binding for " + name + CreatingContext());
    }
    auto& list = owner->bindings_.at(type);
    // Only the owner's list counts: one binding here and one in the parent is not ambiguous.
    if (list.size() > 1)
        throw InvalidOperationException("Several bindings for " + name + ": resolve them with ResolveAll" +
                                        CreatingContext());
    auto get = list.front().get; // the factory may change the binding list
    // Runs against the owner, not the asking container, so a parent's object takes its
    // dependencies from the parent and is recorded there for disposal.
    return get(*owner);
}

void DiContainer::Start() {
    if (started_) return;
    // Set before anything is made, so a nested Start from a factory or Initialize returns at once.
    started_ = true;
    // A copy, since factories may add bindings and so change providers_ during the loops.
    auto providers = providers_;
    for (auto& provider : providers)
        if (provider->nonLazy) provider->Instantiate(*this);
    for (auto& provider : providers) {
        if (!provider->IsInitializable()) continue;
        provider->Instantiate(*this);
        IInitializable* initializable = provider->AsInitializable();
        // Keyed by object address, so one object held by two providers is initialised once.
        if (initializable && initialized_.insert(initializable).second) initializable->Initialize();
    }
}

void DiContainer::Dispose() {
    if (disposed_) return;
    disposed_ = true;
    std::exception_ptr first;
    std::unordered_set<IDisposable*> done;
    // An object is recorded after its factory returns, hence after the dependencies that factory
    // resolved. If B needs A, the list is A, B, and B is disposed while A is still usable.
    for (auto it = made_.rbegin(); it != made_.rend(); ++it) {
        if (!it->disposable || !done.insert(it->disposable).second) continue;
        try {
            it->disposable->Dispose();
        } catch (...) {
            if (!first) first = std::current_exception();
        }
    }
    if (first) std::rethrow_exception(first);
}

void DiContainer::OnCreated(const detail::ProviderBase& provider) {
    made_.push_back({provider.Keepalive(), provider.AsDisposable()});
}

void DiContainer::PushCreating(const std::string& name) {
    Stack().push_back(name);
}

void DiContainer::PopCreating() {
    if (!Stack().empty()) Stack().pop_back();
}

// With A and B being made and A asked for again, the message ends in "A -> B -> A". The stack
// lives in the root container, so the path spans parent and child.
void DiContainer::ThrowCycle(const std::string& name) const {
    std::string path;
    for (const auto& step : Stack())
        path += step + " -> ";
    throw InvalidOperationException("Circular dependency: " + path + name);
}

std::string DiContainer::CreatingContext() const {
    if (Stack().empty()) return "";
    return " (while creating " + Stack().back() + ")";
}

// Matches the exact type only; an injector registered for a base class is not found.
const DiContainer::Injector* DiContainer::FindInjector(std::type_index type) const {
    for (const DiContainer* c = this; c; c = c->parent_) {
        auto found = c->injectors_.find(type);
        if (found != c->injectors_.end()) return &found->second;
    }
    return nullptr;
}

} // namespace platform::di
