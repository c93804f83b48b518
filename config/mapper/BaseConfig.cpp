/*
 * Reads root configurations through one parser that a replaceable, process-wide source supplies.
 * Load passes its record to LoadThroughParser, which asks the source on each call, and a
 * reader-writer lock keeps the source from being replaced while it is being asked.
 */
#include "config/mapper/BaseConfig.h"

#include <mutex>
#include <shared_mutex>

#include "foundation/logging/Log.h"
#include "foundation/logging/LogTag.h"

namespace Dozered::BrindlecourtConfigs::Config::Main {
namespace {

std::shared_mutex g_lock;
BaseConfig::ParserSource g_source;

}  // namespace

void BaseConfig::SetParserSource(ParserSource source) {
    std::unique_lock lock(g_lock);
    g_source = std::move(source);
}

bool BaseConfig::HasParserSource() {
    std::shared_lock lock(g_lock);
    return static_cast<bool>(g_source);
}

const QF::Core::ConfigSerializer::CustomXmlParser* BaseConfig::Parser() {
    std::shared_lock lock(g_lock);
    // The source runs under the shared lock, so it must not call SetParserSource, which waits for
    // the same lock. The lock covers only this call, so the parser itself must outlive its use by
    // the caller.
    return g_source ? g_source() : nullptr;
}

bool BaseConfig::Load(const QF::Xml::XmlNode& root) { return LoadThroughParser(*this, root); }

bool BaseConfig::LoadThroughParser(QF::Core::ConfigSerializer::IParseableConfig& record, const QF::Xml::XmlNode& root) {
    const QF::Core::ConfigSerializer::CustomXmlParser* parser = Parser();
    // A source that was never set and one that returns null end here alike: the record stays
    // untouched and the load fails.
    if (!parser) {
        QF::Utils::Logger::Log::TraceError(QF::Utils::Logger::LogTag::Utils, "BaseConfig.Load: no configuration parser");
        return false;
    }
    return parser->ParseConfig(record, root, 0);
}

}  // namespace Dozered::BrindlecourtConfigs::Config::Main
