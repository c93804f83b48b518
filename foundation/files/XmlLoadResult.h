/*
 * Carries the outcome of loading or saving an XML document back to the caller as a value. A load
 * result is built by one of four named factories, which pair an outcome with its document or
 * exception; the constructor derives the success flag for the base class from that outcome, so the
 * two can't disagree. A caller tests the type first and then reads the document or the exception.
 */
#pragma once

#include <optional>
#include <string>

#include "foundation/engine/CustomResult.h"
#include "foundation/xml/XmlDocument.h"

namespace QF::Utils::Xml {

enum class XmlLoadResultType { Loaded = 0, Failed = 1, NotFound = 2, InvalidXml = 3 };

const char* ToString(XmlLoadResultType type);

class XmlLoadResult : public QF::Utils::CustomResult {
public:
    static XmlLoadResult Loaded(QF::Xml::XmlDocument document) {
        return XmlLoadResult(XmlLoadResultType::Loaded, std::move(document), nullptr);
    }
    static XmlLoadResult Failed(std::exception_ptr exception) {
        return XmlLoadResult(XmlLoadResultType::Failed, std::nullopt, std::move(exception));
    }
    // May carry no exception, so a caller that reads it from this result must expect null.
    static XmlLoadResult NotFound(std::exception_ptr exception = nullptr) {
        return XmlLoadResult(XmlLoadResultType::NotFound, std::nullopt, std::move(exception));
    }
    // Means that the text was there but did not parse. A checksum mismatch comes back as Failed
    // instead.
    static XmlLoadResult InvalidXml(std::exception_ptr exception) {
        return XmlLoadResult(XmlLoadResultType::InvalidXml, std::nullopt, std::move(exception));
    }

    XmlLoadResultType Type() const { return _type; }
    bool IsNotFound() const { return _type == XmlLoadResultType::NotFound; }
    // Set only for Loaded.
    const std::optional<QF::Xml::XmlDocument>& Document() const { return _document; }
    // "Type: {0}, Document: {1}, Exception: {2}"
    std::string ToString() const;

private:
    XmlLoadResult(XmlLoadResultType type, std::optional<QF::Xml::XmlDocument> document, std::exception_ptr exception)
        : CustomResult(type == XmlLoadResultType::Loaded, std::move(exception)),
          _type(type),
          _document(std::move(document)) {}

    XmlLoadResultType _type;
    std::optional<QF::Xml::XmlDocument> _document;
};

class XmlSaveResult : public QF::Utils::CustomResult {
public:
    static XmlSaveResult Saved() { return XmlSaveResult(true, nullptr); }
    static XmlSaveResult Failed(std::exception_ptr exception) { return XmlSaveResult(false, std::move(exception)); }

private:
    using CustomResult::CustomResult;
};

}  // namespace QF::Utils::Xml
