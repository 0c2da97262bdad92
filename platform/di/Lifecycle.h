// The hooks the container calls on the objects it holds: Initialize once after start-up, Dispose at the end, and
// Construct for objects created outside the container (scene components made from templates).
#pragma once

namespace platform::di {

class DiContainer;

class IInitializable {
public:
    virtual ~IInitializable() = default;
    virtual void Initialize() = 0;
};

class IDisposable {
public:
    virtual ~IDisposable() = default;
    virtual void Dispose() = 0;
};

class IInjectable {
public:
    virtual ~IInjectable() = default;
    virtual void Construct(DiContainer& container) = 0;
};

// One per feature: adds that feature's bindings to a container.
class IInstaller {
public:
    virtual ~IInstaller() = default;
    virtual void InstallBindings(DiContainer& container) = 0;
};

} // namespace platform::di
