#pragma once

#include <exception>
#include <string>

#include "foundation/util/WrapperException.h"

namespace QF::Auth::BrainCloud {

// The client's exceptions are only ever handed to the log, never thrown.
class BrainCloudRequestException : public QF::Utils::WrapperException {
public:
    explicit BrainCloudRequestException(std::string message) : WrapperException(std::move(message)) {}
    BrainCloudRequestException(std::string message, std::exception_ptr inner)
        : WrapperException(std::move(message), std::move(inner)) {}
    // An expected failure (a new device has nothing to reconnect with): logged
    // with a line in place of its stack, so none is captured or symbolized.
    struct WithoutStack {};
    BrainCloudRequestException(std::string message, WithoutStack)
        : WrapperException(std::move(message), "   at the first boot of a new device (no stack taken)", GivenStackTrace{}) {}
};

class BrainCloudWrapperInitException : public QF::Utils::WrapperException {
public:
    explicit BrainCloudWrapperInitException(std::string message) : WrapperException(std::move(message)) {}
};

}  // namespace QF::Auth::BrainCloud
