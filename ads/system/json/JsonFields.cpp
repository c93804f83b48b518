/*
 * Reads typed members out of parsed JSON and refuses a document at the first value that does not
 * fit. The readers share one lookup that treats null as absent, and write to their target only
 * after all checks pass, so a refused member leaves its target untouched. Documents enter through
 * the bounded parse, which guarantees an object at the root.
 */
#include "ads/system/json/JsonFields.h"

#include <cmath>
#include <limits>
#include <stdexcept>

#include "engine/io/BoundedJson.h"
#include "engine/io/InputLimits.h"

namespace Quillfern::AdSystem::Json {

using engine::InputLimits;

namespace {

// The pointer leads into the document and is valid only while that document lives unchanged.
const nlohmann::json* Member(const nlohmann::json& object, const char* name) {
    auto found = object.find(name);
    if (found == object.end() || found->is_null()) return nullptr;
    return &*found;
}

[[noreturn]] void Refuse(const char* name, const std::string& why) {
    throw std::runtime_error(std::string("\"") + name + "\" " + why);
}

// Floating-point values are refused even when whole: 5.0 is not accepted for 5.
template <typename Integer>
void ReadInteger(const nlohmann::json& object, const char* name, Integer& target) {
    const auto* value = Member(object, name);
    if (!value) return;
    if (value->is_number_integer()) {
        // The library also reports unsigned numbers as integers. They are compared as uint64_t
        // first, because a value above the int64_t maximum read as signed could come out negative
        // and pass the range check.
        if (value->is_number_unsigned()) {
            const auto number = value->get<uint64_t>();
            if (number > static_cast<uint64_t>(std::numeric_limits<Integer>::max())) Refuse(name, "is out of range");
            target = static_cast<Integer>(number);
            return;
        }
        const auto number = value->get<int64_t>();
        if (number < std::numeric_limits<Integer>::min() || number > std::numeric_limits<Integer>::max())
            Refuse(name, "is out of range");
        target = static_cast<Integer>(number);
        return;
    }
    Refuse(name, "is not an integer");
}

}  // namespace

void Read(const nlohmann::json& object, const char* name, std::string& target) {
    const auto* value = Member(object, name);
    if (!value) return;
    if (!value->is_string()) Refuse(name, "is not a string");
    const auto& text = value->get_ref<const std::string&>();
    // The bound is in bytes, not characters, and is checked on a reference before anything is
    // copied.
    if (text.size() > InputLimits::MaxAdConfigTextBytes)
        Refuse(name, "is longer than " + std::to_string(InputLimits::MaxAdConfigTextBytes) + " bytes");
    target = text;
}

void Read(const nlohmann::json& object, const char* name, int32_t& target) { ReadInteger(object, name, target); }

void Read(const nlohmann::json& object, const char* name, int64_t& target) { ReadInteger(object, name, target); }

void Read(const nlohmann::json& object, const char* name, float& target) {
    const auto* value = Member(object, name);
    if (!value) return;
    if (!value->is_number()) Refuse(name, "is not a number");
    const double number = value->get<double>();
    // Both tests are needed: NaN compares false with any limit, and converting a double beyond
    // float's range, such as 1e39, is undefined.
    if (!std::isfinite(number) || std::fabs(number) > std::numeric_limits<float>::max())
        Refuse(name, "is out of range");
    target = static_cast<float>(number);
}

void Read(const nlohmann::json& object, const char* name, bool& target) {
    const auto* value = Member(object, name);
    if (!value) return;
    // Numbers such as 0 and 1 are not taken as booleans.
    if (!value->is_boolean()) Refuse(name, "is not a boolean");
    target = value->get<bool>();
}

const nlohmann::json* Object(const nlohmann::json& object, const char* name) {
    const auto* value = Member(object, name);
    if (value && !value->is_object()) Refuse(name, "is not an object");
    return value;
}

const nlohmann::json* Array(const nlohmann::json& object, const char* name, size_t maxEntries) {
    const auto* value = Member(object, name);
    if (!value) return nullptr;
    if (!value->is_array()) Refuse(name, "is not an array");
    // A list of exactly the maximum size is still accepted.
    if (value->size() > maxEntries) Refuse(name, "holds more than " + std::to_string(maxEntries) + " entries");
    return value;
}

nlohmann::json ParseObject(const std::string& text, size_t maxBytes) {
    // Checked before parsing, so an oversized text costs no parsing work.
    if (text.size() > maxBytes)
        throw std::runtime_error("the document is larger than " + std::to_string(maxBytes) + " bytes");
    std::string error;
    auto json = engine::BoundedJson<nlohmann::json>::TryParse(text, error);
    if (!json) throw std::runtime_error(error);
    if (!json->is_object()) throw std::runtime_error("the document is not an object");
    // The result is reached through a dereference, so without the move the whole tree would be
    // copied.
    return std::move(*json);
}

}  // namespace Quillfern::AdSystem::Json
