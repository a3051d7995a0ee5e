/*
 * Drops the namespace part of a type's full name in one left-to-right scan.
 */
#include "util/HelperClasses/TypeNames.h"

#include "engine/scene/Object.h"

namespace Modules::General::HelperClasses {

std::string SimpleTypeName(const std::type_info& type) {
    const std::string full = engine::scene::TypeName(type);
    // The last "::" outside template brackets ends the namespace part.
    int depth = 0;
    // In "A::B<C::D>" the inner "::" is at depth 1, so start stays 3 and "B<C::D>" is returned.
    size_t start = 0;
    for (size_t i = 0; i < full.size(); ++i) {
        const char c = full[i];
        if (c == '<')
            ++depth;
        else if (c == '>')
            --depth;
        else if (depth == 0 && c == ':' && i + 1 < full.size() && full[i + 1] == ':')
            start = i + 2;
    }
    return full.substr(start);
}

}  // namespace Modules::General::HelperClasses
