#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <utility>

#include "core/state/StateData.h"

namespace Dozered::Core::State {

class GameState;

// Reads and writes the two save documents of a game state. The documents
// themselves (their text, files, backups, checks and migration) are not here
// yet: until they are, nothing is read, so every start is a first session, and
// a save builds the document in memory and reports that nothing was written.
class GameStateSerializer {
public:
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
    static bool TryLoad(GameState& state, std::string_view stateSuffix = {});
    // The post-load phases without documents, for a new player.
    static void LoadEmptyState(GameState& state);
    // The post-load phase of one document kind; false when it raised.
    static bool TryPostLoad(GameState& state, bool localSave);

    // A new document filled with the controllers' records of one kind; none
    // when a controller raised (the error is logged).
    static std::shared_ptr<StateData> GenerateStateDataObject(GameState& state, bool localSave);
    // Writes one document: (success, document).
    static std::pair<bool, std::shared_ptr<StateData>> SaveStateWithDocument(GameState& state, bool localSave);
};

}  // namespace Dozered::Core::State
