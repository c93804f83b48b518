/*
 * Evaluates a configured comparison against a current figure.
 */
#include "config/model/ConditionalValue.h"

namespace Dozered::Core::Config {

// The current figure is the left operand: Greater with a Value of 5 accepts 6 but not 5.
bool ConditionalValue::CheckValue(int32_t currentValue) const {
    using Dozered::Common::Enum::ConditionType;
    switch (Condition) {
        case ConditionType::Greater: return currentValue > Value;
        case ConditionType::GreaterEquals: return currentValue >= Value;
        case ConditionType::Equal: return currentValue == Value;
        case ConditionType::LessEquals: return currentValue <= Value;
        case ConditionType::Less: return currentValue < Value;
        default: return false;
    }
}

}  // namespace Dozered::Core::Config
