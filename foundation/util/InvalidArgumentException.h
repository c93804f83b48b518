/*
 * An exception for an unusable argument, its message made from a name, a reason and an optional
 * context; two static makers supply the common reasons.
 */
#pragma once

#include <string>

#include "foundation/util/WrapperException.h"

namespace QF::Utils::Exceptions {

// "Argument 'x' is null." / "Argument 'x' is empty for 'context'."
class InvalidArgumentException : public WrapperException {
public:
    InvalidArgumentException(const std::string& argumentName, const std::string& reason, const std::string& context = "");

    // Returns the exception without throwing it; the caller writes the throw.
    static InvalidArgumentException Null(const std::string& argumentName, const std::string& context = "") {
        return InvalidArgumentException(argumentName, "null", context);
    }
    static InvalidArgumentException Empty(const std::string& argumentName, const std::string& context = "") {
        return InvalidArgumentException(argumentName, "empty", context);
    }
};

}  // namespace QF::Utils::Exceptions
