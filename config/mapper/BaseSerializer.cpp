/*
 * Holds the rules by which a writer leaves members out: one test by format version, and others by
 * default value that depend on the serialization mode.
 */
#include "config/mapper/BaseSerializer.h"

#include <algorithm>

#include "config/mapper/detail/MapperLog.h"

namespace QF::Core::ConfigSerializer {

BaseSerializer::BaseSerializer(std::shared_ptr<const ReflectionCache> cache, std::shared_ptr<Logger> logger,
                               std::shared_ptr<const VersionInfo> versionTable)
    : _cache(std::move(cache)), _logger(std::move(logger)), _versionTable(std::move(versionTable)) {
    if (!_cache || !_cache->IsValid()) Error("ReflectingSerializer: Cache is not valid.");
}

bool BaseSerializer::IsNeedToSerialize(const ParseablePropertyInfo& property, int version) const {
    // With a table, the version passed in is tested. A maximum below 1 means no upper limit: with
    // minimum 2 and maximum 0, version 5 is written, but with maximum 4 it is not.
    if (_versionTable)
        return version >= property.MinConfigVersion &&
               (property.MaxConfigVersion < 1 || property.MaxConfigVersion >= version);
    // Without a table the version argument is ignored, and the property's own
    // ImplementationVersion must lie in the range instead.
    return (property.MaxConfigVersion < 1 || property.MaxConfigVersion >= property.ImplementationVersion) &&
           property.ImplementationVersion >= property.MinConfigVersion;
}

bool BaseSerializer::ShouldSkipSimpleValue(const RawValue& rawValue, const std::optional<std::string>& value,
                                           SerializationMode mode,
                                           const std::vector<std::string>& defaultValueFormats) {
    if (mode == SerializationMode::AlwaysUseDefaultValue) return false;
    if (mode == SerializationMode::TrySkipDefaultValue) {
        // Formats given for the property replace the tests below: with the single format "1", the
        // text "1" is skipped and "0" is written.
        if (!defaultValueFormats.empty())
            return value && std::find(defaultValueFormats.begin(), defaultValueFormats.end(), *value) !=
                                defaultValueFormats.end();
        // A value type without such formats is judged by its raw value alone, whatever its text
        // looks like.
        if (rawValue.IsValueType) return rawValue.IsZero;
    }
    // Modes not handled above arrive here, as do texts and types without default formats when
    // defaults are to be skipped.
    return rawValue.IsNone || !value || value->empty() || *value == "0" || *value == "0001-01-01 00-00";
}

bool BaseSerializer::ShouldSkipDefaultValue(bool isDefault, SerializationMode mode) {
    return mode == SerializationMode::TrySkipDefaultValue && isDefault;
}

bool BaseSerializer::ShouldSkipDefaultListValue(std::size_t count, SerializationMode mode) {
    return mode == SerializationMode::TrySkipDefaultValue && count == 0;
}

void BaseSerializer::Error(std::string_view message, const Logger::Args& args) const {
    Detail::LogError(_logger.get(), message, args);
}

}  // namespace QF::Core::ConfigSerializer
