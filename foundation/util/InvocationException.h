#pragma once

#include <exception>
#include <string>

#include "foundation/util/WrapperException.h"

namespace QF::Utils::Exceptions {

// "Failed to call 'name'", around what the call raised.
class InvocationException : public WrapperException {
public:
    InvocationException(const std::string& methodName, std::exception_ptr innerException)
        : WrapperException("Failed to call '" + methodName + "'", std::move(innerException)) {}
};

}  // namespace QF::Utils::Exceptions
