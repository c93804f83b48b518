/*
 * Checks XML documents, their text, Base64 strings and written files, and passes each finding to
 * ThrowOrReport. One switch there decides whether a finding is thrown or only logged, so the
 * checks must be written to carry on after it. The context argument ends up in the exception to
 * show where the check was made.
 */
#include "foundation/files/XmlGuard.h"

#include "foundation/files/EncodingUtils.h"
#include "foundation/files/FileUtils.h"
#include "foundation/files/XmlExceptions.h"
#include "foundation/files/XmlUtils.h"
#include "foundation/logging/Log.h"
#include "foundation/util/InvalidArgumentException.h"

namespace QF::Utils::Xml {

using QF::Utils::Exceptions::InvalidArgumentException;

// Returns normally when throwing is off; a caller that cannot go on with the bad value has to
// return by itself.
void XmlGuard::ThrowOrReport(std::exception_ptr exception) {
    if (IsThrowOnValidationEnabled) std::rethrow_exception(exception);
    Logger::Log::TraceException(exception, true);
}

void XmlGuard::ValidateXmlDocument(const QF::Xml::XmlDocument* xmlDoc, const std::string& context) {
    if (!xmlDoc) {
        ThrowOrReport(std::make_exception_ptr(InvalidArgumentException::Null("xmlDoc", context)));
        // Needed when findings are only logged: the next check would dereference the null pointer.
        return;
    }
    if (xmlDoc->DocumentElement().Name() != "root")
        ThrowOrReport(
            std::make_exception_ptr(Exceptions::MalformedXmlException("No root inside XmlDocument in " + context)));
}

void XmlGuard::ValidateOuterXml(const std::optional<std::string>& outerXml, const std::string& context) {
    // When findings are only logged, a missing text is reported twice, as Null and then as Empty;
    // when they are thrown, the Null one ends the call.
    if (!outerXml) ThrowOrReport(std::make_exception_ptr(InvalidArgumentException::Null("outerXml", context)));
    if (!outerXml || outerXml->empty())
        ThrowOrReport(std::make_exception_ptr(InvalidArgumentException::Empty("outerXml", context)));
}

void XmlGuard::ValidateBase64String(const std::optional<std::string>& base64String, const std::string& context) {
    if (!base64String)
        ThrowOrReport(std::make_exception_ptr(InvalidArgumentException::Null("base64String", context)));
    if (!base64String || base64String->empty()) {
        ThrowOrReport(std::make_exception_ptr(InvalidArgumentException::Empty("base64String", context)));
        return;
    }
    // A decoding failure comes back as a result, not a throw, so its exception can be passed on as
    // the cause.
    auto decoded = Encoding::EncodingUtils::TryToDecodeStringFromBase64(*base64String);
    if (!decoded.Success())
        ThrowOrReport(XmlUtils::MakeMalformedBase64Exception(*base64String, context, decoded.Exception()));
}

void XmlGuard::ValidateFileContent(const std::string& path, const std::string& expectedContent) {
    if (!IsFileOperationsEnabled) return;
    // An unreadable file throws IOException from here, whichever way findings are handled. A
    // leading byte-order mark is already gone from the text, and the comparison is byte for byte,
    // so a changed line ending counts as a mismatch.
    const std::string actual = FileUtils::ReadAllText(path);
    if (actual != expectedContent)
        ThrowOrReport(std::make_exception_ptr(
            Exceptions::FileContentMismatchException(path, "the file does not hold the text that was written")));
}

}  // namespace QF::Utils::Xml
