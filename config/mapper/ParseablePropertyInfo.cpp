/*
 * Builds a one-line text of a member's element name, kind and version numbers.
 */
#include "config/mapper/ParseablePropertyInfo.h"

#include "foundation/util/CompositeFormat.h"

namespace QF::Core::ConfigSerializer {

std::string ParseablePropertyInfo::ToString() const {
    // Qualified, since a plain ToString would find this argumentless member function.
    return QF::Utils::Format(
        "ParseablePropertyInfo. ConfigName: {0}, PropertyType: {1}, MinVersion: {2}, MaxVersion: {3}, Implementation: {4}",
        PropertyConfigName, ConfigSerializer::ToString(PropertyType), MinConfigVersion, MaxConfigVersion,
        ImplementationVersion);
}

}  // namespace QF::Core::ConfigSerializer
