/*
 * Moves a game state between memory and its two save documents, one local and one global. Loading
 * reads the local document and then the global one, hands what can be used to the state, sets
 * damaged files aside and runs the post-load phases only when both count as loaded. Saving runs in
 * three steps, prepare, write and finish, and one StateDocumentWrite carries the text, the ticket
 * and the outcome from step to step. The ticket is drawn while preparing, so a write that runs
 * late can tell that its file already holds a later text. The analytics sink outlives the calls
 * and is shared under a mutex.
 */
#include "core/state/GameStateSerializer.h"

#include <chrono>
#include <filesystem>
#include <mutex>

#include "core/context/Configs.h"
#include "values/DarividIvuDov.h"
#include "core/state/DocumentWriteOrder.h"
#include "core/state/GameState.h"
#include "core/state/GameStateLogger.h"
#include "core/state/exceptions/StateExceptions.h"
#include "core/utils/JsonUtils.h"
#include "core/utils/VersionUtility.h"
#include "foundation/files/AndroidFsWrapper.h"
#include "foundation/files/FileUtils.h"
#include "foundation/files/XmlUtils.h"
#include "foundation/logging/Log.h"
#include "foundation/util/DateTime.h"
#include "foundation/util/InvalidArgumentException.h"

namespace Dozered::Core::State {

using Exceptions::GameStateLoadException;
using Exceptions::GameStateSaveException;
using QF::Utils::FileUtils;
using QF::Utils::JsonUtils::JsonLoadResult;
using QF::Utils::JsonUtils::JsonLoadResultType;
using QF::Utils::Logger::Log;
using QF::Utils::Xml::XmlUtils;
namespace fs = std::filesystem;

namespace {

// The mutex covers the function beside it: replacing, testing and copying the sink all take the
// lock first.
struct Sink {
    std::mutex mutex;
    GameStateSerializer::AnalyticsSink sink;
};

// A static inside the function is built on first use, so the sink can be set before the other
// globals of the program are ready.
Sink& TheSink() {
    static Sink sink;
    return sink;
}

void LogAnalyticsEvent(const std::string& eventName, const GameStateSerializer::AnalyticsProperties& properties) {
    GameStateSerializer::AnalyticsSink sink;
    {
        std::lock_guard lock(TheSink().mutex);
        // Copied under the lock and called after it is released. A sink that itself called
        // SetAnalyticsSink or HasAnalyticsSink would otherwise lock the same non-recursive mutex
        // twice.
        sink = TheSink().sink;
    }
    if (sink) sink(eventName, properties);
}

// Asked anew for each load and each prepared write. PrepareDocument stores the answer in the
// write, so the file step doesn't consult the configuration.
bool EncryptState() { return Context::Configs::Current().EnableEncryptState; }

}  // namespace

void GameStateSerializer::SetAnalyticsSink(AnalyticsSink sink) {
    std::lock_guard lock(TheSink().mutex);
    TheSink().sink = std::move(sink);
}

bool GameStateSerializer::HasAnalyticsSink() {
    std::lock_guard lock(TheSink().mutex);
    return static_cast<bool>(TheSink().sink);
}

std::string GameStateSerializer::GetStateName(bool localSave, std::string_view suffix) {
    std::string name = localSave ? "localSave.json" : "save.json";
    // The suffix goes after the extension: "_x" gives "save.json_x", not "save_x.json".
    name += suffix;
    return name;
}

std::string GameStateSerializer::GetStatePath(const std::string& stateName) {
    return XmlUtils::GetDefaultDocumentPath(stateName);
}

std::string GameStateSerializer::GetStatePath(bool localSave, std::string_view suffix) {
    return GetStatePath(GetStateName(localSave, suffix));
}

std::string GameStateSerializer::RootPath(const GameState& state) {
    // Loading and saving both find their folder here. If one of them resolved it differently, a
    // state with a DocumentPath of its own would not read back what it wrote.
    return state.DocumentPath().empty() ? XmlUtils::GetDefaultDataDirectory() : state.DocumentPath();
}

void GameStateSerializer::DeleteSaveFiles(bool localSave) {
    try {
        const std::string path = GetStatePath(localSave);
        // The deletion is passed to DocumentWriteOrder, which also hands out the write tickets,
        // rather than done on the files directly. Keep file changes of these documents going
        // through it.
        DocumentWriteOrder::Delete(path, [&path] {
            FileUtils::DeleteAllFiles(path);
            FileUtils::DeleteAllFiles(path + FileUtils::BackupSuffix);
        });
    } catch (...) {
        Log::TraceException(std::current_exception(), true);
    }
}

// ---- Loading ----

bool GameStateSerializer::TryLoad(GameState& state, std::string_view stateSuffix) {
    LoadOutcome local = LoadOutcome::NotFound;
    LoadOutcome global = LoadOutcome::NotFound;
    QF::Utils::DocumentFileSupport::Refusals refused;
    // Both documents are read even when the first one fails, because the choice of what to set
    // aside needs both outcomes.
    const bool localLoaded = TryLoad(state, stateSuffix, true, local, refused);
    const bool globalLoaded = TryLoad(state, stateSuffix, false, global, refused);

    // The player starts afresh from here, and the next saves would rotate what
    // was read (and could not be used) into ".bac" and then away. When a
    // document was there but can't be used, keep both documents out of the way.
    const bool damaged = local == LoadOutcome::Unusable || global == LoadOutcome::Unusable;
    const bool startsFresh = !localLoaded || !globalLoaded;
    // Example: a global document that is Unusable beside an Applied local one means a fresh start,
    // so both are moved. A local document that is merely unreadable still counts as loaded, so
    // with an Applied global one there is no fresh start and only the local files are moved.
    for (const bool localSave : {true, false}) {
        const LoadOutcome outcome = localSave ? local : global;
        if (outcome != LoadOutcome::Unusable && !(startsFresh && damaged && outcome == LoadOutcome::Applied)) continue;
        // A document that loaded goes aside with the other one, which can't be used.
        const std::string otherwise =
            outcome == LoadOutcome::Applied ? "it goes with '" + GetStateName(!localSave, stateSuffix) + "', which can't be used" : "";
        // Caught for each document by itself, so a failure with one is logged and the other still
        // gets its turn.
        try {
            MoveAside(XmlUtils::GetDocumentPath(RootPath(state), GetStateName(localSave, stateSuffix)), refused,
                      otherwise);
        } catch (...) {
            Log::TraceException(std::current_exception(), true);
        }
    }

    if (startsFresh) return false;
    // The two results are kept in variables so that the global phase runs even when the local one
    // failed; joining the calls with && would skip it.
    const bool localPosted = TryPostLoad(state, true);
    const bool globalPosted = TryPostLoad(state, false);
    return localPosted && globalPosted;
}

bool GameStateSerializer::TryLoad(GameState& state, std::string_view stateSuffix, bool localSave,
                                  LoadOutcome& outcome, QF::Utils::DocumentFileSupport::Refusals& refused) {
    const std::string name = GetStateName(localSave, stateSuffix);
    try {
        return LoadStateByName(state, localSave, name, outcome, refused);
    } catch (...) {
        // A controller that can't take its record: the document is no use to this build.
        outcome = LoadOutcome::Unusable;
        const std::exception_ptr failure = std::current_exception();
        Log::TraceException(GameStateLoadException(name, failure), true);
        // Why, for the line that sets the document aside (a folder that can't be named has nothing to set aside).
        try {
            refused.emplace_back(XmlUtils::GetDocumentPath(RootPath(state), name),
                                 QF::Utils::DocumentFileSupport::Why(failure));
        } catch (...) {
        }
        return false;
    }
}

bool GameStateSerializer::LoadStateByName(GameState& state, bool localSave, const std::string& stateName,
                                          LoadOutcome& outcome, QF::Utils::DocumentFileSupport::Refusals& refused) {
    const std::string rootPath = RootPath(state);
    const std::string path = XmlUtils::GetDocumentPath(rootPath, stateName);
    const JsonLoadResult result =
        Utils::JsonUtils::LoadJsonDocumentFromDirectory(stateName, EncryptState(), rootPath, localSave, 0, &refused);
    bool valid = ValidateLoadResult(path, stateName, result);

    // A document from a newer build counts as loaded, but its records are not applied: the state
    // is only flagged. Since a global save does exist, the session is not the first one either.
    if (Utils::JsonUtils::IsFromFutureResult(result)) {
        outcome = LoadOutcome::FromFuture;
        state.SetIsFromFuture(true);
        if (!localSave) state.SetIsFirstSession(false);
        valid = true;
    } else {
        // A parsed document of another type gives a null pointer here and is then treated like one
        // that failed to load.
        const auto document = result.Success() ? std::dynamic_pointer_cast<StateData>(result.Document()) : nullptr;
        if (document) {
            outcome = LoadOutcome::Applied;
        } else {
            // The backup counts as well. With the main file gone and a backup that can't be read,
            // the outcome is Unusable rather than NotFound, so TryLoad sets the backup aside
            // before new saves can replace it.
            const bool anyFile = FileUtils::Exists(path) || FileUtils::Exists(path + FileUtils::BackupSuffix);
            outcome = anyFile ? LoadOutcome::Unusable : LoadOutcome::NotFound;
        }
        // Called without a document too, because LoadJson is what marks a missing global save as a
        // first session.
        LoadJson(state, localSave, stateName, document.get());
        // LoadJson leaves a document with a newer client version unapplied, so Applied is
        // corrected here. TryLoad then keeps its hands off the file, which a newer build can still
        // read.
        if (document && Utils::VersionUtility::IsVersionFromFuture(document->ClientVersion)) outcome = LoadOutcome::FromFuture;
    }
    // The local document is optional: missing or unreadable, it doesn't fail the load. Only an
    // exception on the way, caught in TryLoad, does that.
    return localSave ? true : valid;
}

bool GameStateSerializer::ValidateLoadResult(const std::string& statePath, const std::string& stateName,
                                             const JsonLoadResult& loadResult) {
    // A failure that brings no exception is returned without a log entry; only one with a cause is
    // reported below.
    if (loadResult.Success() || !loadResult.Exception()) return loadResult.Success();
    // How the last write of this document ended goes into the report, which helps to tell an
    // interrupted save from a file damaged later.
    const std::string previous = GameStateLogger::GetPreviousSaveResult(stateName);
    if (Context::Configs::IsAndroid()) {
        Log::TraceException(GameStateLoadException(statePath, previous, XmlUtils::GetDefaultDataDirectory(),
                                                   QF::Utils::AndroidFsWrapper::GetFilesDir(),
                                                   QF::Utils::AndroidFsWrapper::GetExternalFilesDir(),
                                                   loadResult.Exception()),
                            true);
    } else {
        Log::TraceException(GameStateLoadException(statePath, previous, loadResult.Exception()), true);
    }
    return false;
}

void GameStateSerializer::LoadJson(GameState& state, bool localSave, const std::string& stateName,
                                   const StateData* stateData) {
    (void)stateName;
    // Only the global document decides this, so a lost local one doesn't turn a returning player
    // into a new one. It is set before the version test, so a newer document also counts as an
    // earlier session.
    if (!localSave) state.SetIsFirstSession(stateData == nullptr);
    if (!stateData) return;
    if (Utils::VersionUtility::IsVersionFromFuture(stateData->ClientVersion)) {
        state.SetIsFromFuture(true);
        return;
    }
    // An exception from here travels up to TryLoad, which marks the document Unusable.
    state.Load(localSave, *stateData);
}

void GameStateSerializer::MoveAside(const std::string& path, const QF::Utils::DocumentFileSupport::Refusals& refused,
                                    const std::string& otherwise) {
    for (const std::string& file : {path, path + FileUtils::BackupSuffix}) {
        if (!FileUtils::Exists(file)) continue;
        std::string why = otherwise;
        // A reason recorded for this very file replaces the general one, and with several for the
        // same file the last one stands.
        for (const auto& [refusedFile, reason] : refused)
            if (refusedFile == file) why = reason;
        const std::string because = why.empty() ? "" : " (" + why + ")";
        // Inside the loop, so that a document that can't be moved doesn't keep its backup from
        // being moved.
        try {
            const std::string target = FileUtils::KeepAside(file, "corrupt");
            Log::TraceErrorFormat(DarividIvuDov::GameState,
                                  "GameStateSerializer.MoveAside: the save file '{0}' can't be used{2}; it was kept as '{1}'",
                                  file, target, because);
        } catch (const std::exception& e) {
            Log::TraceErrorFormat(DarividIvuDov::GameState,
                                  "GameStateSerializer.MoveAside: can't move the unusable save file '{0}' aside: {1}",
                                  file, std::string(e.what()));
        }
    }
}

void GameStateSerializer::LoadEmptyState(GameState& state) {
    TryPostLoad(state, true);
    // Set between the two phases: the global phase must already see a first session. A phase that
    // raises is logged in TryPostLoad and doesn't stop the other.
    state.SetIsFirstSession(true);
    TryPostLoad(state, false);
}

bool GameStateSerializer::TryPostLoad(GameState& state, bool localSave) {
    try {
        state.PostLoad(localSave);
        return true;
    } catch (...) {
        Log::TraceException(GameStateLoadException(GetStateName(localSave), std::current_exception()), true);
        return false;
    }
}

// ---- Saving ----

std::shared_ptr<StateData> GameStateSerializer::GenerateStateDataObject(GameState& state, bool localSave) {
    auto document = std::make_shared<StateData>();
    // The loader compares this stamp with its own version to recognise a document from a newer
    // build.
    document->ClientVersion = Utils::VersionUtility::Current().ClientUniqueVer();
    document->ChangedExternally = false;
    try {
        state.Save(localSave, *document);
        return document;
    } catch (...) {
        Log::TraceException(GameStateSaveException(GetStateName(localSave), std::current_exception()), true);
        // PrepareDocument turns this null into a build error, and CreateStateString turns it into
        // an exception.
        return nullptr;
    }
}

StateDocumentWrite GameStateSerializer::PrepareDocument(GameState& state, bool localSave) {
    return PrepareDocument(state, localSave, GenerateStateDataObject(state, localSave));
}

StateDocumentWrite GameStateSerializer::PrepareDocument(GameState& state, bool localSave,
                                                        std::shared_ptr<StateData> document) {
    StateDocumentWrite write;
    write.localSave = localSave;
    write.name = GetStateName(localSave);
    // Drawn on preparing, not on writing: of two saves prepared one after the other, the second
    // has the later ticket, whichever reaches the file first.
    write.ticket = DocumentWriteOrder::NextTicket();
    write.document = std::move(document);
    // A failure here is kept in the write instead of thrown, so that it passes through
    // WriteDocuments and FinishDocument like a failed file write.
    try {
        write.rootPath = RootPath(state);
        write.path = XmlUtils::GetDocumentPath(write.rootPath, write.name);
        write.encrypt = EncryptState();
        if (!write.document) throw QF::Utils::Exceptions::InvalidArgumentException::Null("data", write.name);
        write.contents = write.document->CreateJson();
    } catch (...) {
        write.buildError = std::current_exception();
    }
    return write;
}

void GameStateSerializer::WriteDocument(StateDocumentWrite& write) { WriteDocuments({&write}); }

void GameStateSerializer::WriteDocuments(const std::vector<StateDocumentWrite*>& writes) {
    using TextWrite = Utils::JsonUtils::StateTextWrite;
    std::vector<DocumentWriteOrder::Hold> holds;
    std::vector<TextWrite> texts;
    // Holds and texts are pushed together, so one index serves both. An index also stays right if
    // a vector has to grow.
    std::vector<std::pair<StateDocumentWrite*, size_t>> going;  // each with its hold and text
    holds.reserve(writes.size());
    texts.reserve(writes.size());
    std::vector<std::string> names;
    for (StateDocumentWrite* write : writes) names.push_back(write->name);
    // Marked before the file work begins, for documents without text too, whose mark is replaced
    // by a failure in the last loop.
    GameStateLogger::OnSavesStarted(names);
    for (StateDocumentWrite* write : writes) {
        if (write->buildError) {
            write->written = false;
            write->writeError = write->buildError;
            continue;
        }
        DocumentWriteOrder::Hold hold(write->path, write->ticket);
        // A file that already holds a later text keeps it; the write counts as done.
        write->written = hold.IsStale();
        // This hold is not kept, so it ends with this pass of the loop.
        if (write->written) continue;
        going.emplace_back(write, holds.size());
        holds.push_back(std::move(hold));
        // The text is passed by address, not copied: the writes must stay alive and unchanged
        // until the batch has been saved.
        texts.push_back(TextWrite{&write->contents, write->name, write->encrypt, true, write->rootPath});
    }
    // Nothing is left to save when each write was either stale or had no text.
    if (!texts.empty()) {
        std::vector<TextWrite*> batch;
        for (TextWrite& text : texts) batch.push_back(&text);
        Utils::JsonUtils::SaveStateTextsToDirectory(batch);
    }
    for (const auto& [write, index] : going) {
        write->written = texts[index].result.Success();
        write->writeError = texts[index].result.Exception();
        // Reported only after success, so a failed write never passes for the text its file now
        // holds.
        if (write->written) holds[index].Written();
    }
    // The files are let go before the outcomes are recorded, so another write of them need not
    // wait for the logger.
    holds.clear();
    // Goes over the whole list and not just the saved ones, so that stale and failed documents
    // also get an outcome in place of their "started" mark.
    for (StateDocumentWrite* write : writes) {
        if (write->written) {
            GameStateLogger::OnSaveSuccess(write->name);
        } else {
            GameStateLogger::OnSaveFailed(write->name, write->writeError);
        }
    }
}

bool GameStateSerializer::FinishDocument(const StateDocumentWrite& write) {
    if (write.written) return true;
    Log::TraceException(GameStateSaveException(write.name, write.writeError), true);
    LogAnalyticsEvent("save_failed", {{"result", "unknown"}});
    return false;
}

std::pair<bool, std::shared_ptr<StateData>> GameStateSerializer::SaveStateWithDocument(GameState& state,
                                                                                       bool localSave) {
    StateDocumentWrite write = PrepareDocument(state, localSave);
    WriteDocument(write);
    // The document is returned even when its write failed; it is null only when the records could
    // not be gathered.
    return {FinishDocument(write), write.document};
}

std::string GameStateSerializer::CreateStateString(GameState& state) {
    const auto document = GenerateStateDataObject(state, false);
    // The controller's own error was already logged while gathering the records; the caller gets
    // this exception because there is no write to keep it in.
    if (!document) throw QF::Utils::Exceptions::InvalidArgumentException::Null("data", GetStateName(false));
    return document->CreateJson();
}

}  // namespace Dozered::Core::State
