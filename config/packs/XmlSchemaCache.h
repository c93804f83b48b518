#pragma once

#include <map>
#include <memory>
#include <mutex>
#include <string>

#include "foundation/xml/XmlDocument.h"

namespace QF::Configs {

// The schemas of one pack's validator: the texts are read from the built-in
// resources on the main thread (Preload), compiled on first use on the worker.
class XmlSchemaCache {
public:
    static constexpr const char* BaseSchemaPath = "ConfigSchemas/BaseSchema";

    void PreloadSchemaSet(const std::string& name);
    // The base schema and the named one compiled together; nullptr when either
    // text is missing or unreadable (logged), so the document goes unvalidated.
    // Throws QF::Xml::XmlParseException when the two do not compile together.
    std::shared_ptr<const QF::Xml::XmlSchema> LoadSchemaSet(const std::string& name);

private:
    struct Item {
        std::string BaseContent;
        std::string Content;
        bool Compiled = false;
        std::shared_ptr<const QF::Xml::XmlSchema> Set;
    };
    Item& Preload(const std::string& name);

    std::mutex _lock;
    std::map<std::string, Item> _sets;
};

}  // namespace QF::Configs
