#pragma once

#include <optional>
#include <string>

#include "foundation/xml/XmlDocument.h"

namespace QF::Utils::Xml {

// Checks made while saving. A problem is logged as an important exception and
// the save goes on; the read-back check is switched off.
class XmlGuard {
public:
    static constexpr bool IsThrowOnValidationEnabled = false;
    static constexpr bool IsFileOperationsEnabled = false;

    // Null: nullptr. Otherwise the document needs a top-level element "root".
    static void ValidateXmlDocument(const QF::Xml::XmlDocument* xmlDoc, const std::string& context);
    static void ValidateOuterXml(const std::optional<std::string>& outerXml, const std::string& context);
    static void ValidateBase64String(const std::optional<std::string>& base64String, const std::string& context);
    static void ValidateFileContent(const std::string& path, const std::string& expectedContent);
    static void ThrowOrReport(std::exception_ptr exception);
};

}  // namespace QF::Utils::Xml
