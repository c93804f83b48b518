#pragma once

#include <exception>
#include <string>
#include <vector>

namespace Dozered::Core::State {

// The outcome of the latest write of each save document, kept in the engine's
// preferences under the document name followed by "_latest_result" ("started",
// "success" or the short type name of the failure), so that a later failed load
// can tell how the last write of that file ended.
//
// Only the "started" marks reach the disk at once, in one write of the
// preferences for all documents of a save: an outcome rides along with the
// next write of the preferences (the next save's marks, or the quit), since
// until then the document just written is what the next load reads.
//
// Preferences belong to the main thread. A result recorded on another thread is
// held back, the latest one per document, until ApplyDelayedSaveResult runs on
// the main thread.
class GameStateLogger {
public:
    static std::string GetSaveResultKey(const std::string& stateName);

    static void OnSaveStarted(const std::string& stateName);
    // The marks of the documents of one save, written to the disk together.
    static void OnSavesStarted(const std::vector<std::string>& stateNames);
    static void OnSaveSuccess(const std::string& stateName);
    static void OnSaveFailed(const std::string& stateName, const std::exception_ptr& exception);

    // Main thread only: stores what worker threads recorded; nothing elsewhere.
    static void ApplyDelayedSaveResult();
    // The stored value, or "unknown".
    static std::string GetPreviousSaveResult(const std::string& stateName);

    // Tests: forget results held back.
    static void ClearDelayedForTests();

private:
    static void SetSaveResultInternal(const std::string& stateName, const std::string& value);
    static void ApplySaveResult(const std::string& stateName, const std::string& value);
    static void SavePrefs();
};

}  // namespace Dozered::Core::State
