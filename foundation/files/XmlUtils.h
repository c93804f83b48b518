#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "foundation/files/XmlLoadResult.h"
#include "foundation/xml/XmlDocument.h"

namespace QF::Utils::Xml {

// A syntax error of the XML parser with its place (line and position count from 1; 0 when unknown).
class XmlSyntaxException : public QF::Xml::XmlParseException {
public:
    XmlSyntaxException(const std::string& message, int lineNumber, int linePosition);
    int LineNumber() const { return _lineNumber; }
    int LinePosition() const { return _linePosition; }

private:
    int _lineNumber;
    int _linePosition;
};

// A reader over XML text, read once by Read: comments are skipped and document
// type declarations are not processed (QF::Xml::ReadXml says what else it
// refuses). It holds no open resource, so nothing is left open however the
// read ends.
class XmlTextReader {
public:
    explicit XmlTextReader(std::string_view text) : _text(text) {}
    std::optional<QF::Xml::XmlDocument> Read(std::string* error) const {
        return QF::Xml::XmlDocument::TryParse(_text, error);
    }

private:
    std::string_view _text;
};

// XML documents kept as safe document files: written to N + ".tmp" and swapped in
// (the previous version becoming N + ".bac" when asked), plain or as Base64, and
// loaded with a fall-back to the backup, which then replaces a damaged document.
// Names are relative to a root folder (the persistent data folder where none is given).
class XmlUtils {
public:
    static std::string GetDefaultDataDirectory();
    // Throws std::invalid_argument for a name that would leave the root folder.
    static std::string GetDocumentPath(const std::string& rootPath, const std::string& name);
    static std::string GetDefaultDocumentPath(const std::string& name);

    static XmlSaveResult SaveXmlDocument(const QF::Xml::XmlDocument* xmlDoc, const std::string& name, bool encrypt,
                                         bool withBackup);
    static XmlSaveResult SaveXmlDocumentToDirectory(const QF::Xml::XmlDocument* xmlDoc, const std::string& name,
                                                    bool encrypt, bool withBackup, const std::string& rootPath);
    static XmlSaveResult SaveXmlContent(const std::string& contents, const std::string& name, bool encrypt,
                                        bool withBackup);
    static XmlSaveResult SaveXmlContentToDirectory(const std::string& contents, const std::string& name, bool encrypt,
                                                   bool withBackup, const std::string& rootPath);

    // crc32 0: no checksum check.
    static XmlLoadResult LoadXmlDocumentFromSave(const std::string& name, bool tryToDecode, uint32_t crc32);
    static XmlLoadResult LoadXmlDocumentFromDirectory(const std::string& name, bool tryToDecode, uint32_t crc32,
                                                      const std::string& rootPath);
    static XmlLoadResult LoadXmlDocumentFromBackupSave(const std::string& name, bool tryToDecode, uint32_t crc32,
                                                       const std::string& rootPath);
    static void RestoreSaveFromBackup(const std::string& name, const std::string& rootPath);
    static XmlLoadResult LoadXmlDocumentFromText(const std::string& text, const std::string& context,
                                                 bool tryToDecode, uint32_t crc32);
    // A built-in text resource; nullopt when missing, empty or broken (nothing logged).
    static std::optional<QF::Xml::XmlDocument> LoadXmlDocumentFromAssets(const std::string& filename);

    // Without tryToDecode, or when the text is no Base64 (logged), the text itself
    // (moved through: a document read from its file is not copied).
    static std::string TryToDecodeStringFromBase64(std::string text, const std::string& context,
                                                   bool tryToDecode);
    static XmlLoadResult TryLoadWithCrc32Check(const std::string& content, const std::string& context,
                                               uint32_t expectedCrc32);
    // Failed with a Crc32MismatchException when expected is not 0 and differs; nullptr otherwise.
    static std::exception_ptr CheckCrc32(const std::string& content, const std::string& context,
                                         uint32_t expectedCrc32);
    static XmlLoadResult TextToXmlDocument(const std::string& text);
    // The text must outlive the reader.
    static XmlTextReader CreateXmlReader(std::string_view text) { return XmlTextReader(text); }
    static XmlLoadResult TryExtendXmlException(const XmlSyntaxException& exception, const std::string& text);
    // Throws MalformedXmlException when the document can't be written as text.
    static std::string GetOuterXmlUnsafe(const QF::Xml::XmlDocument& xmlDoc);

    static void DeleteSavedXmlDocument(const std::string& name);
    static void DeleteSavedXmlDocumentInDirectory(const std::string& name, const std::string& rootPath);
    static void MarkAsNoBackupXmlDocument(const std::string& name);
    static void MarkAsNoBackupXmlDocumentInDirectory(const std::string& name, const std::string& rootPath);

    // "root.item." for an element; nullopt for the null node; "" for a node without parent.
    static std::optional<std::string> GetXmlPath(const QF::Xml::XmlNode& node);
    // An attribute: its owner's path, "@", the name, "=" and the value.
    static std::optional<std::string> GetXmlPath(const QF::Xml::XmlNode& owner, const std::string& attributeName);

    // The MalformedBase64Exception for text that did not decode.
    static std::exception_ptr MakeMalformedBase64Exception(const std::string& text, const std::string& context,
                                                           const std::exception_ptr& decoderError);
};

}  // namespace QF::Utils::Xml
