#pragma once

#include <exception>

namespace QF::Utils {

// Base of the load and save results of the file, XML, JSON and encoding
// utilities: success and the exception, fixed at construction.
class CustomResult {
public:
    CustomResult(bool success, std::exception_ptr exception) : _success(success), _exception(std::move(exception)) {}
    virtual ~CustomResult() = default;

    bool Success() const { return _success; }
    const std::exception_ptr& Exception() const { return _exception; }

private:
    bool _success;
    std::exception_ptr _exception;
};

}  // namespace QF::Utils
