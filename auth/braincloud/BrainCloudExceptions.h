#pragma once

#include <exception>
#include <stdexcept>
#include <string>

namespace QF::Auth::BrainCloud {

// The client's exceptions are only ever handed to the log, never thrown.
class BrainCloudRequestException : public std::runtime_error {
public:
    explicit BrainCloudRequestException(const std::string& message) : std::runtime_error(message) {}
    BrainCloudRequestException(const std::string& message, std::exception_ptr inner)
        : std::runtime_error(message), _inner(std::move(inner)) {}

    const std::exception_ptr& InnerException() const { return _inner; }

private:
    std::exception_ptr _inner;
};

class BrainCloudWrapperInitException : public std::runtime_error {
public:
    explicit BrainCloudWrapperInitException(const std::string& message) : std::runtime_error(message) {}
};

}  // namespace QF::Auth::BrainCloud
