#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>

#include "config/mapper/SimpleTypeParser.h"
#include "foundation/util/BaseEnumFactory.h"

namespace Dozered::Common {

// The text factory of one of the game's enumerations, with the value that a
// failed parse gives. The game's enum settings hold no legacy names, so the
// texts are the member names.
template <QF::Utils::Enums::DescribedEnum E, typename TFactory, E Default>
class GameEnumFactory : public QF::Utils::Enums::BaseEnumFactory<E, TFactory> {
    using Base = QF::Utils::Enums::BaseEnumFactory<E, TFactory>;

public:
    static constexpr E DefaultValue = Default;

    // An exact name, else a name in any letter case or a decimal number. On
    // failure the value is DefaultValue and the failure is logged.
    static bool TryParse(std::string_view text, E& value) { return Base::TryParse(text, value, DefaultValue, false); }
    static E Parse(std::string_view text) { return Base::Parse(text, DefaultValue); }

    bool Equals(E x, E y) const { return x == y; }
    std::size_t GetHashCode(E value) const {
        return static_cast<std::size_t>(static_cast<std::underlying_type_t<E>>(value));
    }
};

// The configuration codec of an enumeration that has a factory: empty text
// reads as the value 0, any other text as the factory parses it (its default
// when it does not parse).
template <typename E, typename TFactory>
class FactoryEnumTypeParser : public QF::Core::ConfigSerializer::SimpleTypeParserOf<E> {
public:
    std::optional<E> Parse(std::string_view value, std::string_view) const override {
        if (value.empty()) return E{};
        E parsed{};
        TFactory::TryParse(value, parsed);
        return parsed;
    }
};

// Writes the factory's text, in lower case for the enumerations whose files
// are written so.
template <typename E, typename TFactory, bool LowerCase = false>
class FactoryEnumTypeSerializer : public QF::Core::ConfigSerializer::SimpleTypeSerializerOf<E> {
public:
    std::optional<std::string> Serialize(const E& value, std::string_view) const override {
        std::string text = TFactory::ConvertToString(value);
        if constexpr (LowerCase)
            for (char& c : text)
                if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
        return text;
    }
};

// For a type that is read but never written: the writer gets no text.
template <typename E>
class NoTextSerializer final : public QF::Core::ConfigSerializer::SimpleTypeSerializerOf<E> {
public:
    std::optional<std::string> Serialize(const E&, std::string_view) const override { return std::nullopt; }
};

}  // namespace Dozered::Common
