#pragma once

#include <cstddef>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "config/mapper/ParseablePropertyInfo.h"
#include "config/mapper/ReflectionCache.h"
#include "config/mapper/VersionInfo.h"
#include "foundation/logging/ILogger.h"

namespace QF::Core::ConfigSerializer {

// What every writer of configuration records shares: which members are
// written at a format version, and which default values are left out.
class BaseSerializer {
public:
    using Logger = QF::Core::Utils::ILogger;

    // What the skip rules need to know of a member's value besides its text.
    struct RawValue {
        bool IsNone = false;
        bool IsValueType = true;  // texts and types are not: "none" is their default
        bool IsZero = false;      // equals the zero value of its type
    };

    // Logs "ReflectingSerializer: Cache is not valid." for a missing or invalid cache, and keeps it all the same.
    BaseSerializer(std::shared_ptr<const ReflectionCache> cache, std::shared_ptr<Logger> logger,
                   std::shared_ptr<const VersionInfo> versionTable = nullptr);
    virtual ~BaseSerializer() = default;

    const std::shared_ptr<const ReflectionCache>& Cache() const { return _cache; }
    const std::shared_ptr<Logger>& GetLogger() const { return _logger; }
    // The table of format versions per class to write; none writes each class's own.
    const std::shared_ptr<const VersionInfo>& VersionTable() const { return _versionTable; }

    bool IsNeedToSerialize(const ParseablePropertyInfo& property, int version) const;
    static bool ShouldSkipSimpleValue(const RawValue& rawValue, const std::optional<std::string>& value,
                                      SerializationMode mode, const std::vector<std::string>& defaultValueFormats);
    // For nested records and self-loading values: `isDefault` when the value is none or equals a new one.
    static bool ShouldSkipDefaultValue(bool isDefault, SerializationMode mode);
    static bool ShouldSkipDefaultListValue(std::size_t count, SerializationMode mode);

protected:
    void Error(std::string_view message, const Logger::Args& args = {}) const;

private:
    std::shared_ptr<const ReflectionCache> _cache;
    std::shared_ptr<Logger> _logger;
    std::shared_ptr<const VersionInfo> _versionTable;
};

}  // namespace QF::Core::ConfigSerializer
