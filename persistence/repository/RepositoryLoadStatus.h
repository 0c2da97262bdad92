// Outcome of loading a repository record.
#pragma once

#include <cstdint>

namespace persistence {

enum class RepositoryLoadStatus : std::int32_t {
    Success = 0,
    Nonexistent = 1, // neither the file nor its backup exists
    Failed = 2,      // a file exists but cannot be read, or the load failed
};

} // namespace persistence
