#pragma once

#include <exception>
#include <string>

namespace QF::Utils {

// Texts of an exception as the logs print them.
class ExceptionText {
public:
    // "QF::Utils::Exceptions::WrapperException"; "unknown" for a value that is
    // no std::exception, "" for none.
    static std::string TypeName(const std::exception_ptr& exception);
    // The type name without its namespaces.
    static std::string ShortTypeName(const std::exception_ptr& exception);
    static std::string Message(const std::exception_ptr& exception);
    // The stack trace the exception carries; empty for exceptions that carry none.
    static std::string StackTrace(const std::exception_ptr& exception);
    // Type, message, the inner exceptions and the stack trace:
    // "Type: message ---> Inner: message\n   --- End of inner exception stack trace ---\n   at ..."
    static std::string FullText(const std::exception_ptr& exception);
};

}  // namespace QF::Utils
