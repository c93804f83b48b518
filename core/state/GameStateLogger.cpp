/*
 * Keeps the outcome of a document's latest save in the engine preferences, where a later run can
 * read it back. On the main thread a result goes straight there; on another thread it is parked in
 * a mutex-guarded map until ApplyDelayedSaveResult runs on the main thread. The started mark is
 * flushed before the outcome is known, so a run that ends in between leaves it behind.
 */
#include "core/state/GameStateLogger.h"

#include <map>
#include <mutex>

#include "engine/async/MainThreadDispatcher.h"
#include "engine/core/Engine.h"
#include "foundation/util/ExceptionText.h"

namespace Dozered::Core::State {
namespace {

struct Delayed {
    std::mutex mutex;
    // One result per document: a later write of the same document replaces the
    // earlier one, and the other document's result is not lost.
    std::map<std::string, std::string> results;
};

Delayed& TheDelayed() {
    static Delayed delayed;
    return delayed;
}

}  // namespace

std::string GameStateLogger::GetSaveResultKey(const std::string& stateName) { return stateName + "_latest_result"; }

void GameStateLogger::OnSaveStarted(const std::string& stateName) { OnSavesStarted({stateName}); }

void GameStateLogger::OnSavesStarted(const std::vector<std::string>& stateNames) {
    // Marks all the names first, so that one flush covers them.
    for (const std::string& name : stateNames) SetSaveResultInternal(name, "started");
    if (engine::MainThreadDispatcher::Instance().IsMainThread()) SavePrefs();
}

void GameStateLogger::OnSaveSuccess(const std::string& stateName) { SetSaveResultInternal(stateName, "success"); }

void GameStateLogger::OnSaveFailed(const std::string& stateName, const std::exception_ptr& exception) {
    SetSaveResultInternal(stateName, exception ? QF::Utils::ExceptionText::ShortTypeName(exception) : "null");
}

void GameStateLogger::SetSaveResultInternal(const std::string& stateName, const std::string& value) {
    if (engine::MainThreadDispatcher::Instance().IsMainThread()) {
        ApplySaveResult(stateName, value);
        return;
    }
    Delayed& delayed = TheDelayed();
    std::lock_guard lock(delayed.mutex);
    // A worker that reports started and then success for one name leaves only success here.
    delayed.results[stateName] = value;
}

void GameStateLogger::ApplySaveResult(const std::string& stateName, const std::string& value) {
    engine::Engine* running = engine::Engine::TryCurrent();
    // Without a running engine the result is dropped, even a parked one, which has already left
    // the map by then.
    if (!running) return;
    running->Prefs().SetString(GetSaveResultKey(stateName), value);
}

void GameStateLogger::SavePrefs() {
    if (engine::Engine* running = engine::Engine::TryCurrent()) running->Prefs().Save();
}

void GameStateLogger::ApplyDelayedSaveResult() {
    if (!engine::MainThreadDispatcher::Instance().IsMainThread()) return;
    std::map<std::string, std::string> results;
    {
        Delayed& delayed = TheDelayed();
        std::lock_guard lock(delayed.mutex);
        // Swapping empties the shared map under the lock and lets the preference writes run
        // outside it; a result parked meanwhile waits for the next call.
        results.swap(delayed.results);
    }
    for (const auto& [name, value] : results) ApplySaveResult(name, value);
}

std::string GameStateLogger::GetPreviousSaveResult(const std::string& stateName) {
    engine::Engine* running = engine::Engine::TryCurrent();
    const std::string key = GetSaveResultKey(stateName);
    // Parked results don't count here: until they are applied, the caller gets the older stored
    // value or unknown.
    if (!running || !running->Prefs().HasKey(key)) return "unknown";
    return running->Prefs().GetString(key);
}

void GameStateLogger::ClearDelayedForTests() {
    Delayed& delayed = TheDelayed();
    std::lock_guard lock(delayed.mutex);
    delayed.results.clear();
}

}  // namespace Dozered::Core::State
