/*
 * Turns a delivery outcome into readable text, giving the state by name, not number.
 */
#include "analytics/client/EventStatus.h"

namespace QF::Analytics {

std::string EventStatus::ToString() const {
    return "State: " + std::string(Utils::Enums::MemberName(State)) + ", ResponseCode: " + std::to_string(ResponseCode) +
           ", Error: '" + Error + "'";
}

}  // namespace QF::Analytics
