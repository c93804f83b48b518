#pragma once

#include <nlohmann/json.hpp>

#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <type_traits>
#include <unordered_map>

#include "engine/bundles/Asset.h"
#include "engine/bundles/LoadedAsset.h"

namespace engine {

class Component;

// A bundle document that can't be turned into its asset.
class AssetReadError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// What a reader may ask of the bundle it reads from: the other assets of the
// same bundle, by name (a data asset's sprite, a prefab component's sound).
class AssetReadContext {
public:
    virtual ~AssetReadContext() = default;
    virtual const std::string& BundleName() const = 0;
    // The asset of that name; empty when the bundle has none.
    virtual LoadedAsset Load(const std::string& assetName) = 0;

    template <typename T>
    std::shared_ptr<T> Load(const std::string& assetName) {
        return Load(assetName).template As<T>();
    }
    // As Load, but a missing asset or one of another type fails the read.
    template <typename T>
    std::shared_ptr<T> Require(const std::string& assetName) {
        auto asset = Load<T>(assetName);
        if (!asset) throw AssetReadError("asset '" + assetName + "' of bundle '" + BundleName() + "' is missing or of another type");
        return asset;
    }
};

// A data asset whose "$type" has no registered reader: its fields as stored.
class JsonAsset : public Asset {
public:
    JsonAsset(std::string name, std::string typeName, nlohmann::json fields)
        : Asset(std::move(name)), _typeName(std::move(typeName)), _fields(std::move(fields)) {}

    const std::string& TypeName() const { return _typeName; }
    const nlohmann::json& Fields() const { return _fields; }

private:
    std::string _typeName;
    nlohmann::json _fields;
};

// Readers for what bundle documents describe by type name: data assets
// ("$type" of an ".asset.json" document) and the "fields" of prefab components
// (the component type itself is made through the ComponentRegistry).
class AssetReaders {
public:
    using DataReader = std::function<std::shared_ptr<Asset>(std::string name, const nlohmann::json& fields, AssetReadContext&)>;
    using FieldReader = std::function<void(Component&, const nlohmann::json& fields, AssetReadContext&)>;

    static AssetReaders& Instance();

    // T is made from its asset name, then `read` fills it.
    template <typename T>
    void RegisterData(const std::string& typeName, std::function<void(T&, const nlohmann::json&, AssetReadContext&)> read) {
        static_assert(std::is_base_of_v<Asset, T>);
        _data[typeName] = [read = std::move(read)](std::string name, const nlohmann::json& fields, AssetReadContext& context) {
            auto asset = std::make_shared<T>(std::move(name));
            read(*asset, fields, context);
            return std::static_pointer_cast<Asset>(asset);
        };
    }
    // Fills a component of the type registered in the ComponentRegistry under typeName.
    template <typename T>
    void RegisterFields(const std::string& typeName, std::function<void(T&, const nlohmann::json&, AssetReadContext&)> read) {
        static_assert(std::is_base_of_v<Component, T>);
        _fields[typeName] = [read = std::move(read)](Component& component, const nlohmann::json& fields, AssetReadContext& context) {
            auto* typed = dynamic_cast<T*>(&component);
            if (!typed) throw AssetReadError("the fields reader of a component got a component of another type");
            read(*typed, fields, context);
        };
    }

    const DataReader* FindData(const std::string& typeName) const;
    const FieldReader* FindFields(const std::string& typeName) const;

private:
    std::unordered_map<std::string, DataReader> _data;
    std::unordered_map<std::string, FieldReader> _fields;
};

}  // namespace engine
