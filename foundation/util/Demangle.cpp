#include "foundation/util/Demangle.h"

#include <cxxabi.h>

#include <cstdlib>

namespace QF::Utils {

std::string Demangle(const char* mangledName) {
    if (!mangledName) return "";
    int status = 0;
    char* demangled = abi::__cxa_demangle(mangledName, nullptr, nullptr, &status);
    std::string result = status == 0 && demangled ? demangled : mangledName;
    std::free(demangled);
    return result;
}

std::string ShortTypeName(const char* mangledName) {
    std::string name = Demangle(mangledName);
    if (const size_t bracket = name.find('<'); bracket != std::string::npos) name.erase(bracket);
    if (const size_t colons = name.rfind("::"); colons != std::string::npos) name.erase(0, colons + 2);
    return name;
}

}  // namespace QF::Utils
