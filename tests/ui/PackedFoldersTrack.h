#pragma once

#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "content/tracks/BundlesLoaderInitializer.h"
#include "tests/support/TempDir.h"
#include "tests/ui/BuiltInWindowBundles.h"

namespace windowtest {

// A content track whose bundles are packed, in a temporary folder, from the
// folders the test names: a bundle is "downloaded" (on the device) only once
// it has been asked for. Register it with TrackLoaders before the game state
// that loads from it is made.
class PackedFoldersTrack : public Dozered::Bundles::TrackBundlesLoader {
public:
    using Tag = Dozered::Bundles::BundleTag;
    using Promise = engine::Promise<std::shared_ptr<QF::Bundles::IBundleWrapper>>;

    std::map<std::string, fs::path> sources;  // bundle name -> the folder it is packed from
    std::map<std::string, int> downloads;

    Promise DownloadBundle(const std::string& name) override {
        ++downloads[name];
        const auto source = sources.find(name);
        if (source != sources.end() && !_bundles->IsBundleDownloaded(name)) _bundles->ServeFolder(source->second, name);
        return _bundles->DownloadBundle(name);
    }
    Promise DownloadBundle(const std::string& name, QF::Bundles::DownloadingBundleOpts) override { return DownloadBundle(name); }
    bool IsBundleDownloaded(const std::string& name) override { return _bundles->IsBundleDownloaded(name); }

    // Nothing else is asked for by the loads of single bundles.
    void DownloadBundle(const std::string&, QF::Bundles::BundleDownloadCallback) override {}
    QF::Bundles::BundlesType GetBundlesType() override { return {}; }
    void SetBundlesType(QF::Bundles::BundlesType) override {}
    bool CanIgnoreBundlesInfoUpdate() const override { return false; }
    void SetCanIgnoreBundlesInfoUpdate(bool) override {}
    void UnloadBundle(const std::string&) override {}
    void UnloadBundles() override {}
    bool IsDownloadingAnyTags(bool) override { return false; }
    int32_t GetDownloadingTagCount(bool) override { return 0; }
    bool IsBundleCurrentDownloading(const std::string&) override { return false; }
    bool IsDownloadingAnyBundles(bool) override { return false; }
    int32_t GetDownloadingBundleCount(bool) override { return 0; }
    uint64_t GetBundleSize(const std::string&, bool) override { return 0; }
    uint64_t GetBundlesSize(const std::vector<std::string>&, bool) override { return 0; }
    engine::Promise<void> WaitBundlesInfo() override { return engine::Promise<void>::Resolved(); }
    void MarkBundlesInfoExpired() override {}
    engine::Promise<void> DownloadTag(const Tag&) override { return engine::Promise<void>::Resolved(); }
    engine::Promise<void> DownloadTag(const Tag&, QF::Bundles::DownloadingTagOpts) override {
        return engine::Promise<void>::Resolved();
    }
    void DownloadTagWithCallback(const Tag&, QF::Bundles::TagDownloadCallback act) override { act("", 0); }
    void DownloadTagsWithCallback(const std::vector<Tag>&, QF::Bundles::TagDownloadCallback act) override { act("", 0); }
    bool IsTagDownloaded(const Tag&) override { return false; }
    bool IsTagCurrentDownloading(const Tag&) override { return false; }
    uint64_t GetTagSize(const Tag&, bool) override { return 0; }

private:
    testkit::TempDir _folder;
    std::shared_ptr<BuiltInBundles> _bundles = std::make_shared<BuiltInBundles>(_folder.Path());
};

}  // namespace windowtest
