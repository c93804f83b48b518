/*
 * Stands in for a content track's loader by answering at once with fixed values and keeping no
 * state. Tests derive from it and override just the calls they care about, so a setter here never
 * changes what its getter returns.
 */
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "content/tracks/BundlesLoaderInitializer.h"

namespace testkit {

// A content track's loader that is never busy and holds no tags: the tests'
// loaders say only how their bundles come (and what else they count).
class IdleBundlesLoader : public Dozered::Bundles::TrackBundlesLoader {
public:
    using Tag = Dozered::Bundles::BundleTag;
    using Dozered::Bundles::TrackBundlesLoader::DownloadBundle;

    // The callback is dropped, so a caller waiting for it hears nothing unless a derived loader
    // overrides this. The using-declaration above keeps any other DownloadBundle overloads of the
    // base visible, which this override would otherwise hide.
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
    // The promise is already resolved, yet IsTagDownloaded still says false for the same tag
    // afterwards.
    engine::Promise<void> DownloadTag(const Tag&) override { return engine::Promise<void>::Resolved(); }
    engine::Promise<void> DownloadTag(const Tag&, QF::Bundles::DownloadingTagOpts) override {
        return engine::Promise<void>::Resolved();
    }
    // The callback runs before this call returns, so the caller's state must be ready for it
    // beforehand.
    void DownloadTagWithCallback(const Tag&, QF::Bundles::TagDownloadCallback act) override { act("", 0); }
    // Calls back once for the whole list, not once per tag: three tags or an empty list both give
    // a single call.
    void DownloadTagsWithCallback(const std::vector<Tag>&, QF::Bundles::TagDownloadCallback act) override { act("", 0); }
    bool IsTagDownloaded(const Tag&) override { return false; }
    bool IsTagCurrentDownloading(const Tag&) override { return false; }
    uint64_t GetTagSize(const Tag&, bool) override { return 0; }
};

}  // namespace testkit
