/*
 * Writes a described enumeration by member name, falling back to its number, and reads both forms
 * back. The enumeration's description supplies the names searched on reading and the type name in
 * the error text.
 */
#pragma once

#include <cctype>
#include <cstdint>
#include <string>
#include <type_traits>

#include "foundation/json/JsonSerializer.h"
#include "foundation/util/EnumDescription.h"

namespace Dozered::Utils::Json::Converters {

// Enumerations in save documents: the member name; a value without one as its number.
class StringEnumConverter {
public:
    template <QF::Utils::Enums::DescribedEnum E>
    static QF::Utils::Serializers::Json Write(E value) {
        const std::string_view name = QF::Utils::Enums::MemberName(value);
        if (!name.empty()) return std::string(name);
        // Widened through the underlying type: a value 7 that no member names is written as the
        // number 7.
        return static_cast<int64_t>(static_cast<std::underlying_type_t<E>>(value));
    }

    // A member name in any case, or an integer. Anything else throws JsonSerializationException.
    template <QF::Utils::Enums::DescribedEnum E>
    static E Read(const QF::Utils::Serializers::Json& token) {
        using U = std::underlying_type_t<E>;
        // Integers are not checked against the members, so an unnamed value written as a number
        // reads back as itself.
        if (token.is_number_integer()) return static_cast<E>(token.get<U>());
        if (token.is_string()) {
            const auto& text = token.get_ref<const std::string&>();
            // The first member in description order wins when names differ only by case.
            for (const auto& member : QF::Utils::Enums::Describe<E>().Members)
                if (EqualsIgnoreCase(member.Name, text)) return member.Value;
        }
        throw QF::Utils::Serializers::JsonSerializationException("Error converting value " + token.dump() + " to " +
                                                                 std::string(QF::Utils::Enums::Describe<E>().TypeName) +
                                                                 ".");
    }

private:
    static bool EqualsIgnoreCase(std::string_view a, std::string_view b) {
        // Equal sizes keep b[i] in range below.
        if (a.size() != b.size()) return false;
        // tolower expects unsigned char values, hence the casts; a plain char may be negative.
        for (size_t i = 0; i < a.size(); ++i)
            if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i])))
                return false;
        return true;
    }
};

}  // namespace Dozered::Utils::Json::Converters
