#pragma once

#include <exception>
#include <string>

#include "foundation/util/WrapperException.h"

namespace QF::Auth::Facebook {

// Only ever handed to the log, never thrown.
class FacebookAuthServiceException : public QF::Utils::WrapperException {
public:
    static constexpr const char* NoSessionLine = "   with no Facebook session kept on this device (no stack taken)";
    explicit FacebookAuthServiceException(std::string message) : WrapperException(std::move(message)) {}
    FacebookAuthServiceException(std::string message, std::exception_ptr inner)
        : WrapperException(std::move(message), std::move(inner)) {}
    // An expected failure (no Facebook session kept on this device, as on
    // every boot of a player who never signed in with Facebook): logged with a
    // line in place of its stack, so none is captured or symbolized.
    struct WithoutStack {};
    FacebookAuthServiceException(std::string message, WithoutStack)
        : WrapperException(std::move(message), NoSessionLine, GivenStackTrace{}) {}
};

}  // namespace QF::Auth::Facebook
