#pragma once

#include <memory>
#include <optional>
#include <string>

#include "config/packs/ConfigPackExceptions.h"
#include "config/packs/ConfigsUtils.h"
#include "config/packs/XmlSchemaCache.h"
#include "engine/io/Resources.h"
#include "foundation/logging/Log.h"

namespace QF::Configs {

// Validates configuration documents against the base schema plus their type's
// schema. One per pack and cycle, with its own schema cache.
template <typename T>
class XmlValidator {
public:
    explicit XmlValidator(std::shared_ptr<const ConfigsUtils<T>> utils) : _utils(std::move(utils)) {}

    // Main thread: reads the schema texts.
    void PreloadSchemaSet(const std::string& schemaFileName) { _cache.PreloadSchemaSet(schemaFileName); }

    // The document when valid, or when its type has no schema; nullopt (logged)
    // when it breaks its schema or the schemas do not compile.
    std::optional<QF::Xml::XmlDocument> ValidateXmlDocument(const std::string& docFileName,
                                                            std::optional<QF::Xml::XmlDocument> doc,
                                                            const std::string& schemaFileName, bool /*fromAssets*/) {
        if (!doc) return std::nullopt;
        try {
            const auto set = _cache.LoadSchemaSet(schemaFileName);
            if (!set) return doc;
            const auto errors = set->Validate(*doc);
            if (errors.empty()) return doc;
            throw QF::Xml::XmlParseException(errors.front());
        } catch (...) {
            QF::Utils::Logger::Log::TraceException(
                std::make_exception_ptr(Exceptions::ConfigValidateException(docFileName, std::current_exception())),
                true);
            return std::nullopt;
        }
    }

    // A built-in document validated the same way; nullopt when missing or invalid.
    std::optional<QF::Xml::XmlDocument> LoadXmlDocumentFromAssetsWithSchema(const std::string& fileName,
                                                                          const std::string& schemaFileName) {
        const auto text = engine::Resources::LoadText(fileName);
        if (!text) return std::nullopt;
        PreloadSchemaSet(schemaFileName);
        return ValidateXmlDocument(fileName, QF::Xml::XmlDocument::TryParse(*text), schemaFileName, true);
    }

private:
    std::shared_ptr<const ConfigsUtils<T>> _utils;
    XmlSchemaCache _cache;
};

}  // namespace QF::Configs
