#pragma once

#include <any>
#include <memory>
#include <string_view>

#include "config/mapper/IParseableConfig.h"
#include "config/mapper/PropertyAccess.h"
#include "config/mapper/ReflectionCache.h"
#include "config/mapper/TypeRef.h"
#include "foundation/logging/ILogger.h"

namespace QF::Core::ConfigSerializer {

// What every reader of configuration records shares: the cache, the logger,
// value parsing and setting.
class BaseParser {
public:
    using Logger = QF::Core::Utils::ILogger;

    // Logs "ReflectingParser: Cache is not valid." for a missing or invalid cache, and keeps it all the same.
    BaseParser(std::shared_ptr<const ReflectionCache> cache, std::shared_ptr<Logger> logger);
    virtual ~BaseParser() = default;

    const std::shared_ptr<const ReflectionCache>& Cache() const { return _cache; }
    const std::shared_ptr<Logger>& GetLogger() const { return _logger; }

    // None (an empty std::any) when the type has no parser or the text is empty.
    std::any ParseSimpleProperty(TypeRef type, std::string_view format, std::string_view value) const;
    // A missing value leaves the member unchanged.
    void SetPropertyValue(IParseableConfig& record, const PropertyAccess& property, std::any value) const;

protected:
    static void RunAfterParsing(IParseableConfig& record) { record.OnAfterParsing(); }
    void Error(std::string_view message, const Logger::Args& args = {}) const;

private:
    std::shared_ptr<const ReflectionCache> _cache;
    std::shared_ptr<Logger> _logger;
};

}  // namespace QF::Core::ConfigSerializer
