#pragma once

#include <cstdint>
#include <memory>
#include <mutex>
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "config/packs/ConfigPackExceptions.h"
#include "config/packs/ConfigProcessData.h"
#include "config/packs/ConfigsPackProcessStatus.h"
#include "config/packs/ConfigsUtils.h"
#include "config/packs/DisposableZipFile.h"
#include "config/packs/XmlValidator.h"
#include "engine/core/Engine.h"
#include "foundation/files/XmlUtils.h"
#include "foundation/logging/Log.h"
#include "foundation/logging/LogTag.h"
#include "foundation/util/ExceptionText.h"

namespace QF::Configs {

// One pack of a download cycle: a state machine from Downloading through
// unpacking, parsing, validation and loading to Finished. The steps of the
// main-thread statuses run only there, all others only on the processing
// worker; the status change is the hand-over. The state is never changed in
// place: each transition publishes a complete copy.
template <typename T>
class ConfigsPackProcessTask {
public:
    using Status = ConfigsPackProcessStatus;
    using FileList = std::vector<std::shared_ptr<Impl::ConfigProcessData>>;

    struct State {
        std::string Url;
        ConfigsPackProcessStatus Status = ConfigsPackProcessStatus::Downloading;
        bool FromCache = false;
        FileList Configs;
        std::shared_ptr<const std::vector<uint8_t>> Data;
        std::shared_ptr<XmlValidator<T>> Validator;
    };

    ConfigsPackProcessTask(bool enableRuntimeValidate, std::shared_ptr<const ConfigsUtils<T>> utils, T pack)
        : _enableRuntimeValidate(enableRuntimeValidate),
          _utils(std::move(utils)),
          _pack(pack),
          _state(std::make_shared<const State>()) {}

    T Pack() const { return _pack; }
    std::shared_ptr<const State> GetState() const {
        std::lock_guard lock(_lock);
        return _state;
    }
    Status GetStatus() const { return GetState()->Status; }
    std::string Url() const { return GetState()->Url; }
    bool FromCache() const { return GetState()->FromCache; }
    // A copy of the file list.
    FileList Configs() const { return GetState()->Configs; }
    bool IsFailed() const { return IsFailedStatus(GetStatus()); }
    bool IsFinished() const { return GetStatus() == Status::Finished; }
    bool IsMainThreadRequired() const { return IsMainThreadStatus(GetStatus()); }
    // Finished without any file and not from the saved store.
    bool IsEmbedded() const {
        const auto state = GetState();
        return state->Status == Status::Finished && Files(*state).empty() && !state->FromCache;
    }

    // Runs the step of the current status; false when it has none.
    bool Process() {
        switch (GetStatus()) {
            case Status::ArchiveReady: UnpackArchive(); return true;
            case Status::Parsing: ParseConfigs(); return true;
            case Status::PrepareForProcessing: PrepareForProcessingConfigs(); return true;
            case Status::Processing: ProcessConfigs(); return true;
            case Status::Loading: LoadConfigs(); return true;
            case Status::PrepareForFinish: PrepareToFinishConfigs(); return true;
            default: return false;
        }
    }

    // The transitions of the pack download.
    void DownloadFailed(std::string url) {
        Change([&](State& s) {
            s.Url = std::move(url);
            s.Status = Status::DownloadFailed;
        });
    }
    void ArchiveReady(std::vector<uint8_t> data, std::string url) {
        Change([&](State& s) {
            s.Data = std::make_shared<const std::vector<uint8_t>>(std::move(data));
            s.Url = std::move(url);
            s.Status = Status::ArchiveReady;
        });
    }
    void PrepareForFinish(bool fromCache, std::string url) {
        Change([&](State& s) {
            s.Url = std::move(url);
            s.FromCache = fromCache;
            s.Status = Status::PrepareForFinish;
        });
    }

private:
    template <typename F>
    void Change(F change) {
        std::lock_guard lock(_lock);
        auto next = std::make_shared<State>(*_state);
        change(*next);
        _state = std::move(next);
    }

    void UnpackFailed() {
        Change([](State& s) {
            s.Status = Status::UnpackFailed;
            s.Configs.clear();
            s.Data.reset();
        });
    }
    void Parsing(FileList configs) {
        Change([&](State& s) {
            s.Configs = std::move(configs);
            s.Data.reset();
            s.Status = Status::Parsing;
        });
    }
    void ParsingFailed() {
        Change([](State& s) {
            s.Status = Status::ParsingFailed;
            s.Configs.clear();
        });
    }
    void PrepareForProcessing() {
        Change([](State& s) {
            s.Data.reset();
            s.Status = Status::PrepareForProcessing;
        });
    }
    void Processing(std::shared_ptr<XmlValidator<T>> validator) {
        Change([&](State& s) {
            s.Data.reset();
            s.Validator = std::move(validator);
            s.Status = Status::Processing;
        });
    }
    void ProcessingFailed() {
        Change([](State& s) {
            s.Status = Status::ProcessingFailed;
            s.Configs.clear();
            s.Validator.reset();
        });
    }
    void Loading() {
        Change([](State& s) { s.Status = Status::Loading; });
    }
    void LoadingFailed() {
        Change([](State& s) {
            s.Status = Status::LoadingFailed;
            s.Configs.clear();
        });
    }
    void Finished() {
        Change([](State& s) { s.Status = Status::Finished; });
    }

    // The file list without empty entries.
    static FileList Files(const State& state) {
        FileList files;
        for (const auto& file : state.Configs)
            if (file) files.push_back(file);
        return files;
    }

    std::string PackName() const { return _utils->GetConfigsPackString(_pack); }

    // Entries are taken by file name only; hidden entries ("._x.xml" of some
    // archivers) and files of other packs are left out.
    bool IsWanted(const std::string& fileName) const {
        if (fileName.empty() || fileName.front() == '.') return false;
        const ConfigSetup<T>* setup = _utils->TryCreateSetupByFileName(fileName);
        return setup && setup->Pack() == _pack;
    }

    void UnpackArchive() {
        const auto state = GetState();
        FileList files;
        try {
            static const std::vector<uint8_t> empty;
            Impl::DisposableZipFile archive(state->Data ? *state->Data : empty);
            const auto entries = archive.Entries();
            // Files are saved by name alone, so one name is one file: the first
            // entry of a name is kept.
            std::set<std::string> taken;
            for (size_t i = 0; i < entries.size(); ++i) {
                if (entries[i].IsFolder) continue;
                const std::string fileName = Impl::DisposableZipFile::FileNameOf(entries[i].Name);
                if (!IsWanted(fileName)) continue;
                if (!taken.insert(fileName).second) {
                    QF::Utils::Logger::Log::TraceWarningFormat(
                        QF::Utils::Logger::LogTag::Configs,
                        "ConfigsLoader: the pack '{0}' holds '{1}' more than once; '{2}' is left out", PackName(),
                        fileName, entries[i].Name);
                    continue;
                }
                std::string text = archive.Read(i);
                if (text.starts_with("\xEF\xBB\xBF")) text.erase(0, 3);
                files.push_back(std::make_shared<Impl::ConfigProcessData>(fileName, _utils->GetSchemaPath(fileName),
                                                                          std::move(text)));
            }
        } catch (...) {
            QF::Utils::Logger::Log::TraceException(
                std::make_exception_ptr(Exceptions::ConfigPackProcessException(state->Url, std::current_exception())),
                true);
            UnpackFailed();
            return;
        }
        Parsing(std::move(files));
    }

    void ParseConfigs() {
        for (const auto& file : Files(*GetState())) {
            if (file->IsParsed()) continue;
            auto result = QF::Utils::Xml::XmlUtils::LoadXmlDocumentFromText(file->Content, file->FileName, false, 0);
            file->FinishParse(result.Document());
            if (!file->IsParsed()) {
                QF::Utils::Logger::Log::TraceErrorFormat(
                    QF::Utils::Logger::LogTag::Configs, "ConfigsLoader: the file '{0}' of the pack '{1}' is not well-formed XML: {2}",
                    file->FileName, PackName(),
                    result.Exception() ? QF::Utils::ExceptionText::FullText(result.Exception()) : result.ToString());
                ParsingFailed();
            }
            return;
        }
        PrepareForProcessing();
    }

    void PrepareForProcessingConfigs() {
        auto validator = std::make_shared<XmlValidator<T>>(_utils);
        for (const auto& file : Files(*GetState())) validator->PreloadSchemaSet(file->SchemaPath);
        Processing(std::move(validator));
    }

    void ProcessConfigs() {
        const auto state = GetState();
        for (const auto& file : Files(*state)) {
            if (file->IsProcessed()) continue;
            std::optional<QF::Xml::XmlDocument> document = file->RawXmlDoc;
            if (_enableRuntimeValidate && state->Validator)
                document = state->Validator->ValidateXmlDocument(file->FileName, std::move(document), file->SchemaPath,
                                                                 false);
            QF::Xml::XmlNode root;
            if (document) {
                QF::Xml::XmlNode top = document->DocumentElement();
                if (top && top.Name() == "root") root = top;
            }
            file->FinishProcess(root);
            if (!file->IsProcessed()) ProcessingFailed();
            return;
        }
        Loading();
    }

    void LoadConfigs() {
        for (const auto& file : Files(*GetState())) {
            if (file->IsLoaded()) continue;
            file->FinishLoad(TryLoadConfigPackEntry(*file));
            if (!file->IsLoaded()) LoadingFailed();
            return;
        }
        PrepareForFinish(false, Url());
    }

    std::optional<Impl::ConfigInfo> TryLoadConfigPackEntry(const Impl::ConfigProcessData& file) const {
        if (file.FileName.empty()) return std::nullopt;
        const ConfigSetup<T>* setup = _utils->TryCreateSetupByFileName(file.FileName);
        if (!setup) return std::nullopt;
        std::shared_ptr<IConfig> config = setup->Create();
        if (!config) return std::nullopt;
        Impl::ConfigInfo info(config, _utils->GetConfigVariant(file.FileName), file.FileName);
        try {
            // The loader's preprocessor is not applied: these objects reflect the downloaded text.
            if (!config->Load(file.XmlRoot) && _enableRuntimeValidate)
                throw Exceptions::ConfigParseException(file.FileName);
            return info;
        } catch (...) {
            QF::Utils::Logger::Log::TraceException(
                std::make_exception_ptr(Exceptions::ConfigPackProcessException(PackName(), std::current_exception())),
                true);
            return std::nullopt;
        }
    }

    void PrepareToFinishConfigs() {
        const std::string rootPath = engine::Engine::Current().PersistentDataPath().string();
        for (const auto& file : Files(*GetState())) file->RootPath = rootPath;
        Finished();
    }

    bool _enableRuntimeValidate;
    std::shared_ptr<const ConfigsUtils<T>> _utils;
    T _pack;
    mutable std::mutex _lock;
    std::shared_ptr<const State> _state;
};

}  // namespace QF::Configs
