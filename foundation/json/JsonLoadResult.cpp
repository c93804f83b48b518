#include "foundation/json/JsonLoadResult.h"

#include "foundation/util/CompositeFormat.h"
#include "foundation/util/Demangle.h"
#include "foundation/util/ExceptionText.h"

namespace QF::Utils::JsonUtils {

const char* ToString(JsonLoadResultType type) {
    switch (type) {
        case JsonLoadResultType::Loaded: return "Loaded";
        case JsonLoadResultType::Failed: return "Failed";
        case JsonLoadResultType::NotFound: return "NotFound";
        case JsonLoadResultType::Invalid: return "Invalid";
    }
    return "Unknown";
}

std::string JsonLoadResult::ToString() const {
    const std::string document = _document ? Demangle(typeid(*_document).name()) : std::string();
    return QF::Utils::Format("Type: {0}, Document: {1}, Exception: {2}", JsonUtils::ToString(_type), document,
                             ExceptionText::FullText(Exception()));
}

}  // namespace QF::Utils::JsonUtils
