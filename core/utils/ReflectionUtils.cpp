/*
 * Answers from the registry in StateTypes, which is not asked when either text is empty.
 */
#include "core/utils/ReflectionUtils.h"

#include "core/state/StateTypes.h"

namespace Dozered::Utils {

bool ReflectionUtils::IsTypeSupported(const std::string& typeName, const std::string& assembly) {
    return !typeName.empty() && !assembly.empty() && Core::State::StateTypes::IsRegistered(typeName);
}

}  // namespace Dozered::Utils
