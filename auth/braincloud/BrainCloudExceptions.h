#pragma once

#include <exception>
#include <string>

#include "foundation/util/WrapperException.h"

namespace QF::Auth::BrainCloud {

// The client's exceptions are only ever handed to the log, never thrown.
class BrainCloudRequestException : public QF::Utils::WrapperException {
public:
    static constexpr const char* NoStoredIdsLine = "   with no back-end ids stored on this device (no stack taken)";
    explicit BrainCloudRequestException(std::string message) : WrapperException(std::move(message)) {}
    BrainCloudRequestException(std::string message, std::exception_ptr inner)
        : WrapperException(std::move(message), std::move(inner)) {}
    // An expected failure (no stored back-end ids to reconnect with, as on a
    // device the game has not signed in from yet): logged with a line in place
    // of its stack, so none is captured or symbolized.
    struct WithoutStack {};
    BrainCloudRequestException(std::string message, WithoutStack)
        : WrapperException(std::move(message), NoStoredIdsLine, GivenStackTrace{}) {}
};

class BrainCloudWrapperInitException : public QF::Utils::WrapperException {
public:
    explicit BrainCloudWrapperInitException(std::string message) : WrapperException(std::move(message)) {}
};

}  // namespace QF::Auth::BrainCloud
