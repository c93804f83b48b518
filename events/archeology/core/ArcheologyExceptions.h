#pragma once

#include <exception>
#include <stdexcept>
#include <string>

// The faults the archeology core reports. It never throws them: each is handed
// to the host's exception callback while the operation returns a neutral value.
namespace QF::Archeology::Core::Exceptions {

#define HM_ARCHEOLOGY_EXCEPTION(Name, Base)                          \
    class Name : public Base {                                       \
    public:                                                          \
        explicit Name(const std::string& message) : Base(message) {} \
    }

HM_ARCHEOLOGY_EXCEPTION(ArcheologyEventNotActiveException, std::runtime_error);
HM_ARCHEOLOGY_EXCEPTION(ArcheologyEventAlreadyConcludedException, std::runtime_error);
HM_ARCHEOLOGY_EXCEPTION(ArcheologyEventAlreadyActiveException, std::runtime_error);
HM_ARCHEOLOGY_EXCEPTION(ArcheologyEventAlreadyCompletedException, std::runtime_error);
HM_ARCHEOLOGY_EXCEPTION(ArcheologyEventCellAlreadyOpenedException, std::runtime_error);
HM_ARCHEOLOGY_EXCEPTION(ArcheologyEventInfoNotFoundException, std::runtime_error);
HM_ARCHEOLOGY_EXCEPTION(ArcheologyEventItemNotFoundException, std::runtime_error);
HM_ARCHEOLOGY_EXCEPTION(ArcheologyEventNotEnoughPickaxesException, std::runtime_error);
HM_ARCHEOLOGY_EXCEPTION(ArcheologyEventNullConfigException, std::runtime_error);
// Kept for a missing stage resource; the core itself never raises it.
HM_ARCHEOLOGY_EXCEPTION(ArcheologyEventResourceNotFoundException, std::runtime_error);
// Argument and state faults of the callers; the argument ones name the argument.
#define HM_ARCHEOLOGY_ARGUMENT_EXCEPTION(Name, Base)                                                      \
    class Name : public Base {                                                                            \
    public:                                                                                               \
        Name(const std::string& argument, const std::string& message) : Base(message), Argument(argument) {} \
        std::string Argument;                                                                             \
    }

HM_ARCHEOLOGY_ARGUMENT_EXCEPTION(ArgumentNullException, std::invalid_argument);
HM_ARCHEOLOGY_ARGUMENT_EXCEPTION(ArgumentOutOfRangeException, std::out_of_range);
#undef HM_ARCHEOLOGY_ARGUMENT_EXCEPTION
HM_ARCHEOLOGY_EXCEPTION(IndexOutOfRangeException, std::out_of_range);
HM_ARCHEOLOGY_EXCEPTION(InvalidOperationException, std::logic_error);

#undef HM_ARCHEOLOGY_EXCEPTION

// A saved text that could not be read; Inner is the reader's own fault.
class ArcheologyEventStateLoadException : public std::runtime_error {
public:
    ArcheologyEventStateLoadException(const std::string& message, std::exception_ptr inner)
        : std::runtime_error(message), Inner(std::move(inner)) {}
    std::exception_ptr Inner;
};

}  // namespace QF::Archeology::Core::Exceptions
