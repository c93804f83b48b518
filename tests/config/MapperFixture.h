#pragma once

#include <memory>
#include <string_view>

#include "config/mapper/ConfigTypes.h"
#include "config/mapper/CustomXmlParser.h"
#include "config/mapper/CustomXmlSerializer.h"
#include "config/mapper/ReflectionCache.h"
#include "foundation/xml/XmlDocument.h"
#include "tests/config/RecordingLogger.h"

namespace configtest {

// A type cache over the given classes with its reader and writer, logging into one recorder.
struct Mapper {
    explicit Mapper(const QF::Core::ConfigSerializer::ConfigTypes& types, bool collectGenericParsers = true,
                    const QF::Core::ConfigSerializer::ReflectionCache::Parsers& parsers = {},
                    const QF::Core::ConfigSerializer::ReflectionCache::Serializers& serializers = {})
        : cache(std::make_shared<QF::Core::ConfigSerializer::ReflectionCache>(logger, collectGenericParsers, types,
                                                                              parsers, serializers)),
          parser(cache, logger),
          writer(cache, logger) {}

    // Reads the record from the document element of `xml`.
    bool Read(QF::Core::ConfigSerializer::IParseableConfig& record, std::string_view xml) const {
        QF::Xml::XmlDocument document = QF::Xml::XmlDocument::Parse(xml);
        return parser.ParseConfig(record, document.DocumentElement(), 0);
    }
    // The record written as a document, without declaration or indentation.
    std::string Write(const QF::Core::ConfigSerializer::IParseableConfig& record) const {
        return writer.SerializeToNewDocument(record).DocumentElement().OuterXml();
    }

    std::shared_ptr<RecordingLogger> logger = std::make_shared<RecordingLogger>();
    std::shared_ptr<QF::Core::ConfigSerializer::ReflectionCache> cache;
    QF::Core::ConfigSerializer::CustomXmlParser parser;
    QF::Core::ConfigSerializer::CustomXmlSerializer writer;
};

}  // namespace configtest
