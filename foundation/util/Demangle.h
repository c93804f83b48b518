#pragma once

#include <string>

namespace QF::Utils {

// The readable form of a compiler-mangled name; the name itself when it is not mangled.
std::string Demangle(const char* mangledName);

// The class name as written, without its namespaces and template arguments
// ("Dozered::Shop::ShopWindow" -> "ShopWindow", "A::Box<B::C>" -> "Box").
std::string ShortTypeName(const char* mangledName);

}  // namespace QF::Utils
