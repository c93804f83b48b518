/*
 * Turns the engine's saved document into JSON text and back. Writing goes from ToJson through
 * Write, once for the active and once for the backup state. Reading goes through
 * TryLoadStateFromString, which bounds and parses the text and then lets Read check each state
 * field by field. The helpers report bad input by throwing, and the one catch block at the end
 * turns whatever they throw into nullopt plus a wrapped fault.
 */
#include "events/staged/CascadeEventState.h"

#include <nlohmann/json.hpp>

#include "core/controller/StateJson.h"
#include "engine/io/BoundedJson.h"
#include "engine/io/InputLimits.h"
#include "events/staged/CascadeEventExceptions.h"
#include "foundation/json/JsonExceptions.h"

namespace QF::CascadeEvent::Internal::State {

namespace {

namespace SJ = Dozered::Core::Controller::StateJson;
using Json = nlohmann::ordered_json;
using Limits = engine::InputLimits;

// A missing state becomes JSON null, so its key stays in the document. The key names must match
// those in Read.
Json Write(const std::shared_ptr<CascadeEventActiveEventState>& state) {
    if (!state) return nullptr;
    Json json = Json::object();
    json["Id"] = state->Id;
    json["StageIndex"] = state->StageIndex;
    json["CurrentItemsCount"] = state->CurrentItemsCount;
    json["TotalItemsCount"] = state->TotalItemsCount;
    json["TotalStageProgress"] = state->TotalStageProgress;
    json["EndTime"] = SJ::Date(state->EndTime);
    json["FinishReason"] = static_cast<int32_t>(state->FinishReason);
    return json;
}

// Being noreturn, it ends the checks below: code after a failed test can rely on the value being
// good.
[[noreturn]] void Damaged(const std::string& why) { throw Utils::Serializers::JsonSerializationException(why); }

// A count of the document: a 32-bit number that is not negative.
int32_t Count(const Json& json, const char* name) {
    // A field without a value counts as 0, so only a negative number is refused: 5 gives 5, -1
    // throws.
    const int32_t value = SJ::ReadInt(json, name).value_or(0);
    if (value < 0) Damaged(std::string(name) + " is negative");
    return value;
}

std::shared_ptr<CascadeEventActiveEventState> Read(const Json& json, const char* name) {
    const Json* value = SJ::Find(json, name);
    if (!value) return nullptr;
    if (!value->is_object()) SJ::WrongType(name, *value, "an object");
    auto state = std::make_shared<CascadeEventActiveEventState>();
    state->Id = SJ::ReadText(*value, "Id").value_or("");
    if (state->Id.size() > Limits::MaxStagedEventIdBytes) Damaged("the event id is too long");
    state->StageIndex = Count(*value, "StageIndex");
    state->CurrentItemsCount = Count(*value, "CurrentItemsCount");
    state->TotalItemsCount = Count(*value, "TotalItemsCount");
    state->TotalStageProgress = Count(*value, "TotalStageProgress");
    // Without an end time the state gets the clock's epoch, which lies in the past, so
    // GetLeftEventTime reports zero for it.
    state->EndTime = SJ::ReadDate(*value, "EndTime").value_or(CascadeEventActiveEventState::DateTime{});
    if (const Json* reason = SJ::Find(*value, "FinishReason")) {
        const auto parsed = SJ::TryEnum<CascadeEventFinishReason>("FinishReason", *reason);
        // The number must also belong to a named member, since a cast alone would let an undefined
        // reason into the state.
        if (!parsed || Utils::Enums::MemberName(*parsed).empty()) Damaged("FinishReason is no finish reason");
        state->FinishReason = *parsed;
    }
    return state;
}

}  // namespace

std::string CascadeEventState::ToJson() const {
    Json json = Json::object();
    // A fixed 0, not the StateVersion member; loading does not look at it.
    json["StateVersion"] = 0;
    json["ActiveEventState"] = Write(ActiveEventState);
    json["BackupEventState"] = Write(BackupEventState);
    json["FinishedEventsNamesList"] = Json::array();
    return json.dump();
}

std::optional<CascadeEventState> CascadeEventState::TryLoadStateFromString(const std::string& text,
                                                                         std::exception_ptr& error) {
    if (text.empty()) return CascadeEventState{};
    try {
        // Checked before parsing, so an oversized text costs no parsing work.
        if (text.size() > Limits::MaxStagedEventStateBytes) Damaged("the document is too large");
        std::string why;
        const auto json = engine::BoundedJson<Json>::TryParse(text, why);
        if (!json) Damaged(why);
        if (json->is_null()) return CascadeEventState{};
        if (!json->is_object()) Damaged("the document is no object");
        CascadeEventState state;
        state.ActiveEventState = Read(*json, "ActiveEventState");
        // A fault here drops the active state read above too: the document loads whole or not at
        // all.
        state.BackupEventState = Read(*json, "BackupEventState");
        return state;
    } catch (...) {
        // The text may be huge or hostile: the message quotes only its start.
        const std::string shown = text.size() > 256 ? text.substr(0, 256) + "..." : text;
        // The original fault travels along as Inner. A 300-byte text is quoted as its first 256
        // bytes and three dots, a 256-byte one in full.
        error = std::make_exception_ptr(Exceptions::CascadeEventStateLoadException(
            "CascadeEventSystem.TryLoadStateFromString: failed to load state from string '" + shown + "'",
            std::current_exception()));
        return std::nullopt;
    }
}

}  // namespace QF::CascadeEvent::Internal::State
