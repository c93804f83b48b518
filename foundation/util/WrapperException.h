#pragma once

#include <exception>
#include <string>

#include "foundation/util/StackTrace.h"

namespace QF::Utils::Exceptions {

// Base of the framework's and the game's exceptions. Most are built only to
// be logged, never thrown, so each remembers the call stack of its creation.
class WrapperException : public std::exception {
public:
    explicit WrapperException(std::string message);
    WrapperException(std::string message, std::exception_ptr innerException);
    // Wraps an exception that carries no stack of its own, recording where
    // the wrapping happened.
    explicit WrapperException(const std::exception_ptr& innerException);

    static WrapperException Wrap(const std::exception_ptr& exception) { return WrapperException(exception); }
    static WrapperException Wrap(std::string message, std::string stackTrace);

    const char* what() const noexcept override { return _message.c_str(); }
    const std::string& Message() const { return _message; }
    const std::exception_ptr& InnerException() const { return _innerException; }
    // The stack at creation (C++ keeps no stack of the throw), or the text
    // given by the creator.
    virtual std::string StackTrace() const;

protected:
    struct GivenStackTrace {};
    WrapperException(std::string message, std::string stackTrace, GivenStackTrace);

private:
    std::string _message;
    std::exception_ptr _innerException;
    QF::Utils::StackTrace _entryStack;
    std::string _givenStackTrace;
    bool _hasGivenStackTrace = false;
};

}  // namespace QF::Utils::Exceptions

namespace QF::Utils {
using Exceptions::WrapperException;
}
