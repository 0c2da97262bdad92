/*
 * Keeps one process-wide table from a C++ type to its integer order; setting a type again replaces
 * the value, and a type never set reads as 0.
 */
#include "platform/core/Component.h"

#include <typeindex>
#include <unordered_map>

namespace platform::detail {

namespace {
std::unordered_map<std::type_index, int>& orders() {
    static std::unordered_map<std::type_index, int> map;
    return map;
}
} // namespace

void SetExecutionOrder(std::type_index type, int order) {
    orders()[type] = order;
}

int GetExecutionOrder(std::type_index type) {
    auto it = orders().find(type);
    return it == orders().end() ? 0 : it->second;
}

} // namespace platform::detail
