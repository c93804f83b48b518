/*
 * Words the messages of file failures and keeps the facts behind them, such as the error number,
 * path and required size, for callers that need more than text. The disk-full error builds on the
 * general write error, which takes the file name from the path.
 */
#include "foundation/files/FileExceptions.h"

#include <filesystem>
#include <system_error>

#include "foundation/files/FileUtils.h"
#include "foundation/files/IOException.h"

namespace QF::Utils {

// The system's text for the errno goes into the message, and the number travels along.
IOException IOException::FromErrno(const std::string& what, const std::string& path, int errorCode) {
    return IOException(what + " '" + path + "' failed: " + std::generic_category().message(errorCode), errorCode);
}

}  // namespace QF::Utils

namespace QF::Utils::Exceptions {

WriteFileException::WriteFileException(const std::string& message, const std::string& path, std::exception_ptr inner)
    : WrapperException("Write file at '" + path + "' failed: " + message, std::move(inner)),
      _targetPath(path),
      _targetFileName(std::filesystem::path(path).filename().string()) {}

NotEnoughDiskSpaceException::NotEnoughDiskSpaceException(const std::string& path, int64_t requiredSize,
                                                         std::exception_ptr inner)
    : WriteFileException("Not enough space to save file (" + FileUtils::FormatSize(requiredSize, 2) +
                             " is required). Disk full.",
                         path, std::move(inner)),
      _requiredSize(requiredSize) {}

}  // namespace QF::Utils::Exceptions
