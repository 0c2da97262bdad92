// Counts the heap allocations this thread makes while a scope is open. The test and benchmark binaries replace the
// global operator new for it; outside a scope it only forwards to malloc.
#pragma once

#include <cstddef>

namespace support {

class AllocationScope {
public:
    AllocationScope();
    ~AllocationScope();
    AllocationScope(const AllocationScope&) = delete;
    AllocationScope& operator=(const AllocationScope&) = delete;
    // Allocations and bytes since the scope opened (or since the last Reset).
    std::size_t count() const;
    std::size_t bytes() const;
    void Reset();
};

} // namespace support
