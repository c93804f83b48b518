#pragma once

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "config/packs/ConfigFilesTransaction.h"
#include "config/packs/ConfigsLoadingSummary.h"
#include "config/packs/ConfigsPackProcessTask.h"
#include "config/packs/ConfigsSettings.h"
#include "config/packs/ConfigsUtils.h"
#include "config/packs/SavedEntry.h"
#include "foundation/files/HashUtils.h"
#include "foundation/files/XmlUtils.h"
#include "foundation/logging/Log.h"

namespace QF::Configs::Impl {

// The tasks of one download cycle: schedules their steps one at a time,
// detects failure, saves the files of a fully finished cycle and builds its
// result. The task list is filled before processing starts and only read after.
template <typename T>
class ConfigsTaskQueue {
public:
    using Task = ConfigsPackProcessTask<T>;

    struct Result {
        bool Success = false;
        std::set<T> Packs;
        std::map<std::string, SavedEntry> SavedEntries;
        std::map<std::string, ConfigInfo> ConfigsFromSave;

        static Result Create() { return Result{true, {}, {}, {}}; }
        static Result Failed() { return Result{}; }
    };

    // The document listing the saved files: written with the cycle's files and
    // swapped in last, so the files never take over without it.
    struct IndexFile {
        std::string RootPath;
        std::string Name;
        // The document's text for a successful cycle's result.
        std::function<std::string(const Result&)> Text;
    };

    ConfigsTaskQueue(std::shared_ptr<const ConfigsSettings<T>> settings, std::shared_ptr<const ConfigsUtils<T>> utils)
        : _settings(std::move(settings)), _utils(std::move(utils)) {}

    void SetIndex(IndexFile index) { _index = std::move(index); }

    // The pack's task of this cycle (one per pack: a second call gives the first task).
    std::shared_ptr<Task> CreateTask(T pack) {
        for (const auto& [p, task] : _queue)
            if (p == pack) return task;
        auto task = std::make_shared<Task>(_settings->EnableRuntimeValidate(), _utils, pack);
        _queue.emplace_back(pack, task);
        return task;
    }
    // In cycle order.
    const std::vector<std::pair<T, std::shared_ptr<Task>>>& Tasks() const { return _queue; }

    bool HasUnfinishedDownloads() const {
        for (const auto& [pack, task] : _queue)
            if (task->GetStatus() == ConfigsPackProcessStatus::Downloading) return true;
        return false;
    }
    bool IsAllTasksFinished() const {
        for (const auto& [pack, task] : _queue)
            if (!task->IsFinished()) return false;
        return true;
    }

    // At most one step of one task whose step belongs to this thread; true when one ran.
    bool ProcessTask(bool onMainThread) {
        if (!CanProcessTasks()) return false;
        for (const auto& [pack, task] : _queue)
            if (task->IsMainThreadRequired() == onMainThread && task->Process()) return true;
        return false;
    }
    bool ProcessOnMainThread() { return ProcessTask(true); }
    bool ProcessOnBackgroundThread() { return ProcessTask(false); }

    // The cycle's result once it ended (failed, or every task finished and saved);
    // nullopt while it goes on. Worker only.
    std::optional<Result> TryGetResult() {
        Result result;
        if (!CanProcessTasks()) {
            result = Result::Failed();
        } else if (!IsAllTasksFinished()) {
            return std::nullopt;
        } else {
            result = Result::Create();
            if (!TrySaveProcessedConfigs(result)) result = Result::Failed();
        }
        if (_settings->EnableDetailedSummary()) {
            std::map<T, typename ConfigsLoadingSummary<T>::Node> statuses;
            for (const auto& [pack, task] : _queue) statuses.emplace(pack, typename ConfigsLoadingSummary<T>::Node{task->GetStatus(), task->IsEmbedded()});
            ConfigsLoadingSummary<T>::Create(result.Success, std::move(statuses));
        }
        return result;
    }

private:
    // False, with a line for the first failed pack, while a pack has failed.
    bool CanProcessTasks() const {
        for (const auto& [pack, task] : _queue) {
            const ConfigsPackProcessStatus status = task->GetStatus();
            if (!IsFailedStatus(status)) continue;
            QF::Utils::Logger::Log::TraceErrorFormat(QF::Utils::Logger::LogTag::Configs,
                                                     "ConfigsLoader: processing new configs failed: {0} = {1}",
                                                     _utils->GetConfigsPackString(pack), ToString(status));
            return false;
        }
        return true;
    }

    // Every file of every pack, in pack and file order, and then the index,
    // saved as one whole: all are written and flushed before any replaces its
    // saved copy. On failure the result stays empty and nothing saved changed.
    bool TrySaveProcessedConfigs(Result& result) {
        struct Entry {
            T pack;
            std::shared_ptr<ConfigProcessData> file;
        };
        std::vector<Entry> entries;
        for (const auto& [pack, task] : _queue)
            for (const auto& file : task->Configs())
                if (file) entries.push_back({pack, file});

        Result saved = Result::Create();
        for (const Entry& entry : entries) {
            if (entry.file->Info) saved.ConfigsFromSave.insert_or_assign(entry.file->FileName, *entry.file->Info);
            saved.SavedEntries.insert_or_assign(entry.file->FileName,
                                                SavedEntry(QF::Utils::HashUtils::Crc32String(entry.file->Content)));
        }
        for (const auto& [pack, task] : _queue) saved.Packs.insert(pack);

        const bool encrypt = _settings->EnableEncryptConfigs();
        ConfigFilesTransaction transaction;
        for (const Entry& entry : entries) {
            if (auto error = transaction.Stage(entry.file->RootPath, entry.file->FileName, entry.file->Content, encrypt)) {
                LogSaveFailure(_utils->GetConfigsPackString(entry.pack), error);
                return false;
            }
        }
        if (_index) {
            try {
                if (auto error = transaction.Stage(_index->RootPath, _index->Name, _index->Text(saved), encrypt)) {
                    LogSaveFailure(_index->Name, error);
                    return false;
                }
            } catch (...) {
                LogSaveFailure(_index->Name, std::current_exception());
                return false;
            }
        }
        if (auto failure = transaction.Commit()) {
            LogSaveFailure(failure->first < entries.size() ? _utils->GetConfigsPackString(entries[failure->first].pack)
                                                           : _index->Name,
                           failure->second);
            return false;
        }
        for (const Entry& entry : entries)
            QF::Utils::Xml::XmlUtils::MarkAsNoBackupXmlDocumentInDirectory(entry.file->FileName, entry.file->RootPath);
        if (_index) QF::Utils::Xml::XmlUtils::MarkAsNoBackupXmlDocumentInDirectory(_index->Name, _index->RootPath);
        result = std::move(saved);
        return true;
    }

    static void LogSaveFailure(const std::string& what, std::exception_ptr error) {
        QF::Utils::Logger::Log::TraceException(
            std::make_exception_ptr(Exceptions::ConfigPackProcessException(what, error)), true);
    }

    std::shared_ptr<const ConfigsSettings<T>> _settings;
    std::shared_ptr<const ConfigsUtils<T>> _utils;
    std::vector<std::pair<T, std::shared_ptr<Task>>> _queue;
    std::optional<IndexFile> _index;
};

}  // namespace QF::Configs::Impl
