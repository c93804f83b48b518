/*
 * Turns the back-end's JSON into a CloudStateData, checking its shape and record count before
 * StateData::CreateFromJObject does the real parsing, and reports the client version as a 32-bit
 * number.
 */
#include "account/cloud/CloudStateData.h"

#include <limits>

#include "engine/io/InputLimits.h"
#include "foundation/json/JsonExceptions.h"
#include "foundation/json/JsonSerializer.h"

namespace Dozered::Account::Cloud {

using QF::Utils::Serializers::Json;
using QF::Utils::Serializers::JsonException;

// Saturates at the int32_t limits: the constant is widened to 64 bits first, so a value out of
// range cannot wrap in the cast.
int32_t CloudStateData::ClientVersion() const {
    const int64_t version = Core::State::StateData::ClientVersion;
    if (version > std::numeric_limits<int32_t>::max()) return std::numeric_limits<int32_t>::max();
    if (version < std::numeric_limits<int32_t>::min()) return std::numeric_limits<int32_t>::min();
    return static_cast<int32_t>(version);
}

void from_json(const Json& json, CloudStateData& data) {
    if (!json.is_object()) throw JsonException("CloudStateData: the cloud copy is not an object");
    const auto states = json.find("states");
    // Exactly the maximum number of records still passes. A "states" that is missing or no object
    // is not counted here.
    if (states != json.end() && states->is_object() &&
        states->size() > static_cast<size_t>(engine::InputLimits::MaxSaveDocumentRecords))
        throw JsonException("CloudStateData: the cloud copy holds more than " +
                            std::to_string(engine::InputLimits::MaxSaveDocumentRecords) + " records");
    // The input is const and the parser takes a mutable pointer, so the default for "states" goes
    // into a copy.
    Json copy = json;
    // A copy without records is an empty state, which keeps the local one.
    if (states == json.end() || states->is_null()) copy["states"] = Json::object();
    Core::State::StateData::CreateFromJObject(&copy, data, false);
}

}  // namespace Dozered::Account::Cloud
