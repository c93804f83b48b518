#pragma once

#include <memory>
#include <string>
#include <vector>

#include "content/tracks/TrackLoaders.h"
#include "economy/rewards/RewardAssetsRecord.h"
#include "tests/support/TempDir.h"
#include "tests/ui/BuiltInWindowBundles.h"

namespace rewardstest {

// The default track as the rewards controller sees it: it serves the built-in
// "rewards" bundle, packed from the program's resources, so the controller
// loads the reward pictures once the game state starts (register it with
// TrackLoaders before the game state is made).
class RewardPictures final : public Dozered::Bundles::TrackBundlesLoader {
public:
    using Tag = Dozered::Bundles::BundleTag;
    using Promise = engine::Promise<std::shared_ptr<QF::Bundles::IBundleWrapper>>;

    RewardPictures() : _bundles(std::make_shared<windowtest::BuiltInBundles>(_folder.Path())) {}

    Promise DownloadBundle(const std::string& name) override {
        if (name == Dozered::Core::Rewards::RewardAssetsRecord::BundleName && !_bundles->IsBundleDownloaded(name))
            _bundles->Serve(name);
        return _bundles->DownloadBundle(name);
    }
    Promise DownloadBundle(const std::string& name, QF::Bundles::DownloadingBundleOpts) override {
        return DownloadBundle(name);
    }
    bool IsBundleDownloaded(const std::string& name) override { return _bundles->IsBundleDownloaded(name); }

    // Nothing else is asked for by the reward pictures' load.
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
    std::shared_ptr<windowtest::BuiltInBundles> _bundles;
};

}  // namespace rewardstest
