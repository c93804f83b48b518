#pragma once

#include <exception>

namespace engine {

// Thrown by WithTimeout when the time ran out before the task finished.
class TimeoutException : public std::exception {
public:
    const char* what() const noexcept override { return "The operation has timed out."; }
};

}  // namespace engine
