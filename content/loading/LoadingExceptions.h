#pragma once

#include <stdexcept>
#include <string>

#include "foundation/util/WrapperException.h"

namespace Dozered::Manager {

class LongLoadingException : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// A missing (null) argument; the loading error handling logs it by message only.
class ArgumentNullException : public std::invalid_argument {
public:
    using std::invalid_argument::invalid_argument;
};

}  // namespace Dozered::Manager

namespace Dozered::Utils::Loading {

class LoadException : public QF::Utils::Exceptions::WrapperException {
public:
    explicit LoadException(const std::string& reason)
        : WrapperException("Loading scene assets failed: '" + reason + "'.") {}
};

}  // namespace Dozered::Utils::Loading
