#pragma once

#include <functional>

#include "config/mapper/CustomXmlParser.h"
#include "config/mapper/IParseableConfig.h"
#include "config/packs/IConfig.h"
#include "foundation/xml/XmlDocument.h"

namespace Dozered::BrindlecourtConfigs::Config::Main {

// Base of the game's root configuration classes: Load reads the document's
// root element through the application's configuration parser, then the
// class's after-parsing hook runs.
class BaseConfig : public QF::Core::ConfigSerializer::IParseableConfig, public QF::Configs::IConfig {
public:
    using ParserSource = std::function<const QF::Core::ConfigSerializer::CustomXmlParser*()>;

    bool Load(const QF::Xml::XmlNode& root) override;

    // Where Load finds the application's parser; the application context sets
    // it once (and tests may). Load reads through the parser it returns.
    static void SetParserSource(ParserSource source);
    static bool HasParserSource();
    static const QF::Core::ConfigSerializer::CustomXmlParser* Parser();
    // Reads any record from the element through that parser, as Load does: for
    // the root classes that implement IConfig themselves.
    static bool LoadThroughParser(QF::Core::ConfigSerializer::IParseableConfig& record, const QF::Xml::XmlNode& root);
};

}  // namespace Dozered::BrindlecourtConfigs::Config::Main
