#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "foundation/util/EnumDescription.h"

namespace QF::YooMoneyPurchaseWrapper {

// The state of one payment at the payment service.
enum class OrderStatus : int32_t { Pending = 0, WaitingForCapture = 1, Succeeded = 2, Canceled = 3 };

constexpr auto DescribeEnum(OrderStatus) {
    return QF::Utils::Enums::EnumDescription<OrderStatus, 4>{"OrderStatus",
                                                             {{{OrderStatus::Pending, "Pending"},
                                                               {OrderStatus::WaitingForCapture, "WaitingForCapture"},
                                                               {OrderStatus::Succeeded, "Succeeded"},
                                                               {OrderStatus::Canceled, "Canceled"}}}};
}

// The service's status text ("waiting_for_capture"): underscores removed, any letter case; none for another text.
std::optional<OrderStatus> ParseOrderStatus(std::string_view text);
// Final: nothing changes the payment any more.
inline bool IsFinal(OrderStatus status) { return status == OrderStatus::Succeeded || status == OrderStatus::Canceled; }

}  // namespace QF::YooMoneyPurchaseWrapper
