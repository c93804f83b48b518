#pragma once

#include <stdexcept>
#include <string>

namespace QF::Utils {

// A failed file-system operation, with the platform's error number (errno; 0 when none).
// The file utilities raise it; IOExceptionFilter classifies it.
class IOException : public std::runtime_error {
public:
    explicit IOException(const std::string& message, int errorCode = 0)
        : std::runtime_error(message), _errorCode(errorCode) {}
    int ErrorCode() const { return _errorCode; }

    // "<what> '<path>' failed: <the platform's text for errorCode>"
    static IOException FromErrno(const std::string& what, const std::string& path, int errorCode);

private:
    int _errorCode;
};

}  // namespace QF::Utils
