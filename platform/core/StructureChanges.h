// A process-wide count of changes to the scenes' structure: an object created, re-parented, re-ordered among its
// siblings, moved to another scene, switched on or off or destroyed; a component added, removed, enabled or disabled.
// A reader that kept what it read of the hierarchy at a count may skip reading it again while the count is the same.
#pragma once

#include <cstdint>

namespace platform {

class StructureChanges {
public:
    static std::uint64_t Count() { return count_; }
    // Called by the object machinery at every such change.
    static void Note() { ++count_; }

private:
    static inline std::uint64_t count_ = 0;
};

} // namespace platform
