/*
 * Keeps one loader's bundles-info document in step with the running client version, in memory and
 * on disk. The constructor reads the saved file; CheckBundlesInfo reads it again when needed and
 * drops a document of another version from both places. CheckDocument applies the same version
 * rule to a text that isn't saved yet, so a bad download can be refused before it replaces a good
 * file. Freshness is tracked apart from validity, as a time since startup that the Mark methods
 * move.
 */
#include "content/bundles/assetbundles/BundlesInfoState.h"

#include "engine/core/Engine.h"
#include "engine/io/InputLimits.h"
#include "foundation/util/ExceptionText.h"
#include "foundation/files/FileUtils.h"
#include "foundation/files/XmlUtils.h"
#include "foundation/logging/Log.h"

namespace QF::Bundles::AssetBundles {

using Utils::Logger::Log;

// The time stamp starts one expiration time before startup, which makes whatever is read here
// stale: with an expiration of 600, a check at time 5 computes 5 + 600 = 605, which is not below
// 600. It is taken from _settings, not from the moved-from parameter, so _settings must stay
// declared before it.
BundlesInfoState::BundlesInfoState(AssetBundleLoaderSettings settings, Context::VersionInfo version,
                                   VersionComparison versionComparison)
    : _settings(std::move(settings)),
      _version(std::move(version)),
      _versionComparison(versionComparison),
      _bundlesInfoLastUpdateTime(-_settings.InfoExpirationTime()) {
    CheckBundlesInfo(false);
}

float BundlesInfoState::RealTimeSinceStartup() {
    return static_cast<float>(engine::Engine::Current().Time().realtimeSinceStartup);
}

std::string BundlesInfoState::GetBundleInfoPath() const {
    return Utils::Xml::XmlUtils::GetDefaultDocumentPath(_settings.InfoFilename());
}

bool BundlesInfoState::CheckBundlesInfo(bool force) {
    if (!_bundlesInfo || force) {
        try {
            _bundlesInfo = BundlesInfoHolder::TryCreateFromSave(_settings.InfoFilename());
        } catch (...) {
            // A document without its required attributes is as good as none; the file stays.
            Log::TraceException(std::current_exception(), true);
            // The throw skipped the assignment, so after a forced reload the former document would
            // otherwise still be here.
            _bundlesInfo.reset();
        }
        if (!_bundlesInfo) return false;
    }
    if (IsLoadedBundlesInfoVersionValid()) return true;
    // Only a version mismatch deletes the file; one that could not be read has returned above and
    // stays on disk.
    DeleteSavedFile();
    _bundlesInfo.reset();
    return false;
}

// A failed deletion is only logged: the caller drops the document from memory anyway, and the
// version check refuses the file again at the next read.
void BundlesInfoState::DeleteSavedFile() const {
    try {
        Utils::FileUtils::DeleteIfExists(GetBundleInfoPath());
    } catch (...) {
        Log::TraceException(std::current_exception(), true);
    }
}

bool BundlesInfoState::IsLoadedBundlesInfoVersionValid() {
    if (!_bundlesInfo) return false;
    if (_versionComparison == VersionComparison::FullVersion) return _bundlesInfo->Version() == _version.ClientVerString();
    // A version text that doesn't parse gives none, which counts as a mismatch.
    const auto version = BundleInfoVersion();
    return version && version->ClientShortVerString() == _version.ClientShortVerString();
}

bool BundlesInfoState::IsVersionValid(const BundlesInfoHolder& holder, const Context::VersionInfo& version,
                                      VersionComparison comparison) {
    if (comparison == VersionComparison::FullVersion) return holder.Version() == version.ClientVerString();
    const auto listed = Context::VersionInfo::FromString(holder.Version());
    return listed && listed->ClientShortVerString() == version.ClientShortVerString();
}

std::optional<std::string> BundlesInfoState::CheckDocument(const std::string& text, const std::string& context,
                                                           const Context::VersionInfo& version,
                                                           VersionComparison comparison) {
    if (text.size() > engine::InputLimits::MaxBundlesInfoBytes)
        return "it is larger than " + std::to_string(engine::InputLimits::MaxBundlesInfoBytes >> 20) + " MiB";
    const auto result = Utils::Xml::XmlUtils::LoadXmlDocumentFromText(text, context, false, 0);
    if (!result.Success() || !result.Document())
        return "not well-formed XML: " + Utils::ExceptionText::FullText(result.Exception());
    const auto root = result.Document()->DocumentElement();
    if (!root || root.Name() != "root") return "it has no \"root\" element";
    try {
        const BundlesInfoHolder holder = BundlesInfoHolder().Load(root);
        if (!IsVersionValid(holder, version, comparison)) return "its version '" + holder.Version() + "' is not this client's";
    } catch (...) {
        return Utils::ExceptionText::FullText(std::current_exception());
    }
    return std::nullopt;
}

std::optional<Context::VersionInfo> BundlesInfoState::BundleInfoVersion() {
    if (!_bundlesInfo) return std::nullopt;
    // The cached version is compared by its text with the document's, so a replaced document needs
    // no explicit reset. A text that doesn't parse leaves the cache empty and is parsed anew at
    // each call.
    if (!_cachedBundlesInfoVersion || _cachedBundlesInfoVersion->ClientVerString() != _bundlesInfo->Version())
        _cachedBundlesInfoVersion = Context::VersionInfo::FromString(_bundlesInfo->Version());
    return _cachedBundlesInfoVersion;
}

bool BundlesInfoState::CheckBundlesInfoLastUpdateTime() const {
    // The bound is strict: a document exactly as old as the expiration time is already stale.
    return RealTimeSinceStartup() - _bundlesInfoLastUpdateTime < _settings.InfoExpirationTime();
}

void BundlesInfoState::MarkBundlesInfoExpired() { _bundlesInfoLastUpdateTime = -_settings.InfoExpirationTime(); }

void BundlesInfoState::MarkBundlesInfoUpdated() { _bundlesInfoLastUpdateTime = RealTimeSinceStartup(); }

std::optional<AssetBundleInfo> BundlesInfoState::FindBundleInfo(const std::string& name) {
    // A mismatching document gives no entry but isn't deleted here; that is left to
    // CheckBundlesInfo.
    if (!_bundlesInfo || !IsLoadedBundlesInfoVersionValid()) return std::nullopt;
    for (const auto& info : _bundlesInfo->AssetBundles())
        if (info.Name() == name) return info;
    return std::nullopt;
}

}  // namespace QF::Bundles::AssetBundles
