#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "config/mapper/ConfigClass.h"
#include "config/mapper/PropertyAccess.h"
#include "config/mapper/PropertyType.h"
#include "config/mapper/TypeRef.h"

namespace QF::Core::ConfigSerializer {

// One described member as the type cache prepared it for the reader and the
// writer: its kind, XML names, format, version window and writer options.
class ParseablePropertyInfo {
public:
    std::string PropertyConfigName;
    ConfigSerializer::PropertyType PropertyType = ConfigSerializer::PropertyType::SimpleValue;
    std::shared_ptr<const PropertyAccess> PropertyInfo;  // the member itself
    std::string ParentItemName;
    std::string ValueFormat;
    int MinConfigVersion = 0;
    int MaxConfigVersion = -1;
    int ImplementationVersion = 0;
    int NodePosition = 0;
    SerializationMode Mode = SerializationMode::NotSpecified;
    std::vector<std::string> DefaultValuesFormat;

    TypeRef DeclaredType;  // the member's type
    TypeRef ItemType;      // lists and sets: the item type; dictionaries: the value type
    TypeRef KeyType;       // dictionaries
    std::string KeyFormat;
    bool HostedInParentNode = false;
    bool IsReferenceValue = false;  // a text or type value: "none", not zero, is its default

    TypeRef DeclaringType;
    std::vector<CustomValueAnnotation> CustomValues;
    std::vector<CustomRangeAnnotation> CustomRanges;
    std::optional<std::string> AccessRule;

    bool IsDeprecated() const { return MaxConfigVersion >= 1 && MaxConfigVersion < ImplementationVersion; }
    bool IsAvailable() const { return ImplementationVersion >= MinConfigVersion; }
    bool IsAvailableIn(int version) const { return version >= MinConfigVersion; }
    bool IsDeprecatedAfter(int version) const { return MaxConfigVersion > 0 && MaxConfigVersion < version; }
    // The reader's version window.
    bool NeedToParse(int configVersion) const { return !IsDeprecatedAfter(configVersion) && IsAvailableIn(configVersion); }

    std::string ToString() const;
};

}  // namespace QF::Core::ConfigSerializer
