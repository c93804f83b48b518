/*
 * Turns XML documents into files and back, and reports failures of that work as result objects.
 * Names of saved documents first go through GetDocumentPath, which throws before any result
 * exists. A save validates and serialises the document, encodes it as Base64 if asked, writes a
 * temporary file and then swaps it in. A load hands DocumentFile a parse callback that checks the
 * checksum and then parses; on a syntax error the text is parsed once more to find the place, so
 * that the message can quote the text around it. No state is kept between calls.
 */
#include "foundation/files/XmlUtils.h"

#include <libxml/parser.h>

#include <filesystem>
#include <stdexcept>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/io/Resources.h"
#include "foundation/files/DocumentFile.h"
#include "foundation/files/EncodingUtils.h"
#include "foundation/files/FileExceptions.h"
#include "foundation/files/FileUtils.h"
#include "foundation/files/HashUtils.h"
#include "foundation/files/IOExceptionFilter.h"
#include "foundation/files/XmlExceptions.h"
#include "foundation/files/XmlGuard.h"
#include "foundation/logging/Log.h"
#include "foundation/util/CompositeFormat.h"
#include "foundation/util/ExceptionText.h"
#include "foundation/util/StringFormatter.h"
#include "foundation/xml/XmlReader.h"

namespace QF::Utils::Xml {
namespace fs = std::filesystem;
using QF::Utils::Text::StringFormatter;
using QF::Xml::XmlDocument;
using QF::Xml::XmlNode;

namespace {

std::string WithPlace(const std::string& message, int line, int position) {
    if (line <= 0) return message;
    return message + " Line " + std::to_string(line) + ", position " + std::to_string(position) + ".";
}

// The document layer reports a syntax error by its message only; the place of the
// error comes from a second, failing parse of the same text.
XmlSyntaxException LocateSyntaxError(const std::string& text, const std::string& message) {
    // ReadXml hands over a raw libxml2 document that nothing else owns, so one that does parse
    // here must be freed at once or it would leak.
    QF::Xml::XmlReadError failure;
    if (_xmlDoc* doc = QF::Xml::ReadXml(text, failure)) xmlFreeDoc(doc);
    const int line = failure.line;
    const int position = failure.position;
    return XmlSyntaxException(message, line, position);
}

// Line `index` (from 0) of a text, found without copying the text.
std::optional<std::string_view> LineOf(std::string_view text, int64_t index) {
    if (index < 0) return std::nullopt;
    size_t start = 0;
    for (int64_t line = 0; line < index; ++line) {
        // Each round steps past one newline. In "a\nb" index 1 moves start from 0 to 2 and yields
        // "b"; index 2 finds no further newline and yields nullopt.
        const size_t end = text.find('\n', start);
        if (end == std::string_view::npos) return std::nullopt;
        start = end + 1;
    }
    // On the last line find returns npos, and npos - start is still at least the length that is
    // left, so substr takes the rest of the text. A '\r' before the newline stays in the result.
    return text.substr(start, text.find('\n', start) - start);
}

bool IsUnsafeName(const std::string& name) {
    const fs::path path(name);
    // Joining an absolute path with operator/ would drop the root folder altogether, so such names
    // are refused.
    if (path.is_absolute() || path.has_root_name()) return true;
    // Compares whole path components, so "a/../b" is refused although it would stay inside the
    // folder, while "a..b" passes.
    for (const auto& part : path)
        if (part == "..") return true;
    return false;
}

}  // namespace

XmlSyntaxException::XmlSyntaxException(const std::string& message, int lineNumber, int linePosition)
    : XmlParseException(WithPlace(message, lineNumber, linePosition)),
      _lineNumber(lineNumber),
      _linePosition(linePosition) {}

const char* ToString(XmlLoadResultType type) {
    switch (type) {
        case XmlLoadResultType::Loaded: return "Loaded";
        case XmlLoadResultType::Failed: return "Failed";
        case XmlLoadResultType::NotFound: return "NotFound";
        case XmlLoadResultType::InvalidXml: return "InvalidXml";
    }
    return "Unknown";
}

std::string XmlLoadResult::ToString() const {
    // The Xml:: is needed because inside this member the plain name ToString finds the member
    // itself and not the free function for the enum.
    return QF::Utils::Format("Type: {0}, Document: {1}, Exception: {2}", Xml::ToString(_type),
                             _document ? "XmlDocument" : "", ExceptionText::FullText(Exception()));
}

std::string XmlUtils::GetDefaultDataDirectory() { return engine::Engine::Current().PersistentDataPath().string(); }

std::string XmlUtils::GetDocumentPath(const std::string& rootPath, const std::string& name) {
    // A plain file name (the usual case, at every save) is joined as the path
    // would join it, with no parse of either part.
    if (!name.empty() && name != "." && name != ".." && name.find('/') == std::string::npos) {
        if (rootPath.empty()) return name;
        std::string path;
        path.reserve(rootPath.size() + 1 + name.size());
        path += rootPath;
        if (rootPath.back() != '/') path += '/';
        path += name;
        return path;
    }
    if (IsUnsafeName(name)) throw std::invalid_argument("document name '" + name + "' leaves its folder");
    return (fs::path(rootPath) / name).string();
}

std::string XmlUtils::GetDefaultDocumentPath(const std::string& name) {
    return GetDocumentPath(GetDefaultDataDirectory(), name);
}

XmlSaveResult XmlUtils::SaveXmlDocument(const XmlDocument* xmlDoc, const std::string& name, bool encrypt,
                                        bool withBackup) {
    return SaveXmlDocumentToDirectory(xmlDoc, name, encrypt, withBackup, GetDefaultDataDirectory());
}

XmlSaveResult XmlUtils::SaveXmlDocumentToDirectory(const XmlDocument* xmlDoc, const std::string& name, bool encrypt,
                                                   bool withBackup, const std::string& rootPath) {
    // Stands outside the try, so a name that leaves the folder throws std::invalid_argument to the
    // caller, while a failure further down comes back as a Failed result.
    const std::string path = GetDocumentPath(rootPath, name);
    const std::string tmpPath = path + FileUtils::TempSuffix;
    std::string contentForReport;
    try {
        XmlGuard::ValidateXmlDocument(xmlDoc, name);
        // The guard only logs a null document and lets the save go on, so this check must come
        // before the first dereference. It throws inside the try and thus ends up as a Failed
        // result.
        if (!xmlDoc) throw std::invalid_argument("no document to save as '" + name + "'");
        std::string text;
        if (encrypt) {
            const std::string outer = GetOuterXmlUnsafe(*xmlDoc);
            XmlGuard::ValidateOuterXml(outer, name);
            text = Encoding::EncodingUtils::StringToBase64(outer);
            XmlGuard::ValidateBase64String(text, name);
            // Only an encoded save reports its size when the disk is full.
            contentForReport = text;
        } else {
            text = xmlDoc->ToString(true);
        }
        // The new text goes to the temporary file first. If writing it throws, control jumps to
        // the catch before path is touched, so the previous version is still there. The swap must
        // therefore stay the last step.
        FileUtils::WriteAllTextInPlace(tmpPath, text);
        FileUtils::ReplaceOrMove(path, tmpPath, withBackup);
        return XmlSaveResult::Saved();
    } catch (...) {
        return XmlSaveResult::Failed(IOExceptionFilter::Handle(path, contentForReport, std::current_exception()));
    }
}

XmlSaveResult XmlUtils::SaveXmlContent(const std::string& contents, const std::string& name, bool encrypt,
                                       bool withBackup) {
    return SaveXmlContentToDirectory(contents, name, encrypt, withBackup, GetDefaultDataDirectory());
}

XmlSaveResult XmlUtils::SaveXmlContentToDirectory(const std::string& contents, const std::string& name, bool encrypt,
                                                  bool withBackup, const std::string& rootPath) {
    const std::string path = GetDocumentPath(rootPath, name);
    try {
        FileUtils::WriteAllText(path, encrypt ? Encoding::EncodingUtils::StringToBase64(contents) : contents,
                                withBackup);
        return XmlSaveResult::Saved();
    } catch (...) {
        return XmlSaveResult::Failed(std::current_exception());
    }
}

XmlLoadResult XmlUtils::LoadXmlDocumentFromSave(const std::string& name, bool tryToDecode, uint32_t crc32) {
    return LoadXmlDocumentFromDirectory(name, tryToDecode, crc32, GetDefaultDataDirectory());
}

namespace {

// Captures the checksum by value, so the callback stays valid after this function has returned.
DocumentFile<XmlLoadResult>::Parse CheckedParse(uint32_t crc32) {
    return [crc32](const std::string& text, const std::string& context) {
        return XmlUtils::TryLoadWithCrc32Check(text, context, crc32);
    };
}

}  // namespace

XmlLoadResult XmlUtils::LoadXmlDocumentFromDirectory(const std::string& name, bool tryToDecode, uint32_t crc32,
                                                     const std::string& rootPath) {
    return DocumentFile<XmlLoadResult>::Load(GetDocumentPath(rootPath, name), tryToDecode, CheckedParse(crc32));
}

XmlLoadResult XmlUtils::LoadXmlDocumentFromBackupSave(const std::string& name, bool tryToDecode, uint32_t crc32,
                                                      const std::string& rootPath) {
    return DocumentFile<XmlLoadResult>::LoadBackup(GetDocumentPath(rootPath, name), tryToDecode,
                                                   CheckedParse(crc32));
}

void XmlUtils::RestoreSaveFromBackup(const std::string& name, const std::string& rootPath) {
    const std::string path = GetDocumentPath(rootPath, name);
    DocumentFileSupport::RestoreFromBackup(path, path + FileUtils::BackupSuffix);
}

XmlLoadResult XmlUtils::LoadXmlDocumentFromText(const std::string& text, const std::string& context,
                                                bool tryToDecode, uint32_t crc32) {
    // Plain text is read where it is: a copy of a large document for nothing.
    if (!tryToDecode) return TryLoadWithCrc32Check(text, context, crc32);
    // The checksum is taken of the decoded text, so crc32 has to be computed over the XML and not
    // over its Base64 form. When the text does not decode, the original text goes on to the same
    // check.
    return TryLoadWithCrc32Check(TryToDecodeStringFromBase64(text, context, tryToDecode), context, crc32);
}

std::optional<XmlDocument> XmlUtils::LoadXmlDocumentFromAssets(const std::string& filename) {
    const auto text = engine::Resources::LoadText(filename);
    if (!text || text->empty()) return std::nullopt;
    return XmlDocument::TryParse(*text);
}

std::exception_ptr XmlUtils::MakeMalformedBase64Exception(const std::string& text, const std::string& context,
                                                          const std::exception_ptr& decoderError) {
    const int32_t position = Encoding::EncodingUtils::GetInvalidBase64CharIndex(text);
    return std::make_exception_ptr(Encoding::MalformedBase64Exception(
        context, position, StringFormatter::GetPartAround(text, position, 50), ExceptionText::FullText(decoderError)));
}

std::string XmlUtils::TryToDecodeStringFromBase64(std::string text, const std::string& context, bool tryToDecode) {
    if (!tryToDecode) return text;
    auto decoded = Encoding::EncodingUtils::TryToDecodeStringFromBase64(text);
    if (decoded.Success()) return decoded.TakeValue();
    // Logged but not fatal: a document saved without encoding still loads with tryToDecode set,
    // because its text comes back unchanged for the parser.
    Logger::Log::TraceException(MakeMalformedBase64Exception(text, context, decoded.Exception()), true);
    return text;
}

std::exception_ptr XmlUtils::CheckCrc32(const std::string& content, const std::string& context,
                                        uint32_t expectedCrc32) {
    if (expectedCrc32 == 0) return nullptr;
    const uint32_t actual = HashUtils::Crc32String(content);
    if (actual == expectedCrc32) return nullptr;
    return std::make_exception_ptr(QF::Utils::Exceptions::Crc32MismatchException(
        "Crc32 mismatch: expectedCrc32: " + std::to_string(expectedCrc32) + ", actualCrc32: " +
        std::to_string(actual) + ", context: '" + context + "' content (part of) " +
        StringFormatter::GetPartAtStart(content, 100)));
}

XmlLoadResult XmlUtils::TryLoadWithCrc32Check(const std::string& content, const std::string& context,
                                              uint32_t expectedCrc32) {
    // A mismatch ends the load before parsing and is reported as Failed, so InvalidXml is left for
    // text that passed the check.
    if (auto mismatch = CheckCrc32(content, context, expectedCrc32)) return XmlLoadResult::Failed(mismatch);
    return TextToXmlDocument(content);
}

XmlLoadResult XmlUtils::TextToXmlDocument(const std::string& text) {
    try {
        std::string error;
        if (auto document = CreateXmlReader(text).Read(&error)) return XmlLoadResult::Loaded(std::move(*document));
        // A syntax error arrives as an empty optional and becomes InvalidXml; an exception thrown
        // on the way becomes Failed.
        return TryExtendXmlException(LocateSyntaxError(text, error), text);
    } catch (...) {
        return XmlLoadResult::Failed(std::current_exception());
    }
}

XmlLoadResult XmlUtils::TryExtendXmlException(const XmlSyntaxException& exception, const std::string& text) {
    if (!text.empty()) {
        if (const auto line = LineOf(text, int64_t{exception.LineNumber()} - 1)) {
            const int64_t position = int64_t{exception.LinePosition()} - 1;
            return XmlLoadResult::InvalidXml(std::make_exception_ptr(Exceptions::MalformedXmlException(
                QF::Utils::Format("Invalid XML at {0} in {1}: {2}", position,
                                  StringFormatter::GetPartAround(*line, static_cast<int>(position), 50),
                                  ExceptionText::FullText(std::make_exception_ptr(exception))))));
        }
    }
    // Reached for empty text, an unknown line or a line beyond the end: the syntax error goes out
    // without an excerpt.
    return XmlLoadResult::InvalidXml(std::make_exception_ptr(exception));
}

std::string XmlUtils::GetOuterXmlUnsafe(const XmlDocument& xmlDoc) {
    try {
        return xmlDoc.AsNode().OuterXml();
    } catch (...) {
        throw Exceptions::MalformedXmlException(std::current_exception());
    }
}

void XmlUtils::DeleteSavedXmlDocument(const std::string& name) {
    DeleteSavedXmlDocumentInDirectory(name, GetDefaultDataDirectory());
}

void XmlUtils::DeleteSavedXmlDocumentInDirectory(const std::string& name, const std::string& rootPath) {
    FileUtils::DeleteAllFiles(GetDocumentPath(rootPath, name));
}

void XmlUtils::MarkAsNoBackupXmlDocument(const std::string& name) {
    MarkAsNoBackupXmlDocumentInDirectory(name, GetDefaultDataDirectory());
}

void XmlUtils::MarkAsNoBackupXmlDocumentInDirectory(const std::string& name, const std::string& rootPath) {
    FileUtils::MarkAsNotBackupAllFiles(GetDocumentPath(rootPath, name));
}

std::optional<std::string> XmlUtils::GetXmlPath(const XmlNode& node) {
    if (!node) return std::nullopt;
    const XmlNode parent = node.Parent();
    if (!parent) return std::string();
    // Parents are written first. For an item inside root the calls return "", then "root.", then
    // "root.item."; the trailing dot lets the next name follow directly.
    return GetXmlPath(parent).value_or("") + node.Name() + ".";
}

std::optional<std::string> XmlUtils::GetXmlPath(const XmlNode& owner, const std::string& attributeName) {
    if (!owner) return std::nullopt;
    // For an attribute id with value 5 on that item this gives "root.item.@id=5". A missing
    // attribute looks the same as an empty one, with nothing after the "=".
    return GetXmlPath(owner).value_or("") + "@" + attributeName + "=" + owner.Attribute(attributeName).value_or("");
}

}  // namespace QF::Utils::Xml
