#pragma once

#include "config/mapper/BaseParser.h"
#include "config/mapper/ObjectState.h"

namespace QF::Core::ConfigSerializer {

// Fills configuration records from object-state trees. No format version is
// checked: a tree holds whatever members its maker wrote.
class ObjectStateParser : public BaseParser {
public:
    using BaseParser::BaseParser;

    // False, with the error logged, for a class without descriptor.
    bool ParseConfig(IParseableConfig& config, const Data::ObjectState* state, int sequencePosition) const;

private:
    void ReadCollection(IParseableConfig& config, const ParseablePropertyInfo& property,
                        const Data::ObjectState& node) const;
};

}  // namespace QF::Core::ConfigSerializer
