/*
 * Turns a runtime type into a readable name by demangling it and then cutting the qualifiers in
 * one pass over the text.
 */
#include "foundation/locator/TypeName.h"

#include <cstdlib>
#include <cxxabi.h>
#include <memory>

namespace Kettlevane::Essentials {

std::string QualifiedTypeName(const std::type_info& type) {
    int status = 0;
    // The demangler allocates its result with malloc, hence std::free as the deleter.
    std::unique_ptr<char, void (*)(void*)> demangled(abi::__cxa_demangle(type.name(), nullptr, nullptr, &status),
                                                     std::free);
    if (status != 0 || !demangled) return type.name();
    return demangled.get();
}

std::string StripNamespaces(const std::string& qualified) {
    std::string out;
    int depth = 0;
    size_t segmentStart = 0; // where, in out, the current top-level name begins
    for (size_t i = 0; i < qualified.size(); ++i) {
        char c = qualified[i];
        if (depth == 0 && c == ':' && i + 1 < qualified.size() && qualified[i + 1] == ':') {
            // Cuts back to the start of the current name, so "a::B<x::Y>::C" first becomes
            // "B<x::Y>", then "C"; the "::" inside brackets is skipped because depth is 1.
            out.erase(segmentStart);
            ++i;
            continue;
        }
        if (c == '<' || c == '(') ++depth;
        if ((c == '>' || c == ')') && depth > 0) --depth;
        out += c;
        if (depth == 0 && (c == ' ' || c == ',')) segmentStart = out.size();
    }
    return out;
}

std::string ShortTypeName(const std::type_info& type) {
    return StripNamespaces(QualifiedTypeName(type));
}

} // namespace Kettlevane::Essentials
