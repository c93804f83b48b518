#pragma once

#include <exception>
#include <string>

#include "core/state/StateCheckResult.h"
#include "foundation/json/JsonExceptions.h"
#include "foundation/util/WrapperException.h"

namespace Dozered::Core::State::Exceptions {

using QF::Utils::Exceptions::WrapperException;

// "Failed to save state: 'save.json'."
class GameStateSaveException : public WrapperException {
public:
    GameStateSaveException(const std::string& stateName, std::exception_ptr innerException);
};

class GameStateLoadException : public WrapperException {
public:
    // "Failed to load state: 'save.json'."
    GameStateLoadException(const std::string& stateName, std::exception_ptr innerException);
    // "Failed to load state from '{0}', previousSaveResult: '{1}'"
    GameStateLoadException(const std::string& statePath, const std::string& previousSaveResult,
                           std::exception_ptr innerException);
    // The same with the Android folders a support report needs.
    GameStateLoadException(const std::string& statePath, const std::string& previousSaveResult,
                           const std::string& persistDataPath, const std::string& filesDir,
                           const std::string& externalFilesDir, std::exception_ptr innerException);
};

// A document that is JSON but no usable save document. Derives from the JSON
// library's error as well, so that readers which catch JSON errors see it.
class JsonStateException : public WrapperException {
public:
    JsonStateException(std::string message, StateCheckResult loadResult);
    JsonStateException(std::string message, StateCheckResult loadResult, std::exception_ptr innerException);

    StateCheckResult LoadResult() const { return _loadResult; }

private:
    StateCheckResult _loadResult;
};

}  // namespace Dozered::Core::State::Exceptions
