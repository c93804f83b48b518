#pragma once

#include <optional>
#include <string>
#include <vector>

#include "content/bundles/assetbundles/AssetBundleInfo.h"

namespace QF::Bundles::AssetBundles {

// A bundles-info document: the bundles the CDN holds for one client version and track.
//   <root version="1.2.3.4"><bundle name="..." size="..." hash="..."/>...</root>
class BundlesInfoHolder : public Utils::Xml::XmlNodeSerializable<BundlesInfoHolder> {
public:
    BundlesInfoHolder() = default;
    BundlesInfoHolder(std::string version, std::vector<AssetBundleInfo> assetBundles)
        : _version(std::move(version)), _assetBundles(std::move(assetBundles)) {}

    const std::string& Version() const { return _version; }
    // In document order.
    const std::vector<AssetBundleInfo>& AssetBundles() const { return _assetBundles; }

    // Reads the "root" element: "version" is required and non-empty, and every
    // "bundle" child is an entry (std::logic_error for a missing required attribute).
    BundlesInfoHolder Load(const Utils::Xml::XmlNode& node) override;
    void Save(Utils::Xml::XmlNode element) const override;

    // The document saved under the file name in the persistent data folder (or
    // its ".bac", which then replaces it); none when neither is readable XML, or
    // when either is larger than a downloaded document may be. A document
    // without a "root" element gives an empty holder.
    static std::optional<BundlesInfoHolder> TryCreateFromSave(const std::string& fileName);
    // The same from the named folder.
    static std::optional<BundlesInfoHolder> TryCreateFromDirectory(const std::string& directory, const std::string& fileName);

private:
    std::string _version;
    std::vector<AssetBundleInfo> _assetBundles;
};

}  // namespace QF::Bundles::AssetBundles
