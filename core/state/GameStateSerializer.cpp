#include "core/state/GameStateSerializer.h"

#include "core/state/GameState.h"
#include "foundation/files/FileUtils.h"
#include "foundation/files/XmlUtils.h"
#include "foundation/logging/Log.h"
#include "foundation/util/ProjectContextResolver.h"

namespace Dozered::Core::State {

using QF::Utils::Logger::Log;

std::string GameStateSerializer::GetStateName(bool localSave, std::string_view suffix) {
    std::string name = localSave ? "localSave.json" : "save.json";
    name += suffix;
    return name;
}

std::string GameStateSerializer::GetStatePath(const std::string& stateName) {
    return QF::Utils::Xml::XmlUtils::GetDefaultDocumentPath(stateName);
}

std::string GameStateSerializer::GetStatePath(bool localSave, std::string_view suffix) {
    return GetStatePath(GetStateName(localSave, suffix));
}

void GameStateSerializer::DeleteSaveFiles(bool localSave) {
    try {
        const std::string path = GetStatePath(localSave);
        QF::Utils::FileUtils::DeleteAllFiles(path);
        QF::Utils::FileUtils::DeleteAllFiles(path + QF::Utils::FileUtils::BackupSuffix);
    } catch (...) {
        Log::TraceException(std::current_exception(), true);
    }
}

bool GameStateSerializer::TryLoad(GameState& state, std::string_view stateSuffix) {
    (void)state;
    (void)stateSuffix;
    return false;
}

void GameStateSerializer::LoadEmptyState(GameState& state) {
    TryPostLoad(state, true);
    state.SetIsFirstSession(true);
    TryPostLoad(state, false);
}

bool GameStateSerializer::TryPostLoad(GameState& state, bool localSave) {
    try {
        state.PostLoad(localSave);
        return true;
    } catch (...) {
        Log::TraceException(std::current_exception(), true);
        return false;
    }
}

std::shared_ptr<StateData> GameStateSerializer::GenerateStateDataObject(GameState& state, bool localSave) {
    auto document = std::make_shared<StateData>();
    if (const auto version = QF::Context::ProjectContextResolver::Version()) document->ClientVersion = version->ClientUniqueVer();
    try {
        state.Save(localSave, *document);
        return document;
    } catch (...) {
        Log::TraceException(std::current_exception(), true);
        return nullptr;
    }
}

std::pair<bool, std::shared_ptr<StateData>> GameStateSerializer::SaveStateWithDocument(GameState& state,
                                                                                       bool localSave) {
    return {false, GenerateStateDataObject(state, localSave)};
}

}  // namespace Dozered::Core::State
