#include "core/state/BaseStateController.h"

#include <typeinfo>

#include "foundation/util/Demangle.h"

namespace Dozered::Core::State {
namespace {

// The class name without its namespaces (and without template arguments).
std::string ShortTypeName(const std::type_info& type) {
    std::string name = QF::Utils::Demangle(type.name());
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
