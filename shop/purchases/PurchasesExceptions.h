/*
 * Gives the purchases controller six exception types of one shared shape, so that a log can tell
 * failures apart by type while what() returns the message handed to the constructor.
 */
#pragma once

#include <stdexcept>
#include <string>

namespace Dozered::Core::Controller {

// The purchases controller's failures, made only to be logged.
#define HM_PURCHASE_EXCEPTION(Name)                                               \
    class Name : public std::runtime_error {                                      \
    public:                                                                       \
        explicit Name(const std::string& message) : std::runtime_error(message) {} \
    };
// The macro body already ends in a semicolon, so none follows here; a further type belongs above
// the #undef.
HM_PURCHASE_EXCEPTION(PurchaseStartFailedInternallyException)
HM_PURCHASE_EXCEPTION(PurchaseStartFailedExternallyException)
HM_PURCHASE_EXCEPTION(PurchaseProcessFailedException)
HM_PURCHASE_EXCEPTION(PendingPurchaseInfoNotFoundException)
HM_PURCHASE_EXCEPTION(PendingPurchaseRemoveInfoException)
HM_PURCHASE_EXCEPTION(PurchaseInfoNotFoundException)
#undef HM_PURCHASE_EXCEPTION

}  // namespace Dozered::Core::Controller
