/*
 * Attaches text names to enumerations that are defined in the included framework headers, without
 * touching those headers. Each overload sits in the namespace of its enum, because
 * argument-dependent lookup searches there when generic code calls DescribeEnum on a value. The
 * argument only selects the overload and its value is ignored, so a table can be built at compile
 * time. Code that needs one of these tables has to see this header first.
 */
#pragma once

// The member names of framework enumerations that travel as text through the
// generic configuration codecs, declared where those codecs are listed.

#include "config/mapper/PropertyType.h"
#include "foundation/files/XmlLoadResult.h"
#include "foundation/json/JsonLoadResult.h"
#include "foundation/util/EnumDescription.h"

namespace QF::Utils::Xml {

// A missing file has its own text, NotFound, apart from the general Failed. The malformed case is
// InvalidXml here but plain Invalid in the JSON table, so the two sets of texts are not
// interchangeable.
constexpr auto DescribeEnum(XmlLoadResultType) {
    using T = XmlLoadResultType;
    return QF::Utils::Enums::EnumDescription<T, 4>{
        "XmlLoadResultType",
        {{{T::Loaded, "Loaded"}, {T::Failed, "Failed"}, {T::NotFound, "NotFound"}, {T::InvalidXml, "InvalidXml"}}}};
}

}  // namespace QF::Utils::Xml

namespace QF::Utils::JsonUtils {

// Belongs to JsonUtils because JsonLoadResultType does; moved to another namespace, an unqualified
// call would no longer find it.
constexpr auto DescribeEnum(JsonLoadResultType) {
    using T = JsonLoadResultType;
    return QF::Utils::Enums::EnumDescription<T, 4>{
        "JsonLoadResultType",
        {{{T::Loaded, "Loaded"}, {T::Failed, "Failed"}, {T::NotFound, "NotFound"}, {T::Invalid, "Invalid"}}}};
}

}  // namespace QF::Utils::JsonUtils

namespace QF::Core::ConfigSerializer {

// The template count, 3, has to grow together with the list when a mode is added.
constexpr auto DescribeEnum(CustomValueMode) {
    using T = CustomValueMode;
    return QF::Utils::Enums::EnumDescription<T, 3>{"CustomValueMode",
                                                   {{{T::Default, "Default"}, {T::Key, "Key"}, {T::Value, "Value"}}}};
}

constexpr auto DescribeEnum(SerializationMode) {
    using T = SerializationMode;
    return QF::Utils::Enums::EnumDescription<T, 3>{"SerializationMode",
                                                   {{{T::NotSpecified, "NotSpecified"},
                                                     {T::AlwaysUseDefaultValue, "AlwaysUseDefaultValue"},
                                                     {T::TrySkipDefaultValue, "TrySkipDefaultValue"}}}};
}

// Ten pairs: four shapes of simple values, the same four of complex objects, and two legacy ones.
// The legacy pair has no Dict or HashSet form, so a name cannot be put together from a prefix and
// a shape without checking this list.
constexpr auto DescribeEnum(PropertyType) {
    using T = PropertyType;
    return QF::Utils::Enums::EnumDescription<T, 10>{"PropertyType",
                                                    {{{T::SimpleValue, "SimpleValue"},
                                                      {T::SimpleValueList, "SimpleValueList"},
                                                      {T::SimpleValueDict, "SimpleValueDict"},
                                                      {T::SimpleValueHashSet, "SimpleValueHashSet"},
                                                      {T::ComplexObject, "ComplexObject"},
                                                      {T::ComplexObjectList, "ComplexObjectList"},
                                                      {T::ComplexObjectDict, "ComplexObjectDict"},
                                                      {T::ComplexObjectHashSet, "ComplexObjectHashSet"},
                                                      {T::LegacyComplex, "LegacyComplex"},
                                                      {T::LegacyComplexList, "LegacyComplexList"}}}};
}

}  // namespace QF::Core::ConfigSerializer
