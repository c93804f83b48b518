#pragma once

#include <array>
#include <cstddef>
#include <string_view>
#include <type_traits>

namespace QF::Utils::Enums {

template <typename E>
struct EnumMember {
    E Value;
    std::string_view Name;
};

// What the program knows of an enumeration: its short type name and its
// members in declaration order. Each enumeration that crosses a boundary as
// text declares one beside itself, found by argument-dependent lookup:
//
//   constexpr auto DescribeEnum(LogType) {
//       return QF::Utils::Enums::EnumDescription<LogType, 5>{"LogType", {{{LogType::Error, "Error"}, ...}}};
//   }
template <typename E, size_t N>
struct EnumDescription {
    static_assert(std::is_enum_v<E>);
    std::string_view TypeName;
    std::array<EnumMember<E>, N> Members;
};

template <typename E>
concept DescribedEnum = std::is_enum_v<E> && requires(E e) { DescribeEnum(e).Members; };

template <DescribedEnum E>
constexpr auto Describe() {
    return DescribeEnum(E{});
}

// The declared name of a value (the first one when several names share it);
// empty when no member has the value.
template <DescribedEnum E>
constexpr std::string_view MemberName(E value) {
    for (const auto& member : Describe<E>().Members)
        if (member.Value == value) return member.Name;
    return {};
}

}  // namespace QF::Utils::Enums
