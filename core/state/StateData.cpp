/*
 * Turns a save document into JSON text and back. Reading parses the text to a tree, checks it
 * against the client version and the controllers of the running game, drops records that no
 * controller uses, migrates the older ones inside the tree and only then fills the document from
 * it. Writing streams the document record by record, while to_json builds the same content as a
 * tree, so a change of members or their order has to be made in both. The check depends on
 * GameState::Instance(), whose controllers decide which typed records are kept.
 */
#include "core/state/StateData.h"

#include <algorithm>
#include <optional>
#include <string_view>
#include <unordered_set>
#include <vector>

#include "core/controller/StateJson.h"
#include "values/DarividIvuDov.h"
#include "core/state/GameState.h"
#include "core/state/RecordText.h"
#include "core/state/StateDataMigrator.h"
#include "core/state/StateTypes.h"
#include "core/state/exceptions/StateExceptions.h"
#include "core/utils/JsonUtils.h"
#include "core/utils/ReflectionUtils.h"
#include "core/utils/VersionUtility.h"
#include "foundation/json/JsonExtensions.h"
#include "foundation/json/JsonStateUtils.h"
#include "foundation/logging/Log.h"
#include "foundation/util/CompositeFormat.h"

namespace Dozered::Core::State {

using Exceptions::JsonStateException;
using QF::Utils::Format;
using QF::Utils::Extensions::JsonExtensions;
using QF::Utils::Logger::Log;
using QF::Utils::Serializers::JsonException;
using QF::Utils::Serializers::JsonStateUtils;
using QF::Utils::Serializers::JsonTypeRegistry;

namespace {

// Taken from the serializer, so that the name looked for in a read document is the one it writes.
constexpr const char* TypeProperty = QF::Utils::Serializers::JsonSerializer::TypePropertyName;

// An unknown key, an empty controller pointer and a controller with no state of this kind (local
// or global) all give false, and PrepareJson then drops the record.
bool IsControllerUsed(const GameState::ControllerMap& controllers, const std::string& key, bool isLocalState) {
    const auto* controller = controllers.Find(key);
    return controller && *controller && (*controller)->HasSerializableState(isLocalState);
}

StateCheckResult CheckController(const GameState::ControllerMap& controllers, RawControllerStateInfo& info) {
    const auto* controller = controllers.Find(info.ControllerName);
    if (!controller || !*controller) return StateCheckResult::Failed;
    // Stored in the info as well as compared, because the info goes on to the migrator.
    info.CurrentVersion = (*controller)->GetStateFormatVersion(info.IsLocalStateController);
    // Example: with a controller at version 5, a record at 3 needs migration, one at 6 is from the
    // future and one at 5 is taken as it is.
    if (info.RawStateVersion < info.CurrentVersion) return StateCheckResult::MigrationNeeded;
    if (info.RawStateVersion > info.CurrentVersion) return StateCheckResult::SaveFromFuture;
    return StateCheckResult::Success;
}

std::string Trim(std::string_view text) {
    const size_t first = text.find_first_not_of(" \t\r\n");
    // Text of nothing but white space gives an empty string; without this return the subtraction
    // below would work on npos.
    if (first == std::string_view::npos) return {};
    const size_t last = text.find_last_not_of(" \t\r\n");
    return std::string(text.substr(first, last - first + 1));
}

// Drops the listed records in one pass (removing them one by one moves the
// rest of the ordered object each time: quadratic in a document of many records).
void RemoveRecords(StateData::Json& states, const std::vector<std::string>& keys) {
    if (keys.empty()) return;
    // The views point into the strings of `keys`, which must not change while the set is in use.
    const std::unordered_set<std::string_view> drop(keys.begin(), keys.end());
    auto& records = states.get_ref<StateData::Json::object_t&>();
    StateData::Json::object_t kept;
    // The smaller count is subtracted because sizes are unsigned: 2 records less 3 names would
    // wrap round to a huge number to reserve.
    kept.reserve(records.size() - std::min(records.size(), drop.size()));
    // Kept records stay in their order, and their values are moved rather than copied.
    for (auto& [key, record] : records)
        if (!drop.contains(key)) kept.emplace_back(key, std::move(record));
    records = std::move(kept);
}

// A record under its "$type" from the tree of its members, as the tree of the
// record would be written ("$type" first, or in its place a "$type" the members
// give), with no second tree of the record and no copy of its members' keys.
void WriteNamedMembers(QF::Utils::Serializers::JsonTextWriter& out, std::string_view key, const std::string& name,
                       const StateData::Json& members) {
    if (!members.is_object())
        throw QF::Utils::Serializers::JsonSerializationException("a value under \"$type\" must be written as an object");
    constexpr std::string_view Type = TypeProperty;
    const auto& memberList = members.get_ref<const StateData::Json::object_t&>();
    const StateData::Json* givenType = nullptr;
    for (const auto& [member, value] : memberList)
        if (member == Type) givenType = &value;
    out.BeginObject(key);
    if (givenType)
        out.Member(TypeProperty, *givenType);
    else
        out.Member(TypeProperty, std::string_view(name));
    // A "$type" among the members has already been written at the front, so it is passed over here
    // and doesn't appear twice.
    for (const auto& [member, value] : memberList)
        if (member != Type) out.Member(member, value);
    out.EndObject();
}

// The document as to_json's tree has it, record by record: each record's tree
// (or a record's own text) goes into the text and is gone before the next one
// is made, so no tree of the whole document is ever held.
void WriteStateDocument(const StateData& data, QF::Utils::Serializers::JsonTextWriter& out,
                        const QF::Utils::Serializers::JsonSerializer& serializer) {
    const auto* types = serializer.Types();
    const bool typeNames = types && serializer.Settings().typeNames;
    out.BeginObject();
    out.Member("client_ver", data.ClientVersion);
    out.Member("ext_changed", data.ChangedExternally);
    out.BeginObject("states");
    for (const auto& [key, record] : data.ControllerStates) {
        // A record of a registered type other than the declared one goes under its "$type".
        const std::type_info* type = record ? &typeid(*record) : nullptr;
        const std::string* name =
            type && typeNames && *type != typeid(Controller::State::BaseState) ? types->FindName(*type) : nullptr;
        // An empty record pointer, type names turned off, a plain BaseState and a type without a
        // registered name all end here. Past this point `type` is therefore not null.
        if (!name) {
            out.Member(key, record);
            continue;
        }
        // A record that writes itself.
        if (const auto write = RecordText::Find(*type)) {
            out.BeginObject(key);
            out.Member(TypeProperty, std::string_view(*name));
            // The cast to void gives the address of the complete object, which the registered
            // function casts back to its own type. A plain BaseState pointer could differ from it
            // when the base is not at the start of the record.
            write(out, dynamic_cast<const void*>(record.get()));
            out.EndObject();
            continue;
        }
        std::optional<StateData::Json> members = types->WriteMembers(*record);
        // Without a member tree for this type, the record is left to the serializer's ordinary way
        // of writing it.
        if (!members) {
            out.Member(key, record);
            continue;
        }
        WriteNamedMembers(out, key, *name, *members);
        QF::Utils::Serializers::JsonSerializer::Release(*members);
    }
    out.EndObject();
    out.EndObject();
}

}  // namespace

std::string StateData::CreateJson() const {
    using QF::Utils::Serializers::JsonTextWriter;
    const auto& serializer = Utils::JsonUtils::Serializer().Serializer();
    JsonTextWriter out(serializer);
    try {
        // The text is built in a local writer, so a record that fails halfway gives an exception
        // and no partial text. On a save, PrepareDocument catches it and keeps it as the build
        // error.
        WriteStateDocument(*this, out, serializer);
    } catch (const nlohmann::json::exception& e) {
        throw QF::Utils::Serializers::JsonSerializationException(e.what());
    }
    return out.Take();
}

std::shared_ptr<StateData> StateData::CreateFromJson(std::string_view json, bool replaceTypePropertyName,
                                                     bool isLocal) {
    std::optional<Json> tree;
    const auto result = JsonStateUtils::TokenizeStateJson(Utils::JsonUtils::Serializer(), json,
                                                          replaceTypePropertyName, tree);
    // Leaving here on failure is also what allows `tree` to be dereferenced below.
    if (result != JsonStateUtils::JsonTokenizeResult::Success)
        throw JsonException(Format("StateData.CreateFromJSON: failed to tokenize state with result {0}",
                                   QF::Utils::Serializers::ToString(result)));
    auto document = std::make_shared<StateData>();
    CreateFromJObject(&*tree, *document, isLocal);
    return document;
}

void StateData::CreateFromJObject(Json* obj, StateData& emptyState, bool isLocal) {
    if (!obj) return;
    std::unique_ptr<MigrationMap> controllersToMigrate;
    // The migration map holds pointers into this tree. Between this call and the migration nothing
    // may add, remove or move records in it.
    const StateCheckResult result = PrepareJson(*obj, emptyState, controllersToMigrate, isLocal);
    // Comes before the tree is read into records, so that those are filled from the current
    // format. If it fails it throws, and the document is not filled.
    if (result == StateCheckResult::MigrationNeeded) MigrateStateJson(obj, controllersToMigrate.get());
    // The exception carries the result, so a catcher can tell a newer save from a failed check.
    if (result == StateCheckResult::SaveFromFuture || result == StateCheckResult::Failed)
        throw JsonStateException(
            Format("StateData.CreateFromJSON: failed to parse state state with result {0}", ToString(result)), result);
    Utils::JsonUtils::Serializer().PopulateFromToken(emptyState, *obj);
}

void StateData::GlobalMigrationWorkaround(Json& obj, int64_t clientVersion) {
    // A document written by this same client version is left as it is.
    if (clientVersion == Utils::VersionUtility::Current().ClientUniqueVer()) return;
    // A failure is only logged: the load goes on, and PrepareJson makes its own check of "states".
    try {
        const auto states = obj.find("states");
        if (states == obj.end() || states->is_null()) return;
        if (!states->is_object())
            throw JsonException("Cannot access child value on " + std::string(states->type_name()) + ".");
        const auto playerInfo = states->find("player_info");
        // Only an existing record gets its type name replaced; a missing one is not created.
        if (playerInfo == states->end() || playerInfo->is_null()) return;
        if (!playerInfo->is_object())
            throw JsonException("Cannot set child value on " + std::string(playerInfo->type_name()) + ".");
        (*playerInfo)[TypeProperty] = StateTypes::TypeName("Dozered.Core.Controller.State.PlayerInfoControllerState");
    } catch (...) {
        Log::TraceException(std::current_exception(), true);
    }
}

StateCheckResult StateData::PrepareJson(Json& obj, StateData& emptyState,
                                        std::unique_ptr<MigrationMap>& controllersToMigrate, bool isLocalState) {
    controllersToMigrate.reset();
    const int64_t clientVersion = JsonExtensions::GetLong(obj, "client_ver");
    // Only noted at this point: the records are still checked, and the answer is given at the end.
    bool fromFuture = Utils::VersionUtility::IsVersionFromFuture(clientVersion);
    // Set before the first return, so the version is known to the caller even when the check
    // fails.
    emptyState.ClientVersion = clientVersion;

    // Has to run before the loop below, which reads the type name this call may replace.
    GlobalMigrationWorkaround(obj, clientVersion);

    const auto statesIt = obj.find("states");
    if (statesIt == obj.end() || !statesIt->is_object()) {
        Log::TraceException(
            JsonStateException("StateData.CheckJson: cannot find 'states' collection", StateCheckResult::Failed), true);
        return StateCheckResult::Failed;
    }
    Json& states = *statesIt;

    GameState* running = GameState::Instance();
    // Without a running game the map is empty, so each record with a full type name counts as
    // unused and is removed.
    const GameState::ControllerMap controllers = running ? running->GetStateControllers() : GameState::ControllerMap();
    // Keys are collected and removed after the loop, since removing a record here would upset the
    // iteration and the record pointers already stored.
    std::vector<std::string> toRemove;
    bool unsupported = false;

    for (auto& [key, record] : states.items()) {
        std::optional<std::string> typeName;
        if (record.is_object()) {
            const auto type = record.find(TypeProperty);
            if (type != record.end() && type->is_string()) typeName = type->get<std::string>();
        }
        const int version = record.is_object() ? JsonExtensions::GetInt(record, "cfg_ver") : 0;

        // A record without a type name is neither checked nor removed; it stays in the tree as it
        // was read. The same goes for a name without a comma, just below.
        if (!typeName || typeName->empty()) continue;
        const size_t comma = typeName->find(',');
        if (comma == std::string::npos) continue;
        if (key.empty()) {
            Log::TraceError(DarividIvuDov::State,
                            "StateData.CheckJson: cannot find state controller name (this should not happen");
            continue;
        }

        const std::string fullName = Trim(std::string_view(*typeName).substr(0, comma));
        const std::string_view rest = std::string_view(*typeName).substr(comma + 1);
        // Only the part up to a second comma is taken: "A.B, Mod, X=1" gives the type "A.B" and
        // the module "Mod". Without a second comma the whole rest is the module.
        const std::string module = Trim(rest.substr(0, rest.find(',')));
        const bool supported = Utils::ReflectionUtils::IsTypeSupported(fullName, module);

        // Tested before the type's support, so a record nobody uses is dropped quietly even when
        // its type is unknown and doesn't fail the document.
        if (!IsControllerUsed(controllers, key, isLocalState)) {
            toRemove.push_back(key);
            continue;
        }
        RawControllerStateInfo info{key, version, 0, isLocalState, &record,
                                    supported ? std::optional<std::string>(fullName) : std::nullopt};
        // Also fills in the controller's version. Failed can't come back here, as the controller
        // was found just above.
        const StateCheckResult check = CheckController(controllers, info);
        // Noted before the support test, so a newer record of an unknown type still marks the
        // document as coming from the future.
        if (check == StateCheckResult::SaveFromFuture) fromFuture = true;
        if (!supported) {
            Log::TraceException(JsonStateException("StateData.CheckJson: controller with name '" + key +
                                                       "' of type '" + *typeName +
                                                       "' is not supported in this version.",
                                                   StateCheckResult::Failed),
                                true);
            toRemove.push_back(key);
            // Removing the record doesn't save the document: the flag makes the whole check fail,
            // unless something in it is from the future.
            unsupported = true;
            continue;
        }
        if (check == StateCheckResult::MigrationNeeded) {
            // Made on first need, so a null map means that there is nothing to migrate.
            if (!controllersToMigrate) controllersToMigrate = std::make_unique<MigrationMap>();
            controllersToMigrate->Add(key, std::move(info));
        }
    }

    RemoveRecords(states, toRemove);
    // Removing records moved the others inside the tree: point at them again.
    if (controllersToMigrate)
        for (auto& [key, info] : *controllersToMigrate) info.StateToken = &states[key];

    // The order sets the priority: a document with one newer record, one unsupported and one old
    // gives SaveFromFuture, not Failed or MigrationNeeded.
    if (fromFuture) return StateCheckResult::SaveFromFuture;
    if (unsupported) return StateCheckResult::Failed;
    if (controllersToMigrate && !controllersToMigrate->empty()) return StateCheckResult::MigrationNeeded;
    return StateCheckResult::Success;
}

void StateData::MigrateStateJson(Json* stateObject, MigrationMap* controllersToMigrate) {
    if (!stateObject || !controllersToMigrate || controllersToMigrate->empty()) return;
    try {
        StateDataMigrator migrator;
        migrator.Migrate(*stateObject, *controllersToMigrate);
    } catch (...) {
        Log::TraceException(std::current_exception(), true);
        // Thrown on after logging, because a half migrated tree must not be read into the
        // document.
        throw;
    }
}

void to_json(QF::Utils::Serializers::Json& json, const StateData& data) {
    // Built aside: `json` may be a tree under construction, which a record that
    // fails to write would leave half made and never freed.
    QF::Utils::Serializers::Json document = QF::Utils::Serializers::Json::object();
    document["client_ver"] = data.ClientVersion;
    document["ext_changed"] = data.ChangedExternally;
    // The reference stays valid only while no further member is added to `document`, so "states"
    // has to be the last one.
    auto& states = document["states"] = QF::Utils::Serializers::Json::object();
    for (const auto& [key, record] : data.ControllerStates) states[key] = record;
    json = std::move(document);
}

void from_json(const QF::Utils::Serializers::Json& json, StateData& data) {
    if (!json.is_object()) throw JsonException("a save document must be an object");
    // A missing version leaves the value the document already has, which PrepareJson has set when
    // the load came through it.
    if (const auto version = json.find("client_ver"); version != json.end())
        data.ClientVersion = Controller::StateJson::Int64("client_ver", *version);
    if (const auto changed = Controller::StateJson::ReadBool(json, "ext_changed")) data.ChangedExternally = *changed;
    const auto states = json.find("states");
    // Returns before the records are cleared: a tree without "states" leaves those of the document
    // in place.
    if (states == json.end() || states->is_null()) return;
    // Add refuses a key that is already present, so filling a document that has records would fail
    // without this.
    data.ControllerStates.Clear();
    for (const auto& [key, record] : states->items()) {
        // A refused value is named by its whole path, the record's key first (cut short: keys come from the file).
        constexpr size_t MaxKeyInPath = 64;
        // Example: a key of 70 characters appears as its first 64 followed by "...", while one of
        // 64 is shown whole.
        const std::string path =
            "states." + (key.size() > MaxKeyInPath ? key.substr(0, MaxKeyInPath) + "..." : key);
        try {
            // The argument error that Add throws for a repeated key is not among the kinds caught
            // below and passes on without the path.
            data.ControllerStates.Add(key, record.get<std::shared_ptr<Controller::State::BaseState>>());
        } catch (const QF::Utils::Serializers::JsonValueException& e) {
            throw e.Under(path);
        } catch (const QF::Utils::Serializers::JsonSerializationException& e) {
            throw QF::Utils::Serializers::JsonSerializationException("\"" + path + "\": " + e.what());
        } catch (const nlohmann::json::exception& e) {
            // An error of the JSON library leaves as the serializer's own exception type, as it
            // does from CreateJson.
            throw QF::Utils::Serializers::JsonSerializationException("\"" + path + "\": " + e.what());
        }
    }
}

}  // namespace Dozered::Core::State
