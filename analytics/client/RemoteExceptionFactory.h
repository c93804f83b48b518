#pragma once

#include <cstdint>
#include <exception>
#include <string>

namespace QF::Analytics {

// The exception kind that reports a record given up after its retries.
class RemoteExceptionFactory {
public:
    static std::exception_ptr CreateServerExceptionFromError(int64_t statusCode, const std::string& error,
                                                             const std::string& message);
    static std::exception_ptr CreateConnectionExceptionFromError(const std::string& error, const std::string& message);

private:
    // nullptr when the text names none of the known connection problems.
    static std::exception_ptr FromErrorText(const std::string& error, const std::string& message);
};

}  // namespace QF::Analytics
