/*
 * Builds the texts of the save and load errors and names the results of a state check. The save
 * and load exceptions fill a fixed sentence with the state's name or path and hand the inner
 * exception to WrapperException. JsonStateException takes a finished message and keeps the check
 * result beside it.
 */
#include "core/state/exceptions/StateExceptions.h"

#include "foundation/util/CompositeFormat.h"

namespace Dozered::Core::State {

const char* ToString(StateCheckResult result) {
    switch (result) {
        case StateCheckResult::Success: return "Success";
        case StateCheckResult::MigrationNeeded: return "MigrationNeeded";
        case StateCheckResult::SaveFromFuture: return "SaveFromFuture";
        case StateCheckResult::Failed: return "Failed";
    }
    // Reached only by a value outside the four listed ones, such as a number cast to the enum.
    return "Unknown";
}

}  // namespace Dozered::Core::State

namespace Dozered::Core::State::Exceptions {

using QF::Utils::Format;

// For a state named "main" the text reads: Failed to save state: 'main'.
GameStateSaveException::GameStateSaveException(const std::string& stateName, std::exception_ptr innerException)
    : WrapperException(Format("Failed to save state: '{0}'.", stateName), std::move(innerException)) {}

GameStateLoadException::GameStateLoadException(const std::string& stateName, std::exception_ptr innerException)
    : WrapperException(Format("Failed to load state: '{0}'.", stateName), std::move(innerException)) {}

GameStateLoadException::GameStateLoadException(const std::string& statePath, const std::string& previousSaveResult,
                                               std::exception_ptr innerException)
    : WrapperException(Format("Failed to load state from '{0}', previousSaveResult: '{1}'", statePath,
                              previousSaveResult),
                       std::move(innerException)) {}

// The placeholders are filled by position, so the arguments must keep the order of {0} to {4};
// swapping two would put a directory under the wrong label without any compile error, since all
// five are strings.
GameStateLoadException::GameStateLoadException(const std::string& statePath, const std::string& previousSaveResult,
                                               const std::string& persistDataPath, const std::string& filesDir,
                                               const std::string& externalFilesDir, std::exception_ptr innerException)
    : WrapperException(Format("Failed to load state from '{0}', previousSaveResult: '{1}', persistentDataPath: "
                              "'{2}', filesDir: '{3}', externalFilesDir: '{4}'",
                              statePath, previousSaveResult, persistDataPath, filesDir, externalFilesDir),
                       std::move(innerException)) {}

// The message isn't run through Format here, so braces in it, as in quoted JSON, aren't taken for
// placeholders.
JsonStateException::JsonStateException(std::string message, StateCheckResult loadResult)
    : WrapperException(std::move(message)), _loadResult(loadResult) {}

JsonStateException::JsonStateException(std::string message, StateCheckResult loadResult,
                                       std::exception_ptr innerException)
    : WrapperException(std::move(message), std::move(innerException)), _loadResult(loadResult) {}

}  // namespace Dozered::Core::State::Exceptions
