#pragma once

#include <string>

namespace Dozered::Utils {

class ReflectionUtils {
public:
    // Both texts are given and typeName is the full name of a registered save
    // record type (the module name is not compared).
    static bool IsTypeSupported(const std::string& typeName, const std::string& assembly);
};

}  // namespace Dozered::Utils
