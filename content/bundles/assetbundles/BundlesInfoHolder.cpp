#include "content/bundles/assetbundles/BundlesInfoHolder.h"

#include "foundation/files/XmlUtils.h"
#include "foundation/xml/XmlElementExtensions.h"
#include "foundation/xml/XmlNodeExtensions.h"

namespace QF::Bundles::AssetBundles {

using Utils::Xml::XmlElementExtensions;
using Utils::Xml::XmlNodeExtensions;

BundlesInfoHolder BundlesInfoHolder::Load(const Utils::Xml::XmlNode& node) {
    _version = XmlNodeExtensions::GetNotEmptyStringAttr(node, "version");
    _assetBundles = XmlNodeExtensions::LoadNodeList(node, "bundle", [](int) { return AssetBundleInfo(); });
    return *this;
}

void BundlesInfoHolder::Save(Utils::Xml::XmlNode element) const {
    XmlElementExtensions::AddAttrValue(element, "version", _version);
    XmlElementExtensions::SaveNodeList(element, "bundle", _assetBundles);
}

std::optional<BundlesInfoHolder> BundlesInfoHolder::TryCreateFromSave(const std::string& fileName) {
    const auto result = Utils::Xml::XmlUtils::LoadXmlDocumentFromSave(fileName, false, 0);
    if (!result.Success() || !result.Document()) return std::nullopt;
    return XmlNodeExtensions::LoadFromXPath(result.Document()->AsNode(), "root", BundlesInfoHolder());
}

}  // namespace QF::Bundles::AssetBundles
