#pragma once

#include <cstdint>

#include "config/codecs/ConditionType.h"
#include "config/mapper/ConfigClass.h"

namespace Dozered::Core::Config {

// A comparison of a current figure with a configured one.
class ConditionalValue : public QF::Core::ConfigSerializer::IParseableConfig {
public:
    Dozered::Common::Enum::ConditionType Condition = Dozered::Common::Enum::ConditionType::Greater;
    int32_t Value = 0;

    // False for None or any other number.
    bool CheckValue(int32_t currentValue) const;

    static void Describe(QF::Core::ConfigSerializer::DescriptionOf<ConditionalValue> auto& d) {
        d.Value(&ConditionalValue::Condition, "condition");
        d.Value(&ConditionalValue::Value, "value");
    }
};

}  // namespace Dozered::Core::Config
