/*
 * Reads and writes one bundle entry as attributes of an XML node. Load fills this object in place
 * and returns a copy of it; the hash is read last, so a throw over a missing hash leaves the name
 * and size already replaced.
 */
#include "content/bundles/assetbundles/AssetBundleInfo.h"

#include "foundation/xml/XmlElementExtensions.h"
#include "foundation/xml/XmlNodeExtensions.h"

namespace QF::Bundles::AssetBundles {

using Utils::Xml::XmlElementExtensions;
using Utils::Xml::XmlNodeExtensions;

AssetBundleInfo AssetBundleInfo::Load(const Utils::Xml::XmlNode& node) {
    _name = XmlNodeExtensions::GetNotEmptyStringAttr(node, "name");
    _size = XmlNodeExtensions::GetAttrValue<uint64_t>(node, "size", 0);
    _hash = engine::Hash128::Parse(XmlNodeExtensions::GetNotEmptyStringAttr(node, "hash"));
    return *this;
}

void AssetBundleInfo::Save(Utils::Xml::XmlNode element) const {
    XmlElementExtensions::AddAttrValue(element, "name", _name);
    XmlElementExtensions::AddAttrValue(element, "size", _size);
    XmlElementExtensions::AddAttrValue(element, "hash", _hash.ToString());
}

}  // namespace QF::Bundles::AssetBundles
