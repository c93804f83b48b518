/*
 * Fills a version record from an XML element through the shared parser that BaseConfig hands out.
 */
#include "config/model/VersionInfo.h"

#include "config/mapper/BaseConfig.h"
#include "foundation/logging/Log.h"
#include "foundation/logging/LogTag.h"

namespace Dozered::Core::Config::Common {

VersionInfo& VersionInfo::Load(const QF::Xml::XmlNode& node) {
    // A null parser leaves Value as it was; the caller still gets this object back.
    if (const auto* parser = BrindlecourtConfigs::Config::Main::BaseConfig::Parser())
        parser->ParseConfig(*this, node, 0);
    else
        QF::Utils::Logger::Log::TraceError(QF::Utils::Logger::LogTag::Utils,
                                           "VersionInfo.Load: no configuration parser");
    return *this;
}

}  // namespace Dozered::Core::Config::Common
