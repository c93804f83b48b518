#pragma once

#include <cstdint>
#include <exception>
#include <functional>
#include <string>

#include "foundation/files/FileExceptions.h"

namespace QF::Utils {

// Turns I/O errors of a write into WriteFileException, or NotEnoughDiskSpaceException
// for a full disk, and keeps every exception it made for the life of the process.
// Thread-safe.
class IOExceptionFilter {
public:
    using Condition = std::function<bool(const Exceptions::WriteFileException&)>;

    // The required size is the UTF-8 byte count of `contents`.
    static std::exception_ptr Handle(const std::string& path, const std::string& contents,
                                     std::exception_ptr exception);
    // Null stays null; an exception that is no I/O error is returned as it is.
    static std::exception_ptr Handle(const std::string& path, int64_t requiredSize, std::exception_ptr exception);
    static std::exception_ptr FilterFirst(const Condition& condition);
    static void Clear();

    // I/O errors: IOException, std::filesystem::filesystem_error, std::ios_base::failure.
    static bool IsIOException(const std::exception_ptr& exception);
    // "Disk full" in the message, or the platform's no-space or quota error.
    static bool IsDiskFull(const std::exception_ptr& exception);
};

}  // namespace QF::Utils
