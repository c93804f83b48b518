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

}  // namespace QF::Utils
