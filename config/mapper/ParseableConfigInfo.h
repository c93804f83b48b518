#pragma once

#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "config/mapper/ParseablePropertyInfo.h"
#include "config/mapper/TypeRef.h"

namespace QF::Core::ConfigSerializer {

// One described class: its format version, its element name and its members
// sorted by kind, each list ordered by MinConfigVersion and then as declared.
class ParseableConfigInfo {
public:
    TypeRef Type;
    int Version = 0;
    std::string NodeName = "error";
    // The member marked SequenceIndex; nullptr when none.
    std::shared_ptr<const PropertyAccess> IndexProperty;
    std::vector<ParseablePropertyInfo> SimpleProperties;
    std::vector<ParseablePropertyInfo> DataStructureProperties;
    std::vector<ParseablePropertyInfo> ComplexProperties;
    std::vector<ParseablePropertyInfo> LegacyProperties;

    std::size_t PropertiesCount() const {
        return SimpleProperties.size() + DataStructureProperties.size() + ComplexProperties.size() +
               LegacyProperties.size();
    }

    // The writer's order key per child element name: the wrapper name when a
    // member has one, else its XML name; over the collections, then the
    // nested records, then the self-loading values, a later member overwriting.
    const std::unordered_map<std::string, int>& NodePositions() const { return _nodePositions; }

private:
    friend class ReflectionCache;
    std::unordered_map<std::string, int> _nodePositions;
};

}  // namespace QF::Core::ConfigSerializer
