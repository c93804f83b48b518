#pragma once

#include <memory>
#include <string>

#include "foundation/engine/CustomResult.h"
#include "foundation/json/IJsonPayload.h"

namespace QF::Utils::JsonUtils {

enum class JsonLoadResultType { Loaded = 0, Failed = 1, NotFound = 2, Invalid = 3 };

const char* ToString(JsonLoadResultType type);

// The outcome of loading a JSON save document; its files follow the safe-document rules.
class JsonLoadResult : public QF::Utils::CustomResult {
public:
    static JsonLoadResult Loaded(std::shared_ptr<IJsonPayload> document) {
        return JsonLoadResult(JsonLoadResultType::Loaded, std::move(document), nullptr);
    }
    static JsonLoadResult Failed(std::exception_ptr exception) {
        return JsonLoadResult(JsonLoadResultType::Failed, nullptr, std::move(exception));
    }
    static JsonLoadResult NotFound(std::exception_ptr exception = nullptr) {
        return JsonLoadResult(JsonLoadResultType::NotFound, nullptr, std::move(exception));
    }
    static JsonLoadResult Invalid(std::exception_ptr exception) {
        return JsonLoadResult(JsonLoadResultType::Invalid, nullptr, std::move(exception));
    }

    JsonLoadResultType Type() const { return _type; }
    bool IsNotFound() const { return _type == JsonLoadResultType::NotFound; }
    // Set only for Loaded.
    const std::shared_ptr<IJsonPayload>& Document() const { return _document; }
    // "Type: {0}, Document: {1}, Exception: {2}"
    std::string ToString() const;

private:
    JsonLoadResult(JsonLoadResultType type, std::shared_ptr<IJsonPayload> document, std::exception_ptr exception)
        : CustomResult(type == JsonLoadResultType::Loaded, std::move(exception)),
          _type(type),
          _document(std::move(document)) {}

    JsonLoadResultType _type;
    std::shared_ptr<IJsonPayload> _document;
};

class JsonSaveResult : public QF::Utils::CustomResult {
public:
    static JsonSaveResult Saved() { return JsonSaveResult(true, nullptr); }
    static JsonSaveResult Failed(std::exception_ptr exception) { return JsonSaveResult(false, std::move(exception)); }

private:
    using CustomResult::CustomResult;
};

}  // namespace QF::Utils::JsonUtils
