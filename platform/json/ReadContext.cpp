/*
 * Builds problem lines from a running path that Member and Index extend.
 */
#include "platform/json/ReadContext.h"

namespace platform::json {

void ReadContext::Problem(std::string_view text) {
    std::string line = path_.empty() ? std::string("(document)") : path_;
    line += ": ";
    line += text;
    problems_.push_back(std::move(line));
}

ReadContext::Scope ReadContext::Member(std::string_view name) {
    // The length before appending goes to the Scope. Member "Levels", index 2, member "Name" give
    // "Levels[2].Name"; no dot is added at the root.
    const std::size_t keep = path_.size();
    if (!path_.empty()) path_ += '.';
    path_ += name;
    return Scope(*this, keep);
}

ReadContext::Scope ReadContext::Index(std::size_t index) {
    const std::size_t keep = path_.size();
    path_ += '[';
    path_ += std::to_string(index);
    path_ += ']';
    return Scope(*this, keep);
}

} // namespace platform::json
