// A base that counts the live objects of a type (copies included), for code that can skip work while none exists.
#pragma once

#include <cstddef>

namespace platform {

template <typename T> class LiveInstances {
public:
    static std::size_t LiveCount() { return live_; }

protected:
    LiveInstances() { ++live_; }
    LiveInstances(const LiveInstances&) { ++live_; }
    LiveInstances& operator=(const LiveInstances&) = default;
    ~LiveInstances() { --live_; }

private:
    static inline std::size_t live_ = 0;
};

} // namespace platform
