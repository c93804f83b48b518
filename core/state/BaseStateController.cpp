/*
 * Derives a controller's debug name from its dynamic type on the first call, then reuses it.
 */
#include "core/state/BaseStateController.h"

#include <typeinfo>

#include "foundation/util/Demangle.h"

namespace Dozered::Core::State {

const std::string& BaseStateController<>::DebugName() const {
    if (_debugName.empty()) _debugName = QF::Utils::ShortTypeName(typeid(*this).name());
    return _debugName;
}

}  // namespace Dozered::Core::State
