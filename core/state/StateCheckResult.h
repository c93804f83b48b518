#pragma once

namespace Dozered::Core::State {

// The outcome of checking a save document against the running build.
enum class StateCheckResult { Success = 0, MigrationNeeded = 1, SaveFromFuture = 2, Failed = 3 };

// The member name, as messages print it.
const char* ToString(StateCheckResult result);

}  // namespace Dozered::Core::State
