/*
 * Fills in an exception's message and stack at construction. The stack is either captured on the
 * spot or given as text, and a flag set by the constructor tells StackTrace which one to return.
 */
#include "foundation/util/WrapperException.h"

#include "foundation/util/ExceptionText.h"

namespace QF::Utils::Exceptions {

WrapperException::WrapperException(std::string message)
    : _message(std::move(message)), _entryStack(QF::Utils::StackTrace::Capture()) {}

WrapperException::WrapperException(std::string message, std::exception_ptr innerException)
    : _message(std::move(message)),
      _innerException(std::move(innerException)),
      _entryStack(QF::Utils::StackTrace::Capture()) {}

// The inner exception's type name and full text go into the message, so what() alone shows the
// cause.
WrapperException::WrapperException(const std::exception_ptr& innerException)
    : _message(ExceptionText::ShortTypeName(innerException) +
               " (missing stacktrace, trace frames recorded):\n" + ExceptionText::FullText(innerException)),
      _innerException(innerException),
      _entryStack(QF::Utils::StackTrace::Capture()) {}

// Captures nothing; the default-built _entryStack is never read, because the flag is set.
WrapperException::WrapperException(std::string message, std::string stackTrace, GivenStackTrace)
    : _message(std::move(message)), _givenStackTrace(std::move(stackTrace)), _hasGivenStackTrace(true) {}

WrapperException WrapperException::Wrap(std::string message, std::string stackTrace) {
    return WrapperException(std::move(message), std::move(stackTrace), GivenStackTrace{});
}

std::string WrapperException::StackTrace() const {
    // Testing the flag and not the text lets an empty given stack stay empty.
    return _hasGivenStackTrace ? _givenStackTrace : _entryStack.ToString();
}

}  // namespace QF::Utils::Exceptions
