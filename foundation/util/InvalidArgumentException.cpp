/*
 * Composes the message for a bad argument and gives it to the base class, with no inner exception.
 */
#include "foundation/util/InvalidArgumentException.h"

namespace QF::Utils::Exceptions {
namespace {

std::string MessageFor(const std::string& argumentName, const std::string& reason, const std::string& context) {
    std::string message = "Argument '" + argumentName + "' is " + reason;
    // "path", "null" and "Load" give "Argument 'path' is null for 'Load'."
    if (!context.empty()) message += " for '" + context + "'";
    return message + ".";
}

}  // namespace

InvalidArgumentException::InvalidArgumentException(const std::string& argumentName, const std::string& reason,
                                                   const std::string& context)
    : WrapperException(MessageFor(argumentName, reason, context)) {}

}  // namespace QF::Utils::Exceptions
