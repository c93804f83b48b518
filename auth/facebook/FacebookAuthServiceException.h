#pragma once

#include <exception>
#include <string>

#include "foundation/util/WrapperException.h"

namespace QF::Auth::Facebook {

// Only ever handed to the log, never thrown.
class FacebookAuthServiceException : public QF::Utils::WrapperException {
public:
    explicit FacebookAuthServiceException(std::string message) : WrapperException(std::move(message)) {}
    FacebookAuthServiceException(std::string message, std::exception_ptr inner)
        : WrapperException(std::move(message), std::move(inner)) {}
    // An expected failure (a new device has no session to restore): logged
    // with a line in place of its stack, so none is captured or symbolized.
    struct WithoutStack {};
    FacebookAuthServiceException(std::string message, WithoutStack)
        : WrapperException(std::move(message), "   at the first boot of a new device (no stack taken)", GivenStackTrace{}) {}
};

}  // namespace QF::Auth::Facebook
