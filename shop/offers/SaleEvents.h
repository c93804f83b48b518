#pragma once

#include <string>

// What the offers engine announces; the meta HUD's sale icons follow them.
namespace Dozered::Events {

struct SaleStarted {
    std::string SaleName;
    std::string GroupId;  // as configured
};

struct SaleShown {
    std::string SaleName;
};

struct SaleEnded {
    std::string SaleName;
    std::string GroupId;  // "N/A" when the definition is gone
    std::string Reason;   // "ended" when the sale ran out of time, else "removed"
};

}  // namespace Dozered::Events
