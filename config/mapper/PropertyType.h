#pragma once

#include <cstdint>
#include <string_view>

namespace QF::Core::ConfigSerializer {

// The kind of a described member; it follows from the member's C++ type.
enum class PropertyType : int32_t {
    SimpleValue = 0,           // one value with a codec: an attribute
    SimpleValueList = 1,       // std::vector of values: child elements with attribute "value"
    SimpleValueDict = 2,       // map to values: child elements with "name" and "value"
    SimpleValueHashSet = 3,    // set of values: child elements with attribute "value"
    ComplexObject = 4,         // one nested record: a child element
    ComplexObjectList = 5,     // std::vector of records: one child element per record
    ComplexObjectDict = 6,     // map to records: child elements with "name" beside the record's values
    ComplexObjectHashSet = 7,  // set of records
    LegacyComplex = 8,         // one self-loading value (its own Load/Save, no codec)
    LegacyComplexList = 9,     // std::vector of self-loading values
};

std::string_view ToString(PropertyType type);

// The writer's policy for values equal to their default.
enum class SerializationMode : int32_t {
    NotSpecified = 0,
    AlwaysUseDefaultValue = 1,
    TrySkipDefaultValue = 2,
};

// What an editing annotation of a member is about.
enum class CustomValueMode : int32_t {
    Default = 0,  // the value itself
    Key = 1,      // the keys of a dictionary
    Value = 2,    // the items of a collection or the values of a dictionary
};

}  // namespace QF::Core::ConfigSerializer
