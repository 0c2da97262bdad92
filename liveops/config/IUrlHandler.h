// Where one kind of configuration document is downloaded from.
#pragma once

#include <string>

namespace liveops {

class IUrlHandler {
public:
    virtual ~IUrlHandler() = default;
    // The empty text when no address can be built (no host configured): the fetch then fails.
    virtual std::string GetURL() = 0;
};

} // namespace liveops
