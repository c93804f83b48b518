#include "core/controller/BaseState.h"

#include <limits>
#include <nlohmann/json.hpp>

#include "foundation/json/JsonExceptions.h"

namespace Dozered::Core::Controller::State {

using QF::Utils::Serializers::JsonSerializationException;

void to_json(nlohmann::ordered_json& json, const BaseState& state) {
    if (!json.is_object()) json = nlohmann::ordered_json::object();
    json["cfg_ver"] = state.CfgVer();
}

void from_json(const nlohmann::ordered_json& json, BaseState& state) {
    if (!json.is_object())
        throw JsonSerializationException("a state record must be an object, not " + std::string(json.type_name()));
    const auto version = json.find("cfg_ver");
    if (version == json.end()) return;
    const bool isInt = version->is_number_integer() &&
                       (version->is_number_unsigned() ? version->get<uint64_t>() <= INT32_MAX
                                                      : version->get<int64_t>() >= INT32_MIN &&
                                                            version->get<int64_t>() <= INT32_MAX);
    if (!isInt) throw JsonSerializationException("\"cfg_ver\" must be a 32-bit integer, not " + version->dump());
    state.SetCfgVer(version->get<int32_t>());
}

}  // namespace Dozered::Core::Controller::State
