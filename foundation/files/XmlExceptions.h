/*
 * Exceptions for malformed XML, a failed restore from a backup and a file whose text differs from
 * what was expected; each only builds its message and hands it, with the cause if there is one, to
 * WrapperException.
 */
#pragma once

#include <string>

#include "foundation/util/WrapperException.h"

namespace QF::Utils::Xml::Exceptions {

using QF::Utils::Exceptions::WrapperException;

class MalformedXmlException : public WrapperException {
public:
    explicit MalformedXmlException(std::string message) : WrapperException(std::move(message)) {}
    // The message is fixed, so the details are found in the inner exception.
    explicit MalformedXmlException(std::exception_ptr inner) : WrapperException("Malformed XML found", std::move(inner)) {}
};

class BackupRestoreException : public WrapperException {
public:
    // Reads, for example, "Failed to restore to 'a.xml' from 'a.xml.bac'."
    BackupRestoreException(const std::string& targetPath, const std::string& backupPath, std::exception_ptr inner)
        : WrapperException("Failed to restore to '" + targetPath + "' from '" + backupPath + "'.", std::move(inner)) {}
};

// Raised only by the read-back check, which is switched off.
class FileContentMismatchException : public WrapperException {
public:
    FileContentMismatchException(const std::string& path, const std::string& message)
        : WrapperException("File content mismatch for '" + path + "': " + message) {}
};

}  // namespace QF::Utils::Xml::Exceptions
