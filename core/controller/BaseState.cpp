/*
 * Writes and reads the format version that controller records share. Derived record types call
 * these functions before handling their own members.
 */
#include "core/controller/BaseState.h"

#include <nlohmann/json.hpp>

#include "core/controller/StateJson.h"
#include "foundation/json/JsonExceptions.h"

namespace Dozered::Core::Controller::State {

using QF::Utils::Serializers::JsonSerializationException;

void to_json(nlohmann::ordered_json& json, const BaseState& state) {
    // An object already begun keeps the members it has; any other value is replaced by an empty
    // object.
    if (!json.is_object()) json = nlohmann::ordered_json::object();
    json["cfg_ver"] = state.CfgVer();
}

void from_json(const nlohmann::ordered_json& json, BaseState& state) {
    if (!json.is_object())
        throw JsonSerializationException("a state record must be an object, not " + std::string(json.type_name()));
    const auto version = json.find("cfg_ver");
    if (version == json.end()) return;
    // A present null is refused here, while a missing member leaves the version as it was.
    state.SetCfgVer(StateJson::Int32("cfg_ver", *version));
}

}  // namespace Dozered::Core::Controller::State
