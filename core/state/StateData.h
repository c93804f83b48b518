#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "core/controller/BaseState.h"
#include "core/state/OrderedMap.h"
#include "core/state/RawControllerStateInfo.h"
#include "core/state/StateCheckResult.h"
#include "foundation/json/IJsonPayload.h"
#include "foundation/json/JsonFwd.h"

namespace Dozered::Core::State {

// One save document: the writing client's version and every controller's
// record under its key, in controller registration order. Also the text of the
// cloud copy.
class StateData : public QF::Utils::IJsonPayload {
public:
    using Json = QF::Utils::Serializers::Json;
    using MigrationMap = OrderedMap<RawControllerStateInfo>;

    int64_t ClientVersion = 0;       // "client_ver": major*10^8 + minor*10^6 + revision*10^3 + QA
    bool ChangedExternally = false;  // "ext_changed"
    OrderedMap<std::shared_ptr<Controller::State::BaseState>> ControllerStates;  // "states"

    // The document's text (one line). Throws JsonException for a record that
    // can't be written.
    std::string CreateJson() const;

    // Parses, checks, migrates and fills a document. Throws JsonException (the
    // text is no document) or JsonStateException (a document this build must
    // not use). With replaceTypePropertyName "__type" is read as "$type".
    static std::shared_ptr<StateData> CreateFromJson(std::string_view json, bool replaceTypePropertyName,
                                                     bool isLocal);
    static void CreateFromJObject(Json* obj, StateData& emptyState, bool isLocal);

    // Checks a parsed document against the running controllers: drops records
    // they no longer keep and records of unknown types, and lists the records to
    // migrate (none when there are none).
    static StateCheckResult PrepareJson(Json& obj, StateData& emptyState,
                                        std::unique_ptr<MigrationMap>& controllersToMigrate, bool isLocalState);
    static void MigrateStateJson(Json* stateObject, MigrationMap* controllersToMigrate);
    // A document of another client version gets the current type name of its
    // "player_info" record.
    static void GlobalMigrationWorkaround(Json& obj, int64_t clientVersion);
};

void to_json(QF::Utils::Serializers::Json& json, const StateData& data);
void from_json(const QF::Utils::Serializers::Json& json, StateData& data);

}  // namespace Dozered::Core::State
