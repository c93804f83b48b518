#pragma once

#include <cstdint>
#include <string>

#include "config/codecs/GameEnumFactory.h"

namespace Dozered::Core::Common {

// The configuration packs. The archives on the CDN and the built-in folders are named by these texts; ascending values
// are the order in which the packs are set up.
enum class ConfigPack : int32_t {
    Main = 0,
    Balance = 1,
    Locales = 2,
    Version = 5,
    Tutorials = 6,
    PartialRollout = 8,
    Events = 9
};

constexpr auto DescribeEnum(ConfigPack) {
    return QF::Utils::Enums::EnumDescription<ConfigPack, 7>{"ConfigPack",
                                                            {{{ConfigPack::Main, "Main"},
                                                              {ConfigPack::Balance, "Balance"},
                                                              {ConfigPack::Locales, "Locales"},
                                                              {ConfigPack::Version, "Version"},
                                                              {ConfigPack::Tutorials, "Tutorials"},
                                                              {ConfigPack::PartialRollout, "PartialRollout"},
                                                              {ConfigPack::Events, "Events"}}}};
}

}  // namespace Dozered::Core::Common

namespace Dozered::Core::Common {

// Text names of ConfigPack; a failed parse gives Main.
class ConfigPackFactory : public Dozered::Common::GameEnumFactory<Dozered::Core::Common::ConfigPack, ConfigPackFactory,
                                                                  static_cast<Dozered::Core::Common::ConfigPack>(0)> {};

class ConfigPackFactoryExtensions {
public:
    static std::string ConvertToString(Dozered::Core::Common::ConfigPack value) {
        return ConfigPackFactory::ConvertToString(value);
    }
};

}  // namespace Dozered::Core::Common
