#include "core/state/BaseStateController.h"

#include <cxxabi.h>

#include <cstdlib>
#include <memory>
#include <typeinfo>

namespace Dozered::Core::State {
namespace {

// The class name without its namespaces (and without template arguments).
std::string ShortTypeName(const std::type_info& type) {
    int status = 0;
    std::unique_ptr<char, void (*)(void*)> demangled(abi::__cxa_demangle(type.name(), nullptr, nullptr, &status),
                                                     std::free);
    std::string name = status == 0 && demangled ? std::string(demangled.get()) : std::string(type.name());
    if (const size_t bracket = name.find('<'); bracket != std::string::npos) name.erase(bracket);
    if (const size_t colon = name.rfind("::"); colon != std::string::npos) name.erase(0, colon + 2);
    return name;
}

}  // namespace

const std::string& BaseStateController<>::DebugName() const {
    if (_debugName.empty()) _debugName = ShortTypeName(typeid(*this));
    return _debugName;
}

}  // namespace Dozered::Core::State
