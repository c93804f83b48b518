/*
 * Lists the reasons for a failed purchase and pairs each with its name through DescribeEnum.
 */
#pragma once

#include <cstdint>

#include "foundation/util/EnumDescription.h"

namespace Dozered::Core::Controller {

// Why a purchase failed.
enum class PurchaseFailReason : int32_t {
    // This is the zero value, so a PurchaseFailReason that was only zero-initialized looks like a
    // real failure and not like Unknown or success.
    PurchasingUnavailable = 0,
    ExistingPurchasePending = 1,
    ProductUnavailable = 2,
    SignatureInvalid = 3,
    UserCancelled = 4,
    PaymentDeclined = 5,
    DuplicateTransaction = 6,
    PurchaseDeferred = 7,
    YooMoneyPurchaseCancelledByFocus = 8,
    YooMoneyPurchaseRequestStatusFailedByFocus = 9,
    // Unknown comes last here, while PurchaseType has it at -1 and PopupTrigger at 0. A reason
    // added after it takes 11; giving it 10 would make it equal to Unknown.
    Unknown = 10
};

constexpr auto DescribeEnum(PurchaseFailReason) {
    // Eleven rows for the numbers 0 to 10.
    return QF::Utils::Enums::EnumDescription<PurchaseFailReason, 11>{
        "PurchaseFailReason",
        {{{PurchaseFailReason::PurchasingUnavailable, "PurchasingUnavailable"},
          {PurchaseFailReason::ExistingPurchasePending, "ExistingPurchasePending"},
          {PurchaseFailReason::ProductUnavailable, "ProductUnavailable"},
          {PurchaseFailReason::SignatureInvalid, "SignatureInvalid"},
          {PurchaseFailReason::UserCancelled, "UserCancelled"},
          {PurchaseFailReason::PaymentDeclined, "PaymentDeclined"},
          {PurchaseFailReason::DuplicateTransaction, "DuplicateTransaction"},
          {PurchaseFailReason::PurchaseDeferred, "PurchaseDeferred"},
          {PurchaseFailReason::YooMoneyPurchaseCancelledByFocus, "YooMoneyPurchaseCancelledByFocus"},
          {PurchaseFailReason::YooMoneyPurchaseRequestStatusFailedByFocus,
           "YooMoneyPurchaseRequestStatusFailedByFocus"},
          {PurchaseFailReason::Unknown, "Unknown"}}}};
}

}  // namespace Dozered::Core::Controller
