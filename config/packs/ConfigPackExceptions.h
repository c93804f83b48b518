/*
 * Wraps a lower-level error in an exception whose message names the pack or configuration that
 * failed, so that one log entry shows both the place and the cause.
 */
#pragma once

#include <exception>
#include <string>

#include "foundation/util/WrapperException.h"

namespace QF::Configs::Exceptions {

// The failures of the configuration packs; built to be logged.
class ConfigPackDownloadException : public QF::Utils::WrapperException {
public:
    // ConfigsLoader passes the pack's string form as the link, with the download's error as the
    // inner one.
    explicit ConfigPackDownloadException(const std::string& link, std::exception_ptr inner = nullptr)
        : WrapperException("Failed to download config pack: '" + link + "'", std::move(inner)) {}
};

class ConfigPackProcessException : public QF::Utils::WrapperException {
public:
    explicit ConfigPackProcessException(const std::string& link, std::exception_ptr inner = nullptr)
        : WrapperException("Failed to process config pack: '" + link + "'", std::move(inner)) {}
};

class ConfigParseException : public QF::Utils::WrapperException {
public:
    // ConfigsLoader builds this inside a catch block, with the exception being handled as the
    // inner one.
    explicit ConfigParseException(const std::string& name, std::exception_ptr inner = nullptr)
        : WrapperException("Failed to parse config: '" + name + "'", std::move(inner)) {}
};

class ConfigValidateException : public QF::Utils::WrapperException {
public:
    explicit ConfigValidateException(const std::string& name, std::exception_ptr inner = nullptr)
        : WrapperException("Failed to validate config: '" + name + "'", std::move(inner)) {}
};

class InvalidXmlDocumentException : public QF::Utils::WrapperException {
public:
    // Carries neither a name nor an inner error, so the document must be identified by whoever
    // reports it.
    InvalidXmlDocumentException() : WrapperException("Xml document is invalid!") {}
};

}  // namespace QF::Configs::Exceptions
