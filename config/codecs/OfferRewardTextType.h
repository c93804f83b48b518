#pragma once

#include <cstdint>
#include <string>

#include "config/codecs/GameEnumFactory.h"

namespace Dozered::Core::Common {

// Whether an offer shows the text of its rewards.
enum class OfferRewardTextType : int32_t { Enabled = 0, Disabled = 1, DisabledWhenSingleIAP = 2 };

constexpr auto DescribeEnum(OfferRewardTextType) {
    return QF::Utils::Enums::EnumDescription<OfferRewardTextType, 3>{
        "OfferRewardTextType",
        {{{OfferRewardTextType::Enabled, "Enabled"},
          {OfferRewardTextType::Disabled, "Disabled"},
          {OfferRewardTextType::DisabledWhenSingleIAP, "DisabledWhenSingleIAP"}}}};
}

}  // namespace Dozered::Core::Common

namespace Dozered::Core::Common {

// Text names of OfferRewardTextType; a failed parse gives Enabled.
class OfferRewardTextTypeFactory
    : public Dozered::Common::GameEnumFactory<Dozered::Core::Common::OfferRewardTextType, OfferRewardTextTypeFactory,
                                              static_cast<Dozered::Core::Common::OfferRewardTextType>(0)> {};

class OfferRewardTextTypeFactoryExtensions {
public:
    static std::string ConvertToString(Dozered::Core::Common::OfferRewardTextType value) {
        return OfferRewardTextTypeFactory::ConvertToString(value);
    }
};

}  // namespace Dozered::Core::Common

namespace Dozered::Common {

class OfferRewardTextTypeTypeParser final
    : public Dozered::Common::FactoryEnumTypeParser<Dozered::Core::Common::OfferRewardTextType,
                                                    Dozered::Core::Common::OfferRewardTextTypeFactory> {};

}  // namespace Dozered::Common

namespace QF::Core::ConfigSerializer {

// The values have a reader only: the writer gets no text for them.
template <>
struct ConfigCodec<Dozered::Core::Common::OfferRewardTextType> {
    using Parser = Dozered::Common::OfferRewardTextTypeTypeParser;
    using Serializer = Dozered::Common::NoTextSerializer<Dozered::Core::Common::OfferRewardTextType>;
};

}  // namespace QF::Core::ConfigSerializer
