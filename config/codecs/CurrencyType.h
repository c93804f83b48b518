#pragma once

#include <cstdint>
#include <string>

#include "config/codecs/GameEnumFactory.h"

namespace Dozered::Common::Enum {

// The currencies. Currency rewards name theirs by these texts.
enum class CurrencyType : int32_t { Unknown = -1, Soft = 1, Prestige = 2 };

constexpr auto DescribeEnum(CurrencyType) {
    return QF::Utils::Enums::EnumDescription<CurrencyType, 3>{
        "CurrencyType",
        {{{CurrencyType::Unknown, "Unknown"}, {CurrencyType::Soft, "Soft"}, {CurrencyType::Prestige, "Prestige"}}}};
}

}  // namespace Dozered::Common::Enum

namespace Dozered::Common {

// Text names of CurrencyType; a failed parse gives 0, which no member has.
class CurrencyTypeFactory
    : public Dozered::Common::GameEnumFactory<Dozered::Common::Enum::CurrencyType, CurrencyTypeFactory,
                                              static_cast<Dozered::Common::Enum::CurrencyType>(0)> {};

class CurrencyTypeFactoryExtensions {
public:
    static std::string ConvertToString(Dozered::Common::Enum::CurrencyType value) {
        return CurrencyTypeFactory::ConvertToString(value);
    }
};

}  // namespace Dozered::Common
