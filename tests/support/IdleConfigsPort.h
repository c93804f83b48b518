#pragma once

#include <map>
#include <memory>
#include <string>
#include <utility>

#include "config/access/IConfigsLoaderPort.h"

namespace testkit {

// A configuration loader for tests that only serve configurations: it never
// downloads and clears nothing; the rewriting hook is kept for the test.
class IdleConfigsPort : public Dozered::Core::Configs::IConfigsLoaderPort {
public:
    void Unload(const QF::Core::ConfigSerializer::TypeRef&, const std::string&) override {}
    bool CanStartDownloadNewConfigs() const override { return false; }
    engine::Promise<void> DownloadNewestConfigs() override { return engine::Promise<void>::Resolved(); }
    bool IsLatestDownloadSuccess() const override { return LatestDownloadSuccess; }
    void ResetLastLoadTime() override {}
    void ClearEmbeddedConfigs() override {}
    void ClearSavedConfigs() override {}
    void SetConfigPreprocessor(Preprocessor hook) override { Hook = std::move(hook); }

    bool LatestDownloadSuccess = true;
    Preprocessor Hook;
};

// An idle loader that serves the configurations a test built, by type.
class TypedConfigsPort : public IdleConfigsPort {
public:
    std::map<std::string, std::shared_ptr<QF::Configs::IConfig>> configs;

    template <class T>
    std::shared_ptr<T> Set(std::shared_ptr<T> config) {
        configs[QF::Core::ConfigSerializer::TypeRef::Of<T>().ShortName()] = config;
        return config;
    }
    std::shared_ptr<QF::Configs::IConfig> GetLatest(const QF::Core::ConfigSerializer::TypeRef& type,
                                                    const std::string&) override {
        const auto found = configs.find(type.ShortName());
        return found == configs.end() ? nullptr : found->second;
    }
};

}  // namespace testkit
