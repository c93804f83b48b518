/*
 * Defines the errors of writing and checking files as wrappers around a message and, for writes,
 * an inner exception. Catching the write error also catches the disk-full one, which derives from
 * it.
 */
#pragma once

#include <cstdint>
#include <string>

#include "foundation/util/WrapperException.h"

namespace QF::Utils::Exceptions {

// A checksum that differs from the one the caller kept.
class Crc32MismatchException : public WrapperException {
public:
    explicit Crc32MismatchException(std::string message) : WrapperException(std::move(message)) {}
};

class WriteFileException : public WrapperException {
public:
    WriteFileException(const std::string& message, const std::string& path, std::exception_ptr inner);
    const std::string& TargetPath() const { return _targetPath; }
    const std::string& TargetFileName() const { return _targetFileName; }

private:
    // Copies of the path and its last part, so the exception does not depend on the caller's
    // strings.
    std::string _targetPath;
    std::string _targetFileName;
};

class NotEnoughDiskSpaceException : public WriteFileException {
public:
    NotEnoughDiskSpaceException(const std::string& path, int64_t requiredSize, std::exception_ptr inner);
    int64_t RequiredSize() const { return _requiredSize; }

private:
    int64_t _requiredSize;
};

}  // namespace QF::Utils::Exceptions
