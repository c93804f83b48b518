/*
 * Connects what a level asks the player to collect with its text in configuration. A text such as
 * "like" passes from the parser to the factory, is found in the DescribeEnum table and becomes 1;
 * the serializer turns 1 back into "like". ConfigCodec selects these two classes for LevelTarget.
 */
#pragma once

#include <cstdint>
#include <string>

#include "config/codecs/GameEnumFactory.h"

namespace Dozered::Common {

// What the player collects to win a level.
enum class LevelTarget : int32_t { Unknown = -1, money = 0, like = 1, dish = 2 };

// The three real targets are spelled in small letters in the code as well, and these strings are
// what files contain. Changing one makes existing files that use it fall back to money.
constexpr auto DescribeEnum(LevelTarget) {
    return QF::Utils::Enums::EnumDescription<LevelTarget, 4>{"LevelTarget",
                                                             {{{LevelTarget::Unknown, "Unknown"},
                                                               {LevelTarget::money, "money"},
                                                               {LevelTarget::like, "like"},
                                                               {LevelTarget::dish, "dish"}}}};
}

}  // namespace Dozered::Common

namespace Dozered::Common {

// Text names of LevelTarget; a failed parse gives money.
class LevelTargetFactory : public Dozered::Common::GameEnumFactory<Dozered::Common::LevelTarget, LevelTargetFactory,
                                                                   static_cast<Dozered::Common::LevelTarget>(0)> {};

class LevelTargetFactoryExtensions {
public:
    static std::string ConvertToString(Dozered::Common::LevelTarget value) {
        return LevelTargetFactory::ConvertToString(value);
    }
};

}  // namespace Dozered::Common

namespace Dozered::Common {

// Both empty and unreadable text give money, so a missing target cannot be told from an explicit
// "money" afterwards.
class LevelTargetTypeParser final
    : public Dozered::Common::FactoryEnumTypeParser<Dozered::Common::LevelTarget, Dozered::Common::LevelTargetFactory> {
};
// No lower-case flag is needed for the targets, whose names already are; Unknown keeps its
// capital.
class LevelTargetTypeSerializer final
    : public Dozered::Common::FactoryEnumTypeSerializer<Dozered::Common::LevelTarget,
                                                        Dozered::Common::LevelTargetFactory> {};

}  // namespace Dozered::Common

namespace QF::Core::ConfigSerializer {

template <>
struct ConfigCodec<Dozered::Common::LevelTarget> {
    using Parser = Dozered::Common::LevelTargetTypeParser;
    using Serializer = Dozered::Common::LevelTargetTypeSerializer;
};

}  // namespace QF::Core::ConfigSerializer
