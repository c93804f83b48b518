#pragma once

#include <string>

#include "config/mapper/ConfigClass.h"
#include "foundation/xml/XmlDocument.h"

namespace Dozered::Core::Config::Common {

// A version text held in a configuration.
class VersionInfo : public QF::Core::ConfigSerializer::IParseableConfig {
public:
    std::string Value;

    // Reads the record from the element through the application's configuration parser.
    VersionInfo& Load(const QF::Xml::XmlNode& node);
    std::string ToString() const { return Value; }

    static void Describe(QF::Core::ConfigSerializer::DescriptionOf<VersionInfo> auto& d) {
        d.Item("version");
        d.Value(&VersionInfo::Value, "value");
    }
};

}  // namespace Dozered::Core::Config::Common
