/*
 * Turns the text of one property into a value with the parser registered for its type, and sets
 * values on records. An empty std::any links the two steps: it stands for no value and leaves the
 * record as it is.
 */
#include "config/mapper/BaseParser.h"

#include "config/mapper/detail/MapperLog.h"

namespace QF::Core::ConfigSerializer {

BaseParser::BaseParser(std::shared_ptr<const ReflectionCache> cache, std::shared_ptr<Logger> logger)
    : _cache(std::move(cache)), _logger(std::move(logger)) {
    if (!_cache || !_cache->IsValid()) Error("ReflectingParser: Cache is not valid.");
}

std::any BaseParser::ParseSimpleProperty(TypeRef type, std::string_view format, std::string_view value) const {
    // The constructor accepts a null cache after logging it, so the pointer is tested again here.
    const SimpleTypeParser* parser = _cache ? _cache->GetSimpleTypeParser(type) : nullptr;
    if (!parser || value.empty()) return {};
    return parser->ParseValue(value, format);
}

void BaseParser::SetPropertyValue(IParseableConfig& record, const PropertyAccess& property, std::any value) const {
    if (value.has_value()) property.SetValue(record, std::move(value));
}

void BaseParser::Error(std::string_view message, const Logger::Args& args) const {
    Detail::LogError(_logger.get(), message, args);
}

}  // namespace QF::Core::ConfigSerializer
