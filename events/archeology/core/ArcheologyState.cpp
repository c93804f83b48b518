/*
 * Turns the core's state into one JSON text and back. Writing builds an object member by member;
 * reading parses the text within bounds and passes each member through small helpers that throw at
 * the first violation. TryLoadStateFromString catches those throws, so one bad member rejects the
 * whole text and no half-read state gets out. Member names are spelled out on both sides, so a
 * renamed member must change in the writer and the reader together.
 */
#include "events/archeology/core/ArcheologyState.h"

#include <nlohmann/json.hpp>

#include "core/controller/StateJson.h"
#include "engine/io/BoundedJson.h"
#include "engine/io/InputLimits.h"
#include "events/archeology/core/ArcheologyExceptions.h"
#include "foundation/json/JsonExceptions.h"

namespace QF::Archeology::Core::State {

namespace {

namespace SJ = Dozered::Core::Controller::StateJson;
using Json = nlohmann::ordered_json;
using Limits = engine::InputLimits;

// Raises the fault for readable JSON with unacceptable content. It never returns, so the helpers
// can go on after the call as if the check had passed.
[[noreturn]] void Damaged(const std::string& why) { throw Utils::Serializers::JsonSerializationException(why); }

// Starts from an explicit array so that an empty list is written as [] and not as null.
Json IntList(const std::vector<int32_t>& values) {
    Json list = Json::array();
    for (int32_t value : values) list.push_back(value);
    return list;
}

// The ordered JSON type keeps members in the order they are assigned, so the same state gives the
// same text each time.
Json Write(const ArcheologyActiveEventState& state) {
    Json json = Json::object();
    json["Id"] = state.Id;
    json["ViewId"] = state.ViewId;
    json["IsVisiblyStarted"] = state.IsVisiblyStarted;
    json["IsInitialPickaxesAwarded"] = state.IsInitialPickaxesAwarded;
    json["PickaxeCount"] = state.PickaxeCount;
    json["SpentPickaxeCount"] = state.SpentPickaxeCount;
    json["SpentPickaxeCountPerStage"] = IntList(state.SpentPickaxeCountPerStage);
    json["StageIndex"] = state.StageIndex;
    json["EndTime"] = SJ::Date(state.EndTime);
    // Saved as its number, so renumbering the enum's members would change the meaning of texts
    // already saved.
    json["FinishReason"] = static_cast<int32_t>(state.FinishReason);
    json["WasGameplayOpened"] = state.WasGameplayOpened;
    Json cells = Json::array();
    // Each inner pair starts with a string, so the library builds an object: a cell at 3, 5
    // becomes {"x":3,"y":5}. The array keeps the order in which the cells were opened.
    for (const auto& cell : state.OpenCellPositions) cells.push_back(Json{{"x", cell.x}, {"y", cell.y}});
    json["OpenCellPositions"] = std::move(cells);
    json["PreviousEndWarningWindowShowTime"] = SJ::Date(state.PreviousEndWarningWindowShowTime);
    return json;
}

Json Write(const ArcheologyFinishedEventState& state) {
    Json json = Json::object();
    json["Id"] = state.Id;
    json["ViewId"] = state.ViewId;
    json["FinishReason"] = static_cast<int32_t>(state.FinishReason);
    json["SpentPickaxeCount"] = state.SpentPickaxeCount;
    json["SpentPickaxeCountPerStage"] = IntList(state.SpentPickaxeCountPerStage);
    return json;
}

// ---- reading: every member within the save bounds, counts never negative

std::string Id(const Json& json, const char* name) {
    // No value reads as an empty id. The limit counts bytes, not characters, and an id of exactly
    // the limit still passes.
    std::string id = SJ::ReadText(json, name).value_or("");
    if (id.size() > Limits::MaxArcheologyIdBytes) Damaged(std::string(name) + " is too long");
    return id;
}

// No value reads as 0, while a negative one rejects the text, since pickaxe counts and the stage
// index are never below zero.
int32_t Count(const Json& json, const char* name) {
    const int32_t value = SJ::ReadInt(json, name).value_or(0);
    if (value < 0) Damaged(std::string(name) + " is negative");
    return value;
}

// Null means the member was not found, which callers treat as an empty list. The size is checked
// before any entry is read, so an oversized list costs no further work.
const Json* List(const Json& json, const char* name, size_t maxEntries) {
    const Json* list = SJ::Find(json, name);
    if (!list) return nullptr;
    if (!list->is_array()) SJ::WrongType(name, *list, "an array");
    if (list->size() > maxEntries) Damaged(std::string(name) + " has too many entries");
    return list;
}

// Reads [3,0,2] as three stages with 3, 0 and 2 pickaxes spent; [3,-1] is refused as a whole
// instead of being cut short.
std::vector<int32_t> Counts(const Json& json, const char* name) {
    std::vector<int32_t> values;
    if (const Json* list = List(json, name, Limits::MaxArcheologyStages))
        for (const Json& item : *list) {
            const int32_t value = SJ::Int32(name, item);
            if (value < 0) Damaged(std::string(name) + " holds a negative count");
            values.push_back(value);
        }
    return values;
}

ArcheologyEventFinishReason Reason(const Json& json) {
    const Json* value = SJ::Find(json, "FinishReason");
    if (!value) return ArcheologyEventFinishReason::None;
    const auto parsed = SJ::TryEnum<ArcheologyEventFinishReason>("FinishReason", *value);
    // Parsing alone is not enough: a number can convert to the enum type without matching a
    // member. Such a value has no member name, and the second test refuses it.
    if (!parsed || Utils::Enums::MemberName(*parsed).empty()) Damaged("FinishReason is no finish reason");
    return *parsed;
}

// Null stands for no event and is no fault. Absent members fall back to the defaults of a fresh
// state, and a member that breaks a rule throws, so a partly filled state is dropped.
std::shared_ptr<ArcheologyActiveEventState> ReadActive(const Json& json) {
    const Json* value = SJ::Find(json, "ActiveEventState");
    if (!value) return nullptr;
    if (!value->is_object()) SJ::WrongType("ActiveEventState", *value, "an object");
    auto state = std::make_shared<ArcheologyActiveEventState>();
    state->Id = Id(*value, "Id");
    state->ViewId = Id(*value, "ViewId");
    state->IsVisiblyStarted = SJ::ReadBool(*value, "IsVisiblyStarted").value_or(false);
    state->IsInitialPickaxesAwarded = SJ::ReadBool(*value, "IsInitialPickaxesAwarded").value_or(false);
    state->PickaxeCount = Count(*value, "PickaxeCount");
    state->SpentPickaxeCount = Count(*value, "SpentPickaxeCount");
    state->SpentPickaxeCountPerStage = Counts(*value, "SpentPickaxeCountPerStage");
    // Count has already refused negatives, so the cast below cannot turn -1 into a huge number. An
    // index equal to the limit is refused too, because stage n needs n + 1 per-stage entries.
    state->StageIndex = Count(*value, "StageIndex");
    // The per-stage list grows up to the stage index: a huge index would make it huge.
    if (static_cast<size_t>(state->StageIndex) >= Limits::MaxArcheologyStages) Damaged("StageIndex is too large");
    // The earliest time point stands for a date that was never set, the same default as in a new
    // state.
    state->EndTime = SJ::ReadDate(*value, "EndTime").value_or(DateTime::min());
    state->FinishReason = Reason(*value);
    state->WasGameplayOpened = SJ::ReadBool(*value, "WasGameplayOpened").value_or(false);
    if (const Json* cells = List(*value, "OpenCellPositions", Limits::MaxArcheologyOpenCells))
        for (const Json& cell : *cells) {
            if (!cell.is_object()) SJ::WrongType("OpenCellPositions", cell, "an object");
            // An absent coordinate reads as 0, so {"x":4} gives the cell 4, 0.
            state->OpenCellPositions.push_back({SJ::ReadInt(cell, "x").value_or(0), SJ::ReadInt(cell, "y").value_or(0)});
        }
    state->PreviousEndWarningWindowShowTime =
        SJ::ReadDate(*value, "PreviousEndWarningWindowShowTime").value_or(DateTime::min());
    return state;
}

// Keeps the saved order, which is the order of finishing. One bad entry throws and so rejects the
// whole text, not just that entry.
std::vector<ArcheologyFinishedEventState> ReadFinished(const Json& json) {
    std::vector<ArcheologyFinishedEventState> finished;
    const Json* list = List(json, "FinishedEventStates", Limits::MaxArcheologyFinishedEvents);
    if (!list) return finished;
    for (const Json& item : *list) {
        if (!item.is_object()) SJ::WrongType("FinishedEventStates", item, "an object");
        ArcheologyFinishedEventState state;
        state.Id = Id(item, "Id");
        state.ViewId = Id(item, "ViewId");
        state.FinishReason = Reason(item);
        state.SpentPickaxeCount = Count(item, "SpentPickaxeCount");
        state.SpentPickaxeCountPerStage = Counts(item, "SpentPickaxeCountPerStage");
        finished.push_back(std::move(state));
    }
    return finished;
}

}  // namespace

std::string ArcheologyState::ToJson() const {
    Json json = Json::object();
    json["StateVersion"] = 0;
    // Both branches must have the same type, hence the explicit JSON null. The member is written
    // even when there is no event.
    json["ActiveEventState"] = ActiveEventState ? Write(*ActiveEventState) : Json(nullptr);
    Json finished = Json::array();
    for (const auto& state : FinishedEventStates) finished.push_back(Write(state));
    json["FinishedEventStates"] = std::move(finished);
    return json.dump();
}

std::optional<ArcheologyState> ArcheologyState::TryLoadStateFromString(const std::string& text,
                                                                     std::exception_ptr& error) {
    if (text.empty()) return ArcheologyState{};
    try {
        // The size is tested before parsing, so an oversized text is turned away without building
        // a document from it.
        if (text.size() > Limits::MaxArcheologyStateBytes) Damaged("the state text is too large");
        std::string why;
        const auto json = engine::BoundedJson<Json>::TryParse(text, why);
        if (!json) Damaged(why);
        // The text null counts as a valid empty state, just like an empty text. Other values that
        // are not objects, such as [] or 5, are refused below.
        if (json->is_null()) return ArcheologyState{};
        if (!json->is_object()) Damaged("the state text is no object");
        ArcheologyState state;
        state.ActiveEventState = ReadActive(*json);
        state.FinishedEventStates = ReadFinished(*json);
        return state;
    } catch (...) {
        // The text may be huge or hostile: the message quotes only its start.
        const std::string shown = text.size() > 256 ? text.substr(0, 256) + "..." : text;
        // The fault being handled is captured here, inside the handler, where it is still current.
        // The caller gets it as Inner of the new fault.
        error = std::make_exception_ptr(Exceptions::ArcheologyEventStateLoadException(
            "ArcheologySystem.TryLoadStateFromString: failed to load state from string '" + shown + "'",
            std::current_exception()));
        return std::nullopt;
    }
}

}  // namespace QF::Archeology::Core::State
