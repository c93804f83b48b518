#pragma once

#include <memory>
#include <vector>

#include "config/mapper/SimpleTypeParser.h"

namespace Dozered {

// The generic enum codecs that the application hands to the configuration
// type cache. Dedicated codecs registered before them win for their types.
class EnumParsers {
public:
    // 54 parsers, a new list on every call.
    static std::vector<std::shared_ptr<QF::Core::ConfigSerializer::SimpleTypeParser>> GetParsers();
    // 52 serializers in the parsers' order, except that AccuracyGamePosition
    // follows BoosterType and the two rate-dialogue enums have none.
    static std::vector<std::shared_ptr<QF::Core::ConfigSerializer::SimpleTypeSerializer>> GetSerializers();
};

}  // namespace Dozered
