// A key that opens one lock, usable only while that lock is locked.
#pragma once

#include "foundation/Essentials.h"

namespace Kettlevane::Essentials {

class ILock {
public:
    virtual ~ILock() = default;
    virtual bool IsLocked() = 0;
    virtual void Unlock() = 0;
};

class IKey {
public:
    virtual ~IKey() = default;
    virtual ILock* TargetLock() = 0;
    virtual void Use() = 0;
};

class IKeyExtensions {
public:
    // Uses the key when it has a target lock that is still locked; true when it was used.
    static bool TryUse(IKey* key) {
        if (!key) return false;
        ILock* lock = key->TargetLock();
        if (!lock || !lock->IsLocked()) return false;
        key->Use();
        return true;
    }
};

} // namespace Kettlevane::Essentials
