#pragma once

#include <memory>
#include <string>
#include <vector>

#include "config/mapper/BaseSerializer.h"
#include "config/mapper/ObjectState.h"
#include "config/mapper/PropertyFilters.h"

namespace QF::Core::ConfigSerializer {

// Describes configuration records as object-state trees, with the editing
// metadata of their members, filtered by the members' access rules.
class ObjectStateSerializer : public BaseSerializer {
public:
    using BaseSerializer::BaseSerializer;

    // A serializer over the same cache and logger that writes the given table's versions.
    ObjectStateSerializer CreateSerializer(std::shared_ptr<const VersionInfo> context) const;

    // The complex node of a record; nullptr for no record or a class without descriptor.
    Data::ObjectState::Ptr SerializeToNewState(const IParseableConfig* config, const PropertyFilter& propertyFilter,
                                               const std::string& name, const std::string& ownerCustomFormat,
                                               float minValue, float maxValue, bool allowCustomValues) const;
    // A blank node for a value, collection or record type; nullptr for any other type.
    Data::ObjectState::Ptr GetState(TypeRef type, const PropertyFilter& propertyFilter) const;
    // The distinct types reachable from the type (itself first), depth first.
    std::vector<TypeRef> GetMemberTypes(TypeRef type, const PropertyFilter& propertyFilter) const;
    // The distinct value-domain names of the members reachable from the type.
    std::vector<std::string> GetCustomValues(TypeRef type, const PropertyFilter& propertyFilter) const;

private:
    class Walk;
    bool IsWritten(const ParseablePropertyInfo& property, const PropertyFilter& filter) const;
};

}  // namespace QF::Core::ConfigSerializer
