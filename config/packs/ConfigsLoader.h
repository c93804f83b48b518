/*
 * Serves configuration objects from two caches keyed by file name and renews the saved ones in
 * download cycles. A read tries the saved cache, the listed saved file, the embedded cache and
 * then the asset. DownloadNewestConfigs opens a cycle with one queue task per pack; when no
 * download is unfinished, TryStartProcessing hands the queue to a processor, and ProcessTasks
 * later sees the result, closes the cycle and resolves its promise. The worker's callbacks share
 * the state object, so its entries and pack set are touched under its lock, while queue, processor
 * and promise are used without one.
 */
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <utility>

#include "config/mapper/CustomXmlParser.h"
#include "config/mapper/IParseableConfig.h"
#include "config/mapper/TypeRef.h"
#include "config/packs/ConfigKind.h"
#include "config/packs/ConfigPackExceptions.h"
#include "config/packs/ConfigsLoaderState.h"
#include "config/packs/ConfigsProcessor.h"
#include "config/packs/ConfigsSettings.h"
#include "config/packs/ConfigsTaskQueue.h"
#include "config/packs/ConfigsUtils.h"
#include "config/packs/Configs_Updated.h"
#include "config/packs/IConfigPackLoader.h"
#include "engine/async/Promise.h"
#include "engine/core/Engine.h"
#include "foundation/engine/EngineContext.h"
#include "foundation/events/EventManager.h"
#include "foundation/files/XmlUtils.h"
#include "foundation/logging/Log.h"
#include "foundation/util/VersionInfo.h"
#include "foundation/xml/XmlElementExtensions.h"

namespace QF::Configs {

// Hands out the newest object of a configuration type and variant (the saved
// one, else the built-in one), and runs the download cycles that replace the
// saved set: every pack is fetched, then processed on one worker, and the new
// objects take over only when every pack succeeded. Main thread, apart from the
// worker's merge of a successful cycle.
template <typename T>
class ConfigsLoader {
public:
    // Rewrites a document before it is loaded (root, configuration name, variant).
    using Preprocessor =
        std::function<bool(QF::Xml::XmlNode root, const std::string& configName, const std::string& variant)>;
    using Action = std::function<void()>;

    // The context is kept as a handle, so the destructor can tell whether it still exists. With
    // configurations enabled, construction also reads the saved index, which needs a current
    // engine for the data path.
    ConfigsLoader(QF::Context::VersionInfo version, QF::Utils::EngineContext& engineContext,
                  std::shared_ptr<const ConfigsSettings<T>> settings, std::shared_ptr<const ConfigsUtils<T>> utils,
                  std::shared_ptr<IConfigPackLoader<T>> packLoader,
                  std::shared_ptr<const QF::Core::ConfigSerializer::CustomXmlParser> parser)
        : _version(std::move(version)),
          _settings(std::move(settings)),
          _utils(std::move(utils)),
          _packLoader(std::move(packLoader)),
          _state(std::make_shared<ConfigsLoaderState<T>>()),
          _parser(std::move(parser)),
          _engineContext(engineContext.HandleAs<QF::Utils::EngineContext>()) {
        engineContext.AddUpdateCallback(UpdateCallback());
        // The destructor takes back only the update callback, so this one can run after the loader
        // is gone; the expired pointer then keeps it from touching the loader.
        std::weak_ptr<int> alive = _alive;
        engineContext.AddDestroyCallback(QF::Utils::EngineContext::Callback([this, alive] {
            if (!alive.expired()) StopBackgroundProcessing();
        }));
        ResetLastLoadTime();
        LoadSavedEntries();
    }

    ~ConfigsLoader() {
        // The index and merge callbacks given to the worker own copies or shared pointers of what
        // they use, so neither reaches into this object while it is destroyed.
        StopBackgroundProcessing();
        if (auto* context = _engineContext.Get()) context->RemoveUpdateCallback(UpdateCallback());
    }
    ConfigsLoader(const ConfigsLoader&) = delete;
    ConfigsLoader& operator=(const ConfigsLoader&) = delete;

    const ConfigsLoaderState<T>& State() const { return *_state; }

    // ---- Object access ----
    //
    // Each typed operation is a thin wrapper over one that takes the type's
    // ConfigKind, so that the work is compiled once for all the types.

    template <typename C>
    std::shared_ptr<C> GetLatest(const std::string& variant = {}) {
        return std::dynamic_pointer_cast<C>(GetLatest(ConfigKind::Of<C>(), variant));
    }
    // An object of the kind's type (or nullptr).
    std::shared_ptr<IConfig> GetLatest(const ConfigKind& kind, const std::string& variant = {}) {
        // A cached saved object of another type counts as absent here, so the read goes on to the
        // built-in one.
        if (auto saved = GetFromSave(kind, variant)) return saved;
        return GetEmbedded(kind, variant);
    }

    template <typename C>
    std::shared_ptr<C> GetEmbedded(const std::string& variant = {}) {
        return std::dynamic_pointer_cast<C>(GetEmbedded(ConfigKind::Of<C>(), variant));
    }
    std::shared_ptr<IConfig> GetEmbedded(const ConfigKind& kind, const std::string& variant = {}) {
        const std::string fileName = GetUniqueConfigFilename(kind.Type, variant);
        // A cached object that is not of the kind's type ends the read with nullptr; the asset is
        // not parsed in its place.
        if (auto cached = _state->EmbeddedConfigs.TryGetValue(fileName)) return OfKind(kind, cached->Config());
        std::shared_ptr<IConfig> obj = kind.Make();
        const std::string path = _utils->GetEmbeddedConfigPathByType(kind.Type, variant);
        if (path.empty()) return nullptr;
        try {
            const auto document = QF::Utils::Xml::XmlUtils::LoadXmlDocumentFromAssets(path);
            if (!document) return nullptr;
            const QF::Xml::XmlNode root = RootOf(*document);
            if (!root) return nullptr;
            TryPostprocessConfig(root, kind.Type.ShortName(), variant);
            // An object whose load reports false is still returned but not cached, so the next
            // call parses the asset again. ParseSavedFile is stricter and gives nullptr in that
            // case.
            if (LoadConfigObject(*obj, root)) _state->EmbeddedConfigs.TryAdd(fileName, Impl::ConfigInfo(obj, variant, fileName));
            return obj;
        } catch (...) {
            LogParseException(fileName);
            return nullptr;
        }
    }

    template <typename C>
    std::shared_ptr<C> GetOutdatable(bool& isOutdated, const std::string& variant = {}) {
        const ConfigKind kind = ConfigKind::Of<C>();
        if (auto saved = GetFromSave(kind, variant)) {
            isOutdated = false;
            return std::dynamic_pointer_cast<C>(saved);
        }
        const ConfigSetup<T>* setup = _utils->TryCreateSetupByType(kind.Type);
        {
            std::lock_guard lock(_state->Lock);
            // Only a registered type can be outdated, and only while its pack is not among the
            // downloaded ones. A type without a setup gets its built-in object with isOutdated
            // false.
            isOutdated = setup && !_state->DownloadedConfigsPacks.contains(setup->Pack());
        }
        return std::dynamic_pointer_cast<C>(GetEmbedded(kind, variant));
    }

    template <typename C>
    void Unload(const std::string& variant = {}) {
        Unload(QF::Core::ConfigSerializer::TypeRef::Of<C>(), variant);
    }
    // Drops the cached objects only. The saved file and its index entry stay, so the next read
    // loads them afresh, and callers that hold the old object keep it alive through their shared
    // pointer.
    void Unload(const QF::Core::ConfigSerializer::TypeRef& type, const std::string& variant = {}) {
        const std::string fileName = GetUniqueConfigFilename(type, variant);
        _state->ConfigsFromSave.TryRemove(fileName);
        _state->EmbeddedConfigs.TryRemove(fileName);
    }
    void ClearEmbeddedConfigs() { _state->EmbeddedConfigs.Clear(); }
    void ClearSavedConfigs() { _state->ConfigsFromSave.Clear(); }

    template <typename C>
    bool HasConfigInSave(const std::string& variant = {}) {
        // Asks the index, not the cache or the disk: a listed file may still fail to load and be
        // dropped at its first read.
        const std::string fileName = GetUniqueConfigFilename<C>(variant);
        std::lock_guard lock(_state->Lock);
        return _state->SavedEntries.contains(fileName);
    }
    template <typename C>
    std::string GetUniqueConfigFilename(const std::string& variant = {}) const {
        return GetUniqueConfigFilename(QF::Core::ConfigSerializer::TypeRef::Of<C>(), variant);
    }
    std::string GetUniqueConfigFilename(const QF::Core::ConfigSerializer::TypeRef& type,
                                        const std::string& variant = {}) const {
        return _utils->GetUniqueConfigFileName(type, variant);
    }
    // Loads the saved file into the cache when run; one that does not load is dropped.
    template <typename C>
    Action LoadFromSaveToCache(const std::string& variant = {}) {
        // The action captures this without the _alive check, so it must run while the loader
        // exists. Its effect is the cache entry; the returned object is discarded.
        return [this, variant] { LoadSavedFile(ConfigKind::Of<C>(), GetUniqueConfigFilename<C>(variant), variant); };
    }

    template <typename C>
    std::optional<QF::Xml::XmlDocument> LoadEmbeddedAsset(const std::string& variant = {}) {
        // An object that is already cached needs no document. The resulting nullopt can be passed
        // on to LoadEmbeddedFromDocument, whose action then does nothing.
        if (_state->EmbeddedConfigs.ContainsKey(GetUniqueConfigFilename<C>(variant))) return std::nullopt;
        const std::string path = _utils->template GetEmbeddedConfigPathByType<C>(variant);
        if (path.empty()) return std::nullopt;
        return QF::Utils::Xml::XmlUtils::LoadXmlDocumentFromAssets(path);
    }

    template <typename C>
    Action LoadEmbeddedFromDocument(std::optional<QF::Xml::XmlDocument> xmlDoc, std::string filename,
                                    std::string variant) {
        // The document moves into the action, so reading the asset and building the object can
        // happen at different times. The action must not outlive the loader.
        return [this, xmlDoc = std::move(xmlDoc), filename = std::move(filename), variant = std::move(variant)] {
            std::shared_ptr<IConfig> obj = std::make_shared<C>();
            if (!xmlDoc) return;
            const QF::Xml::XmlNode root = RootOf(*xmlDoc);
            if (!root) return;
            try {
                TryPostprocessConfig(root, ShortName<C>(), variant);
                // Unlike GetEmbedded, this replaces an entry that a read may have cached between
                // the two steps. An object whose load reports false is dropped.
                if (LoadConfigObject(*obj, root))
                    _state->EmbeddedConfigs.AddOrReplace(filename, Impl::ConfigInfo(obj, variant, filename));
            } catch (...) {
                LogParseException(filename);
            }
        };
    }

    // Applies to documents loaded from now on; objects already cached keep the form they were
    // built in until they are unloaded or replaced.
    void SetConfigPreprocessor(Preprocessor hook) { _configPreprocessorFunc = std::move(hook); }

    // ---- Downloads ----

    engine::Promise<void> DownloadNewestConfigs() {
        // A queue exists for as long as a cycle is open. During the downloads callers share the
        // cycle's promise; once only processing remains, they get an already resolved one and do
        // not wait for the new objects.
        if (_queue) {
            if (_queue->HasUnfinishedDownloads()) return *_commonPromise;
            return engine::Promise<void>::Resolved();
        }
        if (_settings->EnableRequestPeriodCheck()) {
            const double now = RealtimeSinceStartup();
            if (!IsDownloadAllowedByTime(now)) return engine::Promise<void>::Resolved();
            // Recorded before the downloads start, so a cycle that fails uses up the period as
            // well.
            _lastRequestTime = now;
        }
        // With configurations turned off nothing is fetched. Marking the packs as downloaded makes
        // GetOutdatable report the built-in objects as current.
        if (!_settings->EnableConfigs()) {
            std::lock_guard lock(_state->Lock);
            for (T pack : _settings->Packs()) _state->DownloadedConfigsPacks.insert(pack);
            return engine::Promise<void>::Resolved();
        }
        _commonPromise = engine::Promise<void>();
        // This copy stays valid for the caller even if _commonPromise is cleared while the
        // downloads are being started.
        auto promise = *_commonPromise;
        // TryStartProcessing returns early while a processor is set, so one left over would keep
        // this cycle from being processed.
        _processor.reset();
        _queue = std::make_shared<Impl::ConfigsTaskQueue<T>>(_settings, _utils);
        for (T pack : _settings->Packs()) StartDownloadNewestConfigs(pack);
        return promise;
    }

    bool CanStartDownloadNewConfigs() const {
        return _settings->EnableConfigs() && IsDownloadAllowedByTime(RealtimeSinceStartup()) && !_queue;
    }
    bool IsLatestDownloadSuccess() const { return _state->LatestSuccess.load(); }
    // Packs listed in the saved index count too, so this can be true before this run has
    // downloaded anything.
    bool IsNewestConfigsDownloaded(T pack) const {
        std::lock_guard lock(_state->Lock);
        return _state->DownloadedConfigsPacks.contains(pack);
    }
    // Places the last request one second more than a period in the past. With a period of 60 s it
    // becomes -61, and at time 0 the check -61 + 60 <= 0 allows a request at once.
    void ResetLastLoadTime() { _lastRequestTime = -(PeriodSeconds() + 1); }

    // ---- Driven by the engine context ----

    void ProcessTasks() {
        if (!_processor) return;
        _processor->ProcessOnMainThread();
        // There is no result while the worker is still busy; the cycle stays open and the next
        // update looks again.
        if (!_processor->GetResult()) return;
        // The cycle is closed before anyone is told, so a promise continuation or event listener
        // that asks for a new download does not find the old queue.
        _queue.reset();
        _processor.reset();
        if (_commonPromise) {
            auto promise = *_commonPromise;
            // Cleared before Resolve: a continuation may start a new cycle, whose promise would be
            // lost if the member were reset afterwards.
            _commonPromise.reset();
            promise.Resolve();
        }
        // Fired when a cycle ends, whether or not it succeeded; listeners can tell the two apart
        // with IsLatestDownloadSuccess.
        QF::Events::EventManager::Fire(Configs_Updated{});
    }

    // The running worker ends without a result; the cycle's promise stays pending.
    void StopBackgroundProcessing() {
        if (_processor) _processor->Stop();
    }

private:
    using Queue = Impl::ConfigsTaskQueue<T>;
    using Result = typename Queue::Result;

    // Binds the same object and method on each call, so the destructor can name the callback that
    // the constructor registered.
    QF::Utils::EngineContext::Callback UpdateCallback() {
        return QF::Utils::EngineContext::Callback::Bind(this, &ConfigsLoader::ProcessTasks);
    }

    // Without a current engine the time reads as 0, which still allows a first request after
    // ResetLastLoadTime.
    static double RealtimeSinceStartup() {
        const engine::Engine* current = engine::Engine::TryCurrent();
        return current ? current->Time().realtimeSinceStartup : 0.0;
    }
    static std::string DataPath() { return engine::Engine::Current().PersistentDataPath().string(); }

    template <typename C>
    static const std::string& ShortName() {
        return QF::Core::ConfigSerializer::TypeRef::Of<C>().ShortName();
    }
    // A missing top element, or one not named exactly "root", gives an empty node, which the
    // callers treat as a document that does not load.
    static QF::Xml::XmlNode RootOf(const QF::Xml::XmlDocument& document) {
        QF::Xml::XmlNode top = document.DocumentElement();
        return top && top.Name() == "root" ? top : QF::Xml::XmlNode();
    }
    // Call this only from a catch block: the logged exception wraps std::current_exception(),
    // which is null when nothing is being handled.
    static void LogParseException(const std::string& fileName) {
        QF::Utils::Logger::Log::TraceException(
            std::make_exception_ptr(Exceptions::ConfigParseException(fileName, std::current_exception())), true);
    }

    // Milliseconds become seconds to match realtimeSinceStartup: 90000 gives 90.0.
    double PeriodSeconds() const { return static_cast<double>(_settings->RequestPeriod().MsLong()) / 1000.0; }

    bool IsDownloadAllowedByTime(double now) const {
        // The boundary counts as allowed: after a request at 100 s with a period of 60 s, the next
        // may start from 160 s on.
        return !_settings->EnableRequestPeriodCheck() || _lastRequestTime + PeriodSeconds() <= now;
    }

    void StartDownloadNewestConfigs(T pack) {
        auto task = _queue->CreateTask(pack);
        std::weak_ptr<int> alive = _alive;
        // Handles both a rejected promise and a direct throw. The task is marked as failed before
        // TryStartProcessing looks at the queue, so a lost pack does not hold up the cycle. The
        // weak pointer is tested first because the download may end after the loader is destroyed.
        auto onFailure = [this, alive, task, pack](std::exception_ptr error) {
            if (alive.expired()) return;
            QF::Utils::Logger::Log::TraceException(
                std::make_exception_ptr(Exceptions::ConfigPackDownloadException(_utils->GetConfigsPackString(pack), error)),
                true);
            task->DownloadFailed("");
            TryStartProcessing();
        };
        engine::Promise<void> download;
        try {
            download = _packLoader->DownloadConfigPacks(*_state, task, pack);
        } catch (...) {
            onFailure(std::current_exception());
            // No promise was returned in this case, so there is nothing to attach the
            // continuations below to.
            return;
        }
        download
            .Then([this, alive] {
                if (!alive.expired()) TryStartProcessing();
            })
            .Catch(onFailure);
    }

    void TryStartProcessing() {
        // Runs at the end of each pack's download. Only a call that finds no download unfinished
        // and no processor yet goes on, so the queue is handed over once per cycle.
        if (!_queue || _queue->HasUnfinishedDownloads() || _processor) return;
        if (!_commonPromise) return;
        if (!_settings->EnableConfigs()) {
            auto promise = *_commonPromise;
            _commonPromise.reset();
            promise.Resolve();
            return;
        }
        // The index text depends on the cycle's result, so a function is passed instead of a text.
        // It captures shared pointers and copies, not this, and takes the encryption setting as it
        // is now.
        _queue->SetIndex({DataPath(), _settings->ConfigsFilename(),
                          [state = _state, utils = _utils, version = _version,
                           encrypt = _settings->EnableEncryptConfigs()](const Result& result) {
                              return IndexText(*state, *utils, version, result, encrypt);
                          }});
        // Owns the state through a shared pointer, so the merge can complete even if the loader is
        // destroyed meanwhile.
        auto merge = [state = _state](const Result& result) { UpdateStateFromQueueResult(*state, result); };
        _processor = std::make_shared<Impl::ConfigsProcessor<T>>(_queue, std::move(merge));
        _processor->ScheduleOnBackgroundThread();
    }

    // The worker's switch to a successful cycle's objects; their files and the
    // index are already saved.
    static void UpdateStateFromQueueResult(ConfigsLoaderState<T>& state, const Result& result) {
        // A failed cycle leaves packs, entries and cached objects as they were and records only
        // the failure. The lock covers the entries and the pack set together, so a reader under it
        // sees both old or both new.
        if (result.Success) {
            std::lock_guard lock(state.Lock);
            for (T pack : result.Packs) state.DownloadedConfigsPacks.insert(pack);
            // Merged rather than swapped: saved files that this cycle did not bring stay listed.
            for (const auto& [name, entry] : result.SavedEntries) state.SavedEntries.insert_or_assign(name, entry);
            // Replaces objects in the cache only; callers holding an earlier one see the new
            // values after their next read.
            for (const auto& [name, info] : result.ConfigsFromSave) state.ConfigsFromSave.AddOrReplace(name, info);
        }
        // Stored last, so the success flag is raised after the new objects are in place.
        state.LatestSuccess.store(result.Success);
    }

    // ---- The saved store ----

    // The index text once the cycle's result joins the saved store.
    static std::string IndexText(ConfigsLoaderState<T>& state, const ConfigsUtils<T>& utils,
                                 const QF::Context::VersionInfo& version, const Result& result, bool encrypt) {
        // The lock is held just for these copies, and the XML is built outside it. The state
        // itself is left alone, since the merge is a separate step that follows the saving.
        std::map<std::string, Impl::SavedEntry> entries;
        std::set<T> packs;
        {
            std::lock_guard lock(state.Lock);
            entries = state.SavedEntries;
            packs = state.DownloadedConfigsPacks;
        }
        // Where a name is in both, the cycle's entry wins, so the index carries the checksum of
        // the new file.
        for (const auto& [name, entry] : result.SavedEntries) entries.insert_or_assign(name, entry);
        packs.insert(result.Packs.begin(), result.Packs.end());
        const QF::Xml::XmlDocument index = BuildIndex(entries, packs, utils, version);
        return encrypt ? QF::Utils::Xml::XmlUtils::GetOuterXmlUnsafe(index) : index.ToString(true);
    }

    // The index: "root" with the writer's client version, a "config" per saved
    // file, then a "pack" per downloaded pack.
    static QF::Xml::XmlDocument BuildIndex(const std::map<std::string, Impl::SavedEntry>& entries,
                                           const std::set<T>& packs, const ConfigsUtils<T>& utils,
                                           const QF::Context::VersionInfo& version) {
        QF::Xml::XmlDocument document;
        QF::Xml::XmlNode root = document.CreateRoot("root");
        root.SetAttribute("client", std::to_string(version.ClientUniqueVer()));
        // The map and the set iterate in sorted order, so equal contents give elements in the same
        // order.
        for (const auto& [name, entry] : entries) {
            QF::Xml::XmlNode config = root.AppendElement("config");
            config.SetAttribute("name", name);
            entry.Save(config);
        }
        SaveDownloadedPacks(root, packs, utils);
        return document;
    }

    static void SaveDownloadedPacks(QF::Xml::XmlNode root, const std::set<T>& packs, const ConfigsUtils<T>& utils) {
        // Packs are written in their string form, which LoadDownloadedPacks turns back through
        // GetPackFromString.
        for (T pack : packs) root.AppendElement("pack").SetAttribute("name", utils.GetConfigsPackString(pack));
    }

    std::set<T> LoadDownloadedPacks(const QF::Xml::XmlNode& root) const {
        std::set<T> packs;
        // HasNamedChildren has already refused an index with a missing or empty pack name, so the
        // fallback is not used for an index that gets this far.
        for (const auto& pack : root.ChildElements("pack")) packs.insert(_utils->GetPackFromString(pack.Attribute("name").value_or("")));
        return packs;
    }

    void LoadSavedEntries() {
        // Returns before touching the disk, so an index saved earlier survives while
        // configurations are turned off.
        if (!_settings->EnableConfigs()) return;
        namespace X = QF::Utils::Xml;
        const std::string rootPath = DataPath();
        const std::string& name = _settings->ConfigsFilename();
        // No entry lists a checksum for the index itself, so 0 goes where ParseSavedFile passes
        // the one recorded for its file.
        const auto loaded = X::XmlUtils::LoadXmlDocumentFromDirectory(name, _settings->EnableEncryptConfigs(), 0, rootPath);
        if (loaded.Success() && loaded.Document()) {
            const QF::Xml::XmlNode root = RootOf(*loaded.Document());
            // The checks all come before the first insertion, so a refused index leaves no partial
            // entries behind. HasNamedChildren also makes the dereference of the name attribute
            // below valid.
            if (root && ReadsAsClient(root.Attribute("client")) && HasNamedChildren(root)) {
                std::lock_guard lock(_state->Lock);
                for (const auto& config : root.ChildElements("config"))
                    _state->SavedEntries.insert_or_assign(*config.Attribute("name"), Impl::SavedEntry().Load(config));
                _state->DownloadedConfigsPacks = LoadDownloadedPacks(root);
                return;
            }
        }
        // Reached when the index is absent, unreadable or refused. The loader then starts with no
        // entries, and configuration files still on disk are not read because nothing lists them.
        // A failed deletion is only logged.
        try {
            X::XmlUtils::DeleteSavedXmlDocumentInDirectory(name, rootPath);
        } catch (...) {
            QF::Utils::Logger::Log::TraceException(std::current_exception(), true);
        }
    }

    // An index from another client version (or without one) is not trusted.
    bool ReadsAsClient(const std::optional<std::string>& text) const {
        // A missing, non-numeric or out-of-range text is compared as 0, and so is one with
        // trailing characters: "12a" parses as 12 but uses only 2 of its 3 characters.
        int64_t client = 0;
        if (text) {
            try {
                size_t used = 0;
                client = std::stoll(*text, &used);
                if (used != text->size()) client = 0;
            } catch (...) {
                client = 0;
            }
        }
        return client == _version.ClientUniqueVer();
    }
    static bool HasNamedChildren(const QF::Xml::XmlNode& root) {
        for (const char* kind : {"config", "pack"})
            for (const auto& child : root.ChildElements(kind))
                if (child.Attribute("name").value_or("").empty()) return false;
        return true;
    }

    // The cached object when it is of the kind's type, else nullptr (as a
    // dynamic_pointer_cast to the type gives).
    static std::shared_ptr<IConfig> OfKind(const ConfigKind& kind, const std::shared_ptr<IConfig>& config) {
        // Objects of derived types pass as well, since Holds is a dynamic_cast test.
        return config && kind.Holds(*config) ? config : nullptr;
    }

    std::shared_ptr<IConfig> GetFromSave(const ConfigKind& kind, const std::string& variant) {
        const std::string fileName = GetUniqueConfigFilename(kind.Type, variant);
        // A cache hit settles the read either way: an object of another type gives nullptr without
        // reading the file or dropping its entry.
        if (auto cached = _state->ConfigsFromSave.TryGetValue(fileName)) return OfKind(kind, cached->Config());
        return LoadSavedFile(kind, fileName, variant);
    }

    // Reads a listed saved file (falling back to its ".bac"); one that does not
    // load is dropped from the index and deleted, so the built-in one takes over.
    // A file that loads only without its rewrite is kept and served unaltered: a
    // bad rewrite never costs the player a valid configuration.
    std::shared_ptr<IConfig> LoadSavedFile(const ConfigKind& kind, const std::string& fileName, const std::string& variant) {
        // The checksum is copied out so that the slow file work runs without the lock; the
        // iterator must not be used once the lock is released.
        uint32_t crc32 = 0;
        {
            std::lock_guard lock(_state->Lock);
            auto found = _state->SavedEntries.find(fileName);
            if (found == _state->SavedEntries.end()) return nullptr;
            crc32 = found->second.Crc32;
        }
        auto obj = ParseSavedFile(kind, fileName, crc32, variant, true);
        if (!obj && _configPreprocessorFunc) {
            // Reads the file again instead of reusing the first document, because the hook works
            // on the nodes in place and may have left them changed.
            obj = ParseSavedFile(kind, fileName, crc32, variant, false);
            if (obj)
                QF::Utils::Logger::Log::TraceError(QF::Utils::Logger::LogTag::Configs,
                    "LoadSavedFile: rewritten '" + fileName + "' does not load; using it unaltered");
        }
        if (obj) {
            _state->ConfigsFromSave.AddOrReplace(fileName, Impl::ConfigInfo(obj, variant, fileName));
            return obj;
        }
        {
            std::lock_guard lock(_state->Lock);
            // Only the list in memory changes here; the index file is not rewritten. Later reads
            // of this name stop at the lookup above and fall through to the built-in object.
            _state->SavedEntries.erase(fileName);
        }
        try {
            QF::Utils::Xml::XmlUtils::DeleteSavedXmlDocumentInDirectory(fileName, DataPath());
        } catch (...) {
            QF::Utils::Logger::Log::TraceException(std::current_exception(), true);
        }
        return nullptr;
    }

    std::shared_ptr<IConfig> ParseSavedFile(const ConfigKind& kind, const std::string& fileName, uint32_t crc32,
                                            const std::string& variant, bool rewrite) {
        // Failures of all kinds end as nullptr, exceptions after being logged, so LoadSavedFile
        // alone decides between a second attempt and dropping the file.
        try {
            const auto loaded = QF::Utils::Xml::XmlUtils::LoadXmlDocumentFromDirectory(
                fileName, _settings->EnableEncryptConfigs(), crc32, DataPath());
            if (!loaded.Success() || !loaded.Document()) return nullptr;
            const QF::Xml::XmlNode root = RootOf(*loaded.Document());
            if (!root) return nullptr;
            if (rewrite) TryPostprocessConfig(root, kind.Type.ShortName(), variant);
            std::shared_ptr<IConfig> obj = kind.Make();
            return LoadConfigObject(*obj, root) ? obj : nullptr;
        } catch (...) {
            LogParseException(fileName);
            return nullptr;
        }
    }

    bool LoadConfigObject(IConfig& obj, const QF::Xml::XmlNode& root) const {
        // Objects that also implement IParseableConfig go through the shared parser. The rest use
        // their own Load, as do parseable ones when the loader was given no parser.
        if (auto* parseable = dynamic_cast<QF::Core::ConfigSerializer::IParseableConfig*>(&obj); parseable && _parser)
            return _parser->ParseConfig(*parseable, root, 0);
        return obj.Load(root);
    }

    bool TryPostprocessConfig(const QF::Xml::XmlNode& root, const std::string& configName, const std::string& variant) const {
        if (!root || configName.empty()) return false;
        // The hook edits the document under root directly. Its answer is passed on, but the
        // callers here ignore it and load the document in whatever state the hook left it.
        return _configPreprocessorFunc ? _configPreprocessorFunc(root, configName, variant) : false;
    }

    QF::Context::VersionInfo _version;
    std::shared_ptr<const ConfigsSettings<T>> _settings;
    std::shared_ptr<const ConfigsUtils<T>> _utils;
    std::shared_ptr<IConfigPackLoader<T>> _packLoader;
    // Shared with the worker's callbacks, which may still need it after the loader is gone.
    std::shared_ptr<ConfigsLoaderState<T>> _state;
    std::shared_ptr<const QF::Core::ConfigSerializer::CustomXmlParser> _parser;
    // Set from the start of a cycle until ProcessTasks sees its result; the processor joins it
    // only after the downloads have ended.
    std::shared_ptr<Queue> _queue;
    std::shared_ptr<Impl::ConfigsProcessor<T>> _processor;
    std::optional<engine::Promise<void>> _commonPromise;
    Preprocessor _configPreprocessorFunc;
    // In seconds on the realtimeSinceStartup clock; negative after a reset.
    double _lastRequestTime = 0;
    engine::Handle<QF::Utils::EngineContext> _engineContext;
    // Callbacks that may outlive the loader check it first.
    std::shared_ptr<int> _alive = std::make_shared<int>(0);
};

}  // namespace QF::Configs
