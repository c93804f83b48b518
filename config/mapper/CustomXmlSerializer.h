#pragma once

#include <string_view>

#include "config/mapper/BaseSerializer.h"
#include "foundation/xml/XmlDocument.h"

namespace QF::Core::ConfigSerializer {

// Writes configuration records back into XML by the descriptors that the
// reader uses, so that reading the output gives back the written values.
class CustomXmlSerializer : public BaseSerializer {
public:
    using BaseSerializer::BaseSerializer;

    // A new document whose root element, named after the class's element name, holds the record.
    QF::Xml::XmlDocument SerializeToNewDocument(const IParseableConfig& config) const;
    // Writes the record into a new element `mainNodeName` (the class's element
    // name when empty) appended to `parent`, or to `document` when `parent` is
    // the null node. Nothing for a missing record.
    void SerializeToNewNode(const IParseableConfig* config, QF::Xml::XmlNode parent, QF::Xml::XmlDocument* document,
                            std::string_view mainNodeName) const;
    // Writes the record's values into an existing element.
    void SerializeToNode(const IParseableConfig& config, QF::Xml::XmlNode element) const;
    // The format version written for a class.
    int GetConfigVersion(TypeRef type, const ParseableConfigInfo& schema) const;

private:
    void WriteSimpleProperty(const IParseableConfig& config, const ParseablePropertyInfo& property,
                             QF::Xml::XmlNode& element) const;
    void WriteCollection(const IParseableConfig& config, const ParseablePropertyInfo& property,
                         QF::Xml::XmlNode& element) const;
    void WriteLegacyProperty(const IParseableConfig& config, const ParseablePropertyInfo& property,
                             QF::Xml::XmlNode& element) const;
    void WriteValueAttribute(const std::any& value, TypeRef type, std::string_view name, std::string_view format,
                             QF::Xml::XmlNode& element) const;
    void Save(const ParseablePropertyInfo& property, const std::function<void()>& save) const;
    static void SortXmlNodes(QF::Xml::XmlNode& element, const ParseableConfigInfo& schema);
};

}  // namespace QF::Core::ConfigSerializer
