#pragma once

#include <string>

namespace QF::Utils {

// The readable form of a compiler-mangled name; the name itself when it is not mangled.
std::string Demangle(const char* mangledName);

}  // namespace QF::Utils
