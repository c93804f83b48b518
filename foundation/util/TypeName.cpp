/*
 * Demangles the implementation's type name and, for the short form, cuts off the namespaces.
 */
#include "foundation/util/TypeName.h"

#include "foundation/util/Demangle.h"

namespace QF::Utils {

std::string TypeName::Full(const std::type_info& type) { return Demangle(type.name()); }

std::string TypeName::Short(const std::type_info& type) {
    const std::string full = Full(type);
    // The last "::" outside template arguments starts the short name.
    int depth = 0;
    size_t start = 0;
    for (size_t i = 0; i < full.size(); ++i) {
        const char c = full[i];
        // Brackets raise the depth so that separators inside them are skipped: "A::B<C::D>" gives
        // "B<C::D>".
        if (c == '<' || c == '(') ++depth;
        else if (c == '>' || c == ')') --depth;
        else if (depth == 0 && c == ':' && i + 1 < full.size() && full[i + 1] == ':') start = i + 2;
    }
    return full.substr(start);
}

}  // namespace QF::Utils
