#include "engine/bundles/AssetReaders.h"

namespace engine {

AssetReaders& AssetReaders::Instance() {
    static AssetReaders readers;
    return readers;
}

const AssetReaders::DataReader* AssetReaders::FindData(const std::string& typeName) const {
    auto it = _data.find(typeName);
    return it == _data.end() ? nullptr : &it->second;
}

const AssetReaders::FieldReader* AssetReaders::FindFields(const std::string& typeName) const {
    auto it = _fields.find(typeName);
    return it == _fields.end() ? nullptr : &it->second;
}

}  // namespace engine
