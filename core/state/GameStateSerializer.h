#pragma once

#include <cstdint>
#include <exception>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "core/state/StateData.h"
#include "foundation/files/DocumentFile.h"
#include "foundation/json/JsonLoadResult.h"

namespace Dozered::Core::State {

class GameState;

// A save document made into text on the main thread, ready for its file write,
// which may run on any thread.
struct StateDocumentWrite {
    bool localSave = false;
    std::string name;      // "save.json" or "localSave.json"
    std::string rootPath;  // the folder of the documents
    std::string path;
    bool encrypt = false;
    uint64_t ticket = 0;
    std::shared_ptr<StateData> document;  // none when the records could not be gathered
    std::string contents;
    std::exception_ptr buildError;  // why there is no text
    // The outcome of the write.
    bool written = false;
    std::exception_ptr writeError;
};

// Reads and writes the two save documents of a game state.
class GameStateSerializer {
public:
    using AnalyticsProperties = std::vector<std::pair<std::string, std::string>>;
    using AnalyticsSink = std::function<void(const std::string& eventName, const AnalyticsProperties& properties)>;

    // "localSave.json" or "save.json", followed by suffix.
    static std::string GetStateName(bool localSave, std::string_view suffix = {});
    // The document's path in the persistent data folder.
    static std::string GetStatePath(const std::string& stateName);
    static std::string GetStatePath(bool localSave, std::string_view suffix = {});
    // Deletes a document with its ".tmp" and ".bac" companions, and those of its
    // backup; failures are logged, never thrown.
    static void DeleteSaveFiles(bool localSave);

    // Loads both documents into the state and runs the post-load phases; false
    // when the global document could not be applied (the caller starts fresh).
    // Files that could not be used are first moved aside under a name ending in
    // ".corrupt-<UTC time>", so that the new player's saves never replace them.
    static bool TryLoad(GameState& state, std::string_view stateSuffix = {});
    static bool TryLoadSavedState(GameState& state) { return TryLoad(state); }
    // The post-load phases without documents, for a new player.
    static void LoadEmptyState(GameState& state);
    // The post-load phase of one document kind; false when it raised.
    static bool TryPostLoad(GameState& state, bool localSave);

    // A new document filled with the controllers' records of one kind; none
    // when a controller raised (the error is logged).
    static std::shared_ptr<StateData> GenerateStateDataObject(GameState& state, bool localSave);
    // Writes one document: (success, document).
    static std::pair<bool, std::shared_ptr<StateData>> SaveStateWithDocument(GameState& state, bool localSave);
    static bool SaveState(GameState& state, bool localSave) { return SaveStateWithDocument(state, localSave).first; }
    // The text of a global document of the running controllers, not written.
    static std::string CreateStateString(GameState& state);

    // The three steps of a write, for a save whose file work runs on a worker:
    // Prepare and Finish on the main thread, Write on any thread.
    static StateDocumentWrite PrepareDocument(GameState& state, bool localSave);
    // The same for a given document (the cloud copy that replaces the save).
    static StateDocumentWrite PrepareDocument(GameState& state, bool localSave, std::shared_ptr<StateData> document);
    static void WriteDocument(StateDocumentWrite& write);
    // Several documents at once (a save's global and local ones), sharing the
    // device barriers; each succeeds or fails on its own.
    static void WriteDocuments(const std::vector<StateDocumentWrite*>& writes);
    // Logs and reports a failed write; returns whether it was written.
    static bool FinishDocument(const StateDocumentWrite& write);

    // Where the analytics events of the save go ("save_failed" with "result").
    // The application points it at its analytics; until then they are dropped.
    static void SetAnalyticsSink(AnalyticsSink sink);
    static bool HasAnalyticsSink();

private:
    enum class LoadOutcome { Applied, NotFound, Unusable, FromFuture };
    // `refused` receives each file that could not be used, with why.
    static bool TryLoad(GameState& state, std::string_view stateSuffix, bool localSave, LoadOutcome& outcome,
                        QF::Utils::DocumentFileSupport::Refusals& refused);
    static bool LoadStateByName(GameState& state, bool localSave, const std::string& stateName,
                                LoadOutcome& outcome, QF::Utils::DocumentFileSupport::Refusals& refused);
    static bool ValidateLoadResult(const std::string& statePath, const std::string& stateName,
                                   const QF::Utils::JsonUtils::JsonLoadResult& loadResult);
    static void LoadJson(GameState& state, bool localSave, const std::string& stateName, const StateData* stateData);
    static std::string RootPath(const GameState& state);
    // Renames the document and its backup, where they exist, out of the way of the next saves.
    // Keeps the document and its backup aside, each line with why it can't be used.
    static void MoveAside(const std::string& path, const QF::Utils::DocumentFileSupport::Refusals& refused,
                          const std::string& otherwise);
};

}  // namespace Dozered::Core::State
