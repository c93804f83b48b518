#pragma once

#include <cstdint>
#include <string>

#include "engine/bundles/Hash128.h"
#include "foundation/xml/XmlNodeSerializable.h"

namespace QF::Bundles::AssetBundles {

// One bundle of a bundles-info document: its name, its size in bytes and the
// 128-bit content hash under which the bundle cache keeps it.
//   <bundle name="kitchens_common" size="1048576" hash="0123456789abcdef0123456789abcdef"/>
class AssetBundleInfo : public Utils::Xml::XmlNodeSerializable<AssetBundleInfo> {
public:
    AssetBundleInfo() = default;
    AssetBundleInfo(std::string name, uint64_t size, engine::Hash128 hash)
        : _name(std::move(name)), _size(size), _hash(hash) {}

    const std::string& Name() const { return _name; }
    uint64_t Size() const { return _size; }
    const engine::Hash128& Hash() const { return _hash; }

    // "name" and "hash" are required and non-empty (std::logic_error otherwise);
    // a missing or unreadable "size" is 0.
    AssetBundleInfo Load(const Utils::Xml::XmlNode& node) override;
    void Save(Utils::Xml::XmlNode element) const override;

private:
    std::string _name;
    uint64_t _size = 0;
    engine::Hash128 _hash;
};

}  // namespace QF::Bundles::AssetBundles
