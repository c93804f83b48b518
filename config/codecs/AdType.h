/*
 * Names the kinds of ads and makes them readable and writable as config values. Text goes through
 * the parser to AdTypeFactory and back through the serializer, with ConfigCodec choosing the two
 * by type. EnumParsers.cpp does not list this enum, so the codec here is its link to the mapper.
 */
#pragma once

#include <cstdint>
#include <string>

#include "config/codecs/GameEnumFactory.h"

namespace Dozered::Common::Enum {

// The kinds of ads.
enum class AdType : int32_t { Unknown = -1, RewardedVideo = 0, Interstitial = 1, Banner = 2 };

constexpr auto DescribeEnum(AdType) {
    // Unknown comes first, so a pair's position is not its value: RewardedVideo is 0 but stands at
    // index 1.
    return QF::Utils::Enums::EnumDescription<AdType, 4>{"AdType",
                                                        {{{AdType::Unknown, "Unknown"},
                                                          {AdType::RewardedVideo, "RewardedVideo"},
                                                          {AdType::Interstitial, "Interstitial"},
                                                          {AdType::Banner, "Banner"}}}};
}

}  // namespace Dozered::Common::Enum

namespace Dozered::Common {

// Text names of AdType; a failed parse gives RewardedVideo.
class AdTypeFactory : public Dozered::Common::GameEnumFactory<Dozered::Common::Enum::AdType, AdTypeFactory,
                                                              static_cast<Dozered::Common::Enum::AdType>(0)> {};

class AdTypeFactoryExtensions {
public:
    static std::string ConvertToString(Dozered::Common::Enum::AdType value) {
        return AdTypeFactory::ConvertToString(value);
    }
};

}  // namespace Dozered::Common

namespace Dozered::Common {

class AdTypeTypeParser final
    : public Dozered::Common::FactoryEnumTypeParser<Dozered::Common::Enum::AdType, Dozered::Common::AdTypeFactory> {};
class AdTypeTypeSerializer final
    : public Dozered::Common::FactoryEnumTypeSerializer<Dozered::Common::Enum::AdType, Dozered::Common::AdTypeFactory> {
};

}  // namespace Dozered::Common

namespace QF::Core::ConfigSerializer {

// Keyed by the enum type, so a field declared as a plain int32_t does not get this text
// conversion.
template <>
struct ConfigCodec<Dozered::Common::Enum::AdType> {
    using Parser = Dozered::Common::AdTypeTypeParser;
    using Serializer = Dozered::Common::AdTypeTypeSerializer;
};

}  // namespace QF::Core::ConfigSerializer
