/*
 * Turns a saved bundles-info XML file into a BundlesInfoHolder and writes a holder back into an
 * element. Loading from disk checks the file sizes first, then reads the XML, then fills a holder
 * from the root element. A file that is too large or unreadable gives nullopt, while a missing
 * required attribute throws, so callers must handle both.
 */
#include "content/bundles/assetbundles/BundlesInfoHolder.h"

#include <filesystem>
#include <mutex>
#include <set>
#include <utility>

#include "engine/io/InputLimits.h"
#include "foundation/files/FileUtils.h"
#include "foundation/files/XmlUtils.h"
#include "foundation/logging/Log.h"
#include "foundation/logging/LogTag.h"
#include "foundation/xml/XmlElementExtensions.h"
#include "foundation/xml/XmlNodeExtensions.h"

namespace QF::Bundles::AssetBundles {

using Utils::Xml::XmlElementExtensions;
using Utils::Xml::XmlNodeExtensions;

// Fills this object and returns a copy of it. The version is set before the entries are read, so
// when an entry throws, this object is left with the new version and its former entries.
BundlesInfoHolder BundlesInfoHolder::Load(const Utils::Xml::XmlNode& node) {
    _version = XmlNodeExtensions::GetNotEmptyStringAttr(node, "version");
    _assetBundles = XmlNodeExtensions::LoadNodeList(node, "bundle", [](int) { return AssetBundleInfo(); });
    return *this;
}

void BundlesInfoHolder::Save(Utils::Xml::XmlNode element) const {
    XmlElementExtensions::AddAttrValue(element, "version", _version);
    XmlElementExtensions::SaveNodeList(element, "bundle", _assetBundles);
}

namespace {

// A saved document is held to the bound a download is: a file beyond it is
// refused before it is read (said once per file and size), and nothing is deleted.
bool IsWithinBound(const std::string& path) {
    std::error_code error;
    const auto size = std::filesystem::file_size(path, error);
    // A size that can't be read, as for a file that doesn't exist, counts as within the bound, so
    // the XML loader decides what a missing file means. A size equal to the bound still passes.
    if (error || size <= engine::InputLimits::MaxBundlesInfoBytes) return true;
    static std::mutex mutex;
    static std::set<std::pair<std::string, uintmax_t>> told;
    std::lock_guard lock(mutex);
    if (told.emplace(path, size).second)
        Utils::Logger::Log::TraceErrorFormat(
            Utils::Logger::LogTag::Bundles,
            "The saved bundles-info '{0}' holds {1} bytes, more than the {2} MiB a bundles-info document may have; it is not read",
            path, std::to_string(size), std::to_string(engine::InputLimits::MaxBundlesInfoBytes >> 20));
    return false;
}

}  // namespace

std::optional<BundlesInfoHolder> BundlesInfoHolder::TryCreateFromSave(const std::string& fileName) {
    return TryCreateFromDirectory(Utils::Xml::XmlUtils::GetDefaultDataDirectory(), fileName);
}

std::optional<BundlesInfoHolder> BundlesInfoHolder::TryCreateFromDirectory(const std::string& directory,
                                                                            const std::string& fileName) {
    const std::string path = Utils::Xml::XmlUtils::GetDocumentPath(directory, fileName);
    // The backup is checked as well because the loader may fall back to it. One oversized file of
    // the two refuses both, even when the other is small.
    if (!IsWithinBound(path) || !IsWithinBound(path + Utils::FileUtils::BackupSuffix)) return std::nullopt;
    const auto result = Utils::Xml::XmlUtils::LoadXmlDocumentFromDirectory(fileName, false, 0, directory);
    if (!result.Success() || !result.Document()) return std::nullopt;
    return XmlNodeExtensions::LoadFromXPath(result.Document()->AsNode(), "root", BundlesInfoHolder());
}

}  // namespace QF::Bundles::AssetBundles
