#pragma once

#include <optional>
#include <string>
#include <utility>

#include "config/packs/ConfigInfo.h"
#include "foundation/xml/XmlDocument.h"

namespace QF::Configs::Impl {

// One configuration file of a pack on its way through a cycle. Each step keeps
// only what the next one needs. Touched only by the thread that owns its task's
// current status.
struct ConfigProcessData {
    ConfigProcessData(std::string fileName, std::string schemaPath, std::string content)
        : FileName(std::move(fileName)), SchemaPath(std::move(schemaPath)), Content(std::move(content)) {}

    std::string FileName;    // the entry's file name, without folders
    std::string SchemaPath;  // "ConfigSchemas/" + configuration name
    std::string Content;     // the entry's text
    std::string RootPath;    // the folder it is saved in; set on the main thread
    std::optional<QF::Xml::XmlDocument> RawXmlDoc;
    QF::Xml::XmlNode XmlRoot;
    std::optional<ConfigInfo> Info;

    bool IsParsed() const { return RawXmlDoc.has_value(); }
    bool IsProcessed() const { return static_cast<bool>(XmlRoot); }
    bool IsLoaded() const { return Info.has_value(); }

    void FinishParse(std::optional<QF::Xml::XmlDocument> doc) { RawXmlDoc = std::move(doc); }
    void FinishProcess(QF::Xml::XmlNode root) {
        RawXmlDoc.reset();
        XmlRoot = std::move(root);
    }
    void FinishLoad(std::optional<ConfigInfo> info) {
        XmlRoot = {};
        Info = std::move(info);
    }
};

}  // namespace QF::Configs::Impl
