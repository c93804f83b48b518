/*
 * Keeps the last ad configuration text and its etag hash in a small JSON file, with a copy in
 * _state. LoadDeviceState fills the copy and has to run before the getters can return what an
 * earlier session saved. Changes go to the copy first and are then written out whole. Failures to
 * load, save or decode are logged and not thrown, so the ad system goes on without a cache.
 */
#include "ads/system/history/AdSystemDeviceStateManager.h"

#include <nlohmann/json.hpp>

#include <stdexcept>

#include "ads/system/json/JsonFields.h"
#include "ads/system/utils/AdSystemUtils.h"
#include "engine/io/FileSystem.h"
#include "engine/io/InputLimits.h"

namespace Quillfern::AdSystem::History {

using AdCommon::LogType;
using engine::FileSystem;
using engine::InputLimits;
using Utils::DescribeException;
using Utils::EncodingUtils;

std::string AdSystemDeviceState::ToJson() const {
    nlohmann::ordered_json json = {{"ConfigETagHash", ConfigETagHash}, {"ConfigBase64", ConfigBase64}};
    // Compact output. The replace handler turns invalid UTF-8, say in an etag, into the
    // replacement character, where the default handler would throw and the state would not be
    // saved.
    return json.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

AdSystemDeviceState AdSystemDeviceState::Parse(const std::string& text) {
    const auto root = Json::ParseObject(text, InputLimits::MaxAdSystemDeviceStateBytes);
    AdSystemDeviceState state;
    // The members are read whole: the configuration copy is far longer than a creative's texts.
    for (auto [name, target] : {std::pair{"ConfigETagHash", &state.ConfigETagHash},
                                std::pair{"ConfigBase64", &state.ConfigBase64}}) {
        auto found = root.find(name);
        // A missing or null member stays an empty string; only a member of another type rejects
        // the file.
        if (found == root.end() || found->is_null()) continue;
        if (!found->is_string()) throw std::runtime_error(std::string("\"") + name + "\" is not a string");
        *target = found->get<std::string>();
    }
    return state;
}

AdSystemDeviceStateManager::AdSystemDeviceStateManager(std::shared_ptr<const AdCommon::AdCommonSettings> commonSettings,
                                                       std::filesystem::path persistentDataFolder)
    : _commonSettings(std::move(commonSettings)), _folder(std::move(persistentDataFolder)) {}

std::filesystem::path AdSystemDeviceStateManager::StatePath() const { return _folder / "AdSystem" / "state.json"; }

void AdSystemDeviceStateManager::LoadDeviceState() {
    const auto path = StatePath();
    // No file is the normal case on a first run, so it is not logged and _state stays as it is.
    if (!FileSystem::Exists(path)) return;
    try {
        const auto size = FileSystem::FileSize(path);
        // Checked before reading so that an oversized file is never pulled into memory. If the
        // size is not known, the same limit is passed on when the text is parsed.
        if (size && static_cast<uint64_t>(*size) > InputLimits::MaxAdSystemDeviceStateBytes)
            throw std::runtime_error("the file is larger than " +
                                     std::to_string(InputLimits::MaxAdSystemDeviceStateBytes) + " bytes");
        const auto text = FileSystem::ReadAllText(path);
        if (!text) throw std::runtime_error("the file does not read");
        // Assigned only once parsing has succeeded, so a broken file leaves the earlier state
        // whole.
        _state = AdSystemDeviceState::Parse(*text);
        _commonSettings->LogFormat(
            LogType::Log, "Quillfern.AdSystemDeviceStateManager.LoadDeviceState: device state successfully loaded from '{0}'",
            {path.string()});
    } catch (...) {
        _commonSettings->LogFormat(
            LogType::Error, "Quillfern.AdSystemDeviceStateManager.LoadDeviceState: failed to load device state from '{0}' = {1}",
            {path.string(), DescribeException(std::current_exception())});
    }
}

void AdSystemDeviceStateManager::SaveDeviceState() {
    const auto path = StatePath();
    try {
        const std::string json = _state.ToJson();
        EnsureTargetDirectory(path);
        // A false result is turned into an exception to share the logging below. _state keeps its
        // new values even when the write fails, so they last for this session.
        if (!FileSystem::WriteAllTextAtomic(path, json)) throw std::runtime_error("the file could not be written");
        _commonSettings->LogFormat(
            LogType::Log, "Quillfern.AdSystemDeviceStateManager.SaveDeviceState: device state successfully saved to '{0}'",
            {path.string()});
    } catch (...) {
        _commonSettings->LogFormat(
            LogType::Error, "Quillfern.AdSystemDeviceStateManager.SaveDeviceState: failed to save device state to '{0}' = {1}",
            {path.string(), DescribeException(std::current_exception())});
    }
}

// The hash and the text are kept as a pair. If encoding fails both are cleared, since a hash
// without its text would stand for a configuration that cannot be read back; the save then runs in
// either case, so the file follows.
void AdSystemDeviceStateManager::SaveConfigJsonToCache(const std::string& etag, const std::string& text) {
    _state.ConfigETagHash = etag;
    try {
        _state.ConfigBase64 = EncodingUtils::StringToBase64(text);
    } catch (...) {
        _state.ConfigETagHash.clear();
        _state.ConfigBase64.clear();
        _commonSettings->LogFormat(
            LogType::Error, "Quillfern.AdSystemDeviceStateManager.SaveConfigTextToCache: failed to save values ('{0}', '{1}') = {2}",
            {etag, text, DescribeException(std::current_exception())});
    }
    SaveDeviceState();
}

void AdSystemDeviceStateManager::ResetCachedConfig() { SaveConfigJsonToCache("", ""); }

// An empty result means either that nothing is cached or that the cached text did not decode. It
// is not const because the second case drops the cache.
std::string AdSystemDeviceStateManager::TryGetCachedConfigText() {
    if (_state.ConfigBase64.empty()) return {};
    try {
        std::string text = EncodingUtils::DecodeStringFromBase64(_state.ConfigBase64);
        _commonSettings->LogFormat(LogType::Log, "Quillfern.AdSystemDeviceStateManager.TryGetCachedConfigText: value = '{0}'",
                                   {text});
        return text;
    } catch (...) {
        // Logged before the reset, which wipes the value the message quotes.
        _commonSettings->LogFormat(
            LogType::Error,
            "Quillfern.AdSystemDeviceStateManager.TryGetCachedConfigText: failed to get cached config text from '{0}' = {1}",
            {_state.ConfigBase64, DescribeException(std::current_exception())});
        ResetCachedConfig();
        return {};
    }
}

// Does not test whether the text still decodes. Asking for the text first is the safer order, as a
// failed decode clears this hash too.
std::string AdSystemDeviceStateManager::TryGetCachedConfigEtagHash() const {
    _commonSettings->LogFormat(LogType::Log, "Quillfern.AdSystemDeviceStateManager.TryGetCachedConfigEtagHash: value = '{0}'",
                               {_state.ConfigETagHash});
    return _state.ConfigETagHash;
}

// A bare file name has no parent folder and needs none. The call sits inside the try block of
// SaveDeviceState, so an exception from here is logged there.
void AdSystemDeviceStateManager::EnsureTargetDirectory(const std::filesystem::path& file) {
    const auto folder = file.parent_path();
    if (!folder.empty() && !FileSystem::DirectoryExists(folder)) FileSystem::CreateDirectory(folder);
}

}  // namespace Quillfern::AdSystem::History
