#pragma once

#include <functional>
#include <memory>
#include <string>
#include <unordered_map>
#include <utility>

#include "config/access/IConfigsLoaderPort.h"
#include "config/mapper/TypeRef.h"
#include "config/packs/ConfigKind.h"

namespace Dozered::Core::Configs {

// The facade's view of a loader whose object operations are generic in the
// configuration type (GetLatest<C>, Unload<C>): each type the game reads is
// added once, which records the typed calls under its TypeRef. A type that was
// not added gives nothing.
template <typename Loader>
class ConfigsLoaderPortOf final : public IConfigsLoaderPort {
public:
    explicit ConfigsLoaderPortOf(std::shared_ptr<Loader> loader) : _loader(std::move(loader)) {}

    template <typename C>
    ConfigsLoaderPortOf& Add() {
        Calls& calls = _calls[QF::Core::ConfigSerializer::TypeRef::Of<C>()];
        calls.getLatest = [](Loader& loader, const std::string& variant) -> std::shared_ptr<QF::Configs::IConfig> {
            return loader.template GetLatest<C>(variant);
        };
        calls.unload = [](Loader& loader, const std::string& variant) { loader.template Unload<C>(variant); };
        return *this;
    }
    // Adds the kind's type unless it is known already, for a loader whose object
    // operations also take a ConfigKind (the game's): the facade's typed reads teach the port this way, so no
    // second list of the game's types is kept, and the loader's operations are
    // compiled only where the port is.
    void AddIfMissing(const QF::Configs::ConfigKind& kind) {
        if (Knows(kind.Type)) return;
        Calls& calls = _calls[kind.Type];
        calls.getLatest = [kind](Loader& loader, const std::string& variant) { return loader.GetLatest(kind, variant); };
        const QF::Core::ConfigSerializer::TypeRef type = kind.Type;
        calls.unload = [type](Loader& loader, const std::string& variant) { loader.Unload(type, variant); };
    }
    bool Knows(const QF::Core::ConfigSerializer::TypeRef& type) const { return _calls.contains(type); }

    Loader& Inner() { return *_loader; }

    std::shared_ptr<QF::Configs::IConfig> GetLatest(const QF::Core::ConfigSerializer::TypeRef& type,
                                                    const std::string& variant) override {
        auto found = _calls.find(type);
        return found == _calls.end() ? nullptr : found->second.getLatest(*_loader, variant);
    }
    void Unload(const QF::Core::ConfigSerializer::TypeRef& type, const std::string& variant) override {
        if (auto found = _calls.find(type); found != _calls.end()) found->second.unload(*_loader, variant);
    }
    bool CanStartDownloadNewConfigs() const override { return _loader->CanStartDownloadNewConfigs(); }
    engine::Promise<void> DownloadNewestConfigs() override { return _loader->DownloadNewestConfigs(); }
    bool IsLatestDownloadSuccess() const override { return _loader->IsLatestDownloadSuccess(); }
    void ResetLastLoadTime() override { _loader->ResetLastLoadTime(); }
    void ClearEmbeddedConfigs() override { _loader->ClearEmbeddedConfigs(); }
    void ClearSavedConfigs() override { _loader->ClearSavedConfigs(); }
    void SetConfigPreprocessor(Preprocessor hook) override { _loader->SetConfigPreprocessor(std::move(hook)); }

private:
    struct Calls {
        std::function<std::shared_ptr<QF::Configs::IConfig>(Loader&, const std::string&)> getLatest;
        std::function<void(Loader&, const std::string&)> unload;
    };

    std::shared_ptr<Loader> _loader;
    std::unordered_map<QF::Core::ConfigSerializer::TypeRef, Calls> _calls;
};

}  // namespace Dozered::Core::Configs
