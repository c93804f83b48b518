#pragma once

#include <cstdint>

#include "foundation/util/EnumDescription.h"

namespace QF::Core::ConfigSerializer::Data {

// The kinds of object-state nodes.
enum class ObjectMode : int32_t {
    Invalid = 0,
    Simple = 1,
    Complex = 2,
    Array = 3,
    Dictionary = 4,
    DictionaryEntry = 5
};

constexpr auto DescribeEnum(ObjectMode) {
    using T = ObjectMode;
    return QF::Utils::Enums::EnumDescription<T, 6>{"ObjectMode",
                                                   {{{T::Invalid, "Invalid"},
                                                     {T::Simple, "Simple"},
                                                     {T::Complex, "Complex"},
                                                     {T::Array, "Array"},
                                                     {T::Dictionary, "Dictionary"},
                                                     {T::DictionaryEntry, "DictionaryEntry"}}}};
}

}  // namespace QF::Core::ConfigSerializer::Data
