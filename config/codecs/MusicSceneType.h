/*
 * Gives the scenes with their own music a number, a name and a configuration codec. The enum and
 * its factory belong to Dozered::Core::Common, while the codec classes are in Dozered::Common with
 * the templates they derive from. ConfigCodec joins the two sides by full name.
 */
#pragma once

#include <cstdint>
#include <string>

#include "config/codecs/GameEnumFactory.h"

namespace Dozered::Core::Common {

// The scenes that have their own music.
enum class MusicSceneType : int32_t { NotSupported = 0, Start = 1, Room = 2, Kitchen = 3, ArcheologyEvent = 4 };

// NotSupported takes 0, so an uninitialized setting, an empty text and an unknown scene name all
// lead to the same member.
constexpr auto DescribeEnum(MusicSceneType) {
    return QF::Utils::Enums::EnumDescription<MusicSceneType, 5>{
        "MusicSceneType",
        {{{MusicSceneType::NotSupported, "NotSupported"},
          {MusicSceneType::Start, "Start"},
          {MusicSceneType::Room, "Room"},
          {MusicSceneType::Kitchen, "Kitchen"},
          {MusicSceneType::ArcheologyEvent, "ArcheologyEvent"}}}};
}

}  // namespace Dozered::Core::Common

namespace Dozered::Core::Common {

// Text names of MusicSceneType; a failed parse gives NotSupported.
class MusicSceneTypeFactory
    : public Dozered::Common::GameEnumFactory<Dozered::Core::Common::MusicSceneType, MusicSceneTypeFactory,
                                              static_cast<Dozered::Core::Common::MusicSceneType>(0)> {};

// Names are written out from Dozered because, inside this namespace, a bare Common would mean
// Dozered::Core::Common and not the namespace that holds GameEnumFactory.
class MusicSceneTypeFactoryExtensions {
public:
    static std::string ConvertToString(Dozered::Core::Common::MusicSceneType value) {
        return MusicSceneTypeFactory::ConvertToString(value);
    }
};

}  // namespace Dozered::Core::Common

namespace Dozered::Common {

// A scene added to the enum but not to the DescribeEnum table has no name to match, so its name in
// a file would read as NotSupported.
class MusicSceneTypeTypeParser final
    : public Dozered::Common::FactoryEnumTypeParser<Dozered::Core::Common::MusicSceneType,
                                                    Dozered::Core::Common::MusicSceneTypeFactory> {};
class MusicSceneTypeTypeSerializer final
    : public Dozered::Common::FactoryEnumTypeSerializer<Dozered::Core::Common::MusicSceneType,
                                                        Dozered::Core::Common::MusicSceneTypeFactory> {};

}  // namespace Dozered::Common

namespace QF::Core::ConfigSerializer {

// The mapper finds both classes through this specialization, so it must be declared before the
// first use of the codec for MusicSceneType.
template <>
struct ConfigCodec<Dozered::Core::Common::MusicSceneType> {
    using Parser = Dozered::Common::MusicSceneTypeTypeParser;
    using Serializer = Dozered::Common::MusicSceneTypeTypeSerializer;
};

}  // namespace QF::Core::ConfigSerializer
