#pragma once

#include <exception>
#include <string>

#include "foundation/util/WrapperException.h"

namespace QF::Events {

// What a subscriber's callback threw, wrapped with the event it was called for.
class EventCallbackException : public QF::Utils::Exceptions::WrapperException {
public:
    // eventTypeName: the short name of the event type.
    EventCallbackException(const std::string& eventTypeName, std::exception_ptr callbackException)
        : WrapperException("Failed to call event callback for " + eventTypeName, std::move(callbackException)) {}
};

// A marker for subscriptions worth tracking; the event system attaches no behaviour to it.
struct TrackingSubscriptionAttribute {};

}  // namespace QF::Events
