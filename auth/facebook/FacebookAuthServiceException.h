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
};

}  // namespace QF::Auth::Facebook
