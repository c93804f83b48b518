#pragma once

#include "config/mapper/BaseParser.h"
#include "foundation/xml/XmlDocument.h"

namespace QF::Core::ConfigSerializer {

// Fills configuration records from XML elements by their classes' descriptors.
// Holds nothing between calls: one parser serves every thread.
class CustomXmlParser : public BaseParser {
public:
    using BaseParser::BaseParser;

    // Reads the record from the element that the class's element name selects
    // in the document (the name used as an XPath expression).
    bool ParseConfig(IParseableConfig& config, const QF::Xml::XmlDocument& document) const;
    // Reads the record from the element; false when there is no element, the
    // class has no descriptor, or the element's "cfg_ver" is above the class's
    // version (nothing is then read). Errors of codecs, hooks and duplicate
    // dictionary keys propagate to the caller.
    bool ParseConfig(IParseableConfig& config, const QF::Xml::XmlNode& node, int sequencePosition) const;

private:
    void ReadSimpleProperties(IParseableConfig& config, const ParseableConfigInfo& info, const QF::Xml::XmlNode& node,
                              int version) const;
    void ReadComplexProperties(IParseableConfig& config, const ParseableConfigInfo& info,
                               const QF::Xml::XmlNode& node, int version) const;
    void ReadCollection(IParseableConfig& config, const ParseablePropertyInfo& property,
                        const QF::Xml::XmlNode& node) const;
    void ReadLegacyProperties(IParseableConfig& config, const ParseableConfigInfo& info,
                              const QF::Xml::XmlNode& node, int version) const;
};

}  // namespace QF::Core::ConfigSerializer
