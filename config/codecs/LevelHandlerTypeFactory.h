/*
 * Adds a text factory and a configuration codec to LevelHandlerType, whose members and names come
 * from the included values header.
 */
#pragma once

#include <string>

#include "config/codecs/GameEnumFactory.h"
#include "values/LevelHandlerType.h"

namespace Dozered::Common {

// Text names of LevelHandlerType; a failed parse gives Normal.
class LevelHandlerTypeFactory
    : public GameEnumFactory<LevelHandlerType, LevelHandlerTypeFactory, LevelHandlerType::Normal> {};

class LevelHandlerTypeFactoryExtensions {
public:
    static std::string ConvertToString(LevelHandlerType value) {
        return LevelHandlerTypeFactory::ConvertToString(value);
    }
};

// Unreadable text gives Normal, but empty text gives the value 0 without asking the factory. The
// two results agree only if Normal is 0 in LevelHandlerType.
class LevelHandlerTypeTypeParser final : public FactoryEnumTypeParser<LevelHandlerType, LevelHandlerTypeFactory> {};
// LowerCase keeps its default of false, so the factory's spelling is written unchanged.
class LevelHandlerTypeTypeSerializer final
    : public FactoryEnumTypeSerializer<LevelHandlerType, LevelHandlerTypeFactory> {};

}  // namespace Dozered::Common

namespace QF::Core::ConfigSerializer {

template <>
struct ConfigCodec<Dozered::Common::LevelHandlerType> {
    using Parser = Dozered::Common::LevelHandlerTypeTypeParser;
    using Serializer = Dozered::Common::LevelHandlerTypeTypeSerializer;
};

}  // namespace QF::Core::ConfigSerializer
