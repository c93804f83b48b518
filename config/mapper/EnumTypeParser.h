#pragma once

#include <algorithm>
#include <cstdint>
#include <limits>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>

#include "config/mapper/SimpleTypeParser.h"
#include "foundation/logging/Log.h"
#include "foundation/util/EnumDescription.h"
#include "foundation/util/NumberParsing.h"

namespace QF::Core::ConfigSerializer {

// The generic codec of an enumeration that has no codec class of its own.
// Reads a member name in its exact letter case (blanks around allowed), a
// decimal number (also one that no member has), or member names joined by
// commas (their values combined). Any other text logs the error and gives the
// value 0; empty text gives 0 silently.
template <QF::Utils::Enums::DescribedEnum E>
class EnumTypeParser final : public SimpleTypeParserOf<E> {
public:
    std::optional<E> Parse(std::string_view value, std::string_view) const override {
        if (value.empty()) return E{};
        try {
            return ParseText(value);
        } catch (...) {
            QF::Utils::Logger::Log::TraceException(std::current_exception(), true);
            return E{};
        }
    }

private:
    using Underlying = std::underlying_type_t<E>;

    static std::string_view Trim(std::string_view text) {
        const auto white = [](char c) { return c == ' ' || (c >= '\t' && c <= '\r'); };
        while (!text.empty() && white(text.front())) text.remove_prefix(1);
        while (!text.empty() && white(text.back())) text.remove_suffix(1);
        return text;
    }

    static E ParseText(std::string_view value) {
        const std::string_view text = Trim(value);
        if (text.empty()) throw std::invalid_argument("Must specify valid information for parsing in the string.");
        if ((text[0] >= '0' && text[0] <= '9') || text[0] == '-' || text[0] == '+') {
            int64_t number = 0;
            if (QF::Utils::NumberParsing::TryParseInt64(text, QF::Utils::NumberStyles::Integer, number)) {
                if (number < static_cast<int64_t>(std::numeric_limits<Underlying>::min()) ||
                    (number > 0 && static_cast<uint64_t>(number) > static_cast<uint64_t>(std::numeric_limits<Underlying>::max())))
                    throw std::out_of_range("Value was either too large or too small for an enumeration.");
                return static_cast<E>(static_cast<Underlying>(number));
            }
        }
        Underlying combined = 0;
        for (std::size_t start = 0; start <= text.size();) {
            const std::size_t comma = std::min(text.find(',', start), text.size());
            const std::string_view piece = Trim(text.substr(start, comma - start));
            const auto& members = QF::Utils::Enums::Describe<E>().Members;
            auto member = std::find_if(members.begin(), members.end(), [&](const auto& m) { return m.Name == piece; });
            if (piece.empty() || member == members.end())
                throw std::invalid_argument("Requested value '" + std::string(value) + "' was not found.");
            combined = static_cast<Underlying>(combined | static_cast<Underlying>(member->Value));
            start = comma + 1;
        }
        return static_cast<E>(combined);
    }
};

// Writes the member's name; the number for a value that no member has.
template <QF::Utils::Enums::DescribedEnum E>
class EnumTypeSerializer final : public SimpleTypeSerializerOf<E> {
public:
    std::optional<std::string> Serialize(const E& value, std::string_view) const override {
        const std::string_view name = QF::Utils::Enums::MemberName(value);
        if (!name.empty()) return std::string(name);
        return std::to_string(static_cast<std::underlying_type_t<E>>(value));
    }
};

template <typename E>
    requires QF::Utils::Enums::DescribedEnum<E>
struct GenericCodec<E> {
    using Parser = EnumTypeParser<E>;
    using Serializer = EnumTypeSerializer<E>;
};

}  // namespace QF::Core::ConfigSerializer
