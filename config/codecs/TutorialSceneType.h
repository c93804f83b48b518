/*
 * Names the scenes a tutorial may run in and makes them usable as config values.
 * TutorialSceneTypeFactory supplies the names and the fallback to both codec classes, and
 * ConfigCodec selects those classes by the enum type. Because the fallback is 0, unreadable text
 * gives the same value as the written name "All".
 */
#pragma once

#include <cstdint>
#include <string>

#include "config/codecs/GameEnumFactory.h"

namespace Dozered::Core::Common {

// The scenes a tutorial may run in.
enum class TutorialSceneType : int32_t { All = 0, Kitchen = 1, Room = 2 };

// All is a value of its own and not Kitchen and Room combined, which would be 1 | 2 = 3. An
// equality test against Kitchen therefore does not match All, and code that checks the scene has
// to consider both.
constexpr auto DescribeEnum(TutorialSceneType) {
    return QF::Utils::Enums::EnumDescription<TutorialSceneType, 3>{"TutorialSceneType",
                                                                   {{{TutorialSceneType::All, "All"},
                                                                     {TutorialSceneType::Kitchen, "Kitchen"},
                                                                     {TutorialSceneType::Room, "Room"}}}};
}

}  // namespace Dozered::Core::Common

namespace Dozered::Core::Common {

// Text names of TutorialSceneType; a failed parse gives All.
class TutorialSceneTypeFactory
    : public Dozered::Common::GameEnumFactory<Dozered::Core::Common::TutorialSceneType, TutorialSceneTypeFactory,
                                              static_cast<Dozered::Core::Common::TutorialSceneType>(0)> {};

class TutorialSceneTypeFactoryExtensions {
public:
    static std::string ConvertToString(Dozered::Core::Common::TutorialSceneType value) {
        return TutorialSceneTypeFactory::ConvertToString(value);
    }
};

}  // namespace Dozered::Core::Common

namespace Dozered::Common {

class TutorialSceneTypeTypeParser final
    : public Dozered::Common::FactoryEnumTypeParser<Dozered::Core::Common::TutorialSceneType,
                                                    Dozered::Core::Common::TutorialSceneTypeFactory> {};
class TutorialSceneTypeTypeSerializer final
    : public Dozered::Common::FactoryEnumTypeSerializer<Dozered::Core::Common::TutorialSceneType,
                                                        Dozered::Core::Common::TutorialSceneTypeFactory> {};

}  // namespace Dozered::Common

namespace QF::Core::ConfigSerializer {

// Has to be visible wherever ConfigCodec is used with TutorialSceneType, so include this header
// there.
template <>
struct ConfigCodec<Dozered::Core::Common::TutorialSceneType> {
    using Parser = Dozered::Common::TutorialSceneTypeTypeParser;
    using Serializer = Dozered::Common::TutorialSceneTypeTypeSerializer;
};

}  // namespace QF::Core::ConfigSerializer
