#pragma once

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

}  // namespace testkit
