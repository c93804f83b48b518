#pragma once

#include <exception>
#include <stdexcept>
#include <string>

// The faults the staged-event engine reports. It never throws them: each is
// handed to the host's exception callback while the operation returns a
// neutral value.
namespace QF::CascadeEvent::Exceptions {

#define HM_CASCADE_EXCEPTION(Name, Base)                                 \
    class Name : public Base {                                           \
    public:                                                              \
        explicit Name(const std::string& message) : Base(message) {}     \
    }

HM_CASCADE_EXCEPTION(CascadeEventAlreadyActiveException, std::runtime_error);
HM_CASCADE_EXCEPTION(CascadeEventAlreadyCompletedException, std::runtime_error);
HM_CASCADE_EXCEPTION(CascadeEventAlreadyConcludedException, std::runtime_error);
HM_CASCADE_EXCEPTION(CascadeEventInfoNotFoundException, std::runtime_error);
HM_CASCADE_EXCEPTION(CascadeEventNotActiveException, std::runtime_error);
HM_CASCADE_EXCEPTION(CascadeEventNullConfigException, std::runtime_error);
// Argument and state faults of the callers.
HM_CASCADE_EXCEPTION(ArgumentNullException, std::invalid_argument);
HM_CASCADE_EXCEPTION(ArgumentOutOfRangeException, std::out_of_range);
HM_CASCADE_EXCEPTION(IndexOutOfRangeException, std::out_of_range);
HM_CASCADE_EXCEPTION(InvalidOperationException, std::logic_error);

#undef HM_CASCADE_EXCEPTION

// A saved document that could not be read; Inner is the reader's own fault.
class CascadeEventStateLoadException : public std::runtime_error {
public:
    CascadeEventStateLoadException(const std::string& message, std::exception_ptr inner)
        : std::runtime_error(message), Inner(std::move(inner)) {}
    std::exception_ptr Inner;
};

}  // namespace QF::CascadeEvent::Exceptions
