/*
 * Wraps a track bundle loader so that a test can see, by name, which bundles and tags were asked
 * for and which bundles were unloaded. The counting overrides raise an entry in a public map and
 * then make the same call on the inner loader, and the test reads the maps afterwards. Queries and
 * settings go straight through and leave the maps alone. Results, promises and callbacks are those
 * of the inner loader; nothing is cached or answered here.
 */
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>

#include "content/tracks/BundlesLoaderInitializer.h"

namespace tracktest {

// A track loader that counts what its callers ask and passes everything on to
// the real loader underneath.
class CountingLoader final : public Dozered::Bundles::TrackBundlesLoader {
public:
    using Tag = Dozered::Bundles::BundleTag;
    using WrapperPromise = engine::Promise<std::shared_ptr<QF::Bundles::IBundleWrapper>>;

    // The inner loader must not be null, as the overrides use it without a check. Calls that it
    // makes on itself don't come back through this object, so a dependency it fetches on its own
    // isn't counted.
    explicit CountingLoader(std::shared_ptr<Dozered::Bundles::TrackBundlesLoader> inner) : _inner(std::move(inner)) {}

    // An entry appears at the first request: two for "a" and none for "b" leave just a = 2.
    // Reading a missing name with operator[] gives 0 but also adds that entry, which matters when
    // a test checks the map's size.
    std::map<std::string, int> bundleRequests;
    // Keyed by the tag's Value string, not by the tag object.
    std::map<std::string, int> tagRequests;
    std::map<std::string, int> unloads;
    // Called at every bundle request, before it is passed on.
    std::function<void(const std::string&)> onBundleRequest;

    QF::Bundles::BundlesType GetBundlesType() override { return _inner->GetBundlesType(); }
    void SetBundlesType(QF::Bundles::BundlesType value) override { _inner->SetBundlesType(value); }
    bool CanIgnoreBundlesInfoUpdate() const override { return _inner->CanIgnoreBundlesInfoUpdate(); }
    void SetCanIgnoreBundlesInfoUpdate(bool value) override { _inner->SetCanIgnoreBundlesInfoUpdate(value); }
    // The count goes up before the hook runs, so a hook that reads bundleRequests already finds
    // this request in it. The hook runs inside the call, and what it changes is in place when the
    // inner loader starts.
    WrapperPromise DownloadBundle(const std::string& bundleName) override {
        ++bundleRequests[bundleName];
        if (onBundleRequest) onBundleRequest(bundleName);
        return _inner->DownloadBundle(bundleName);
    }
    WrapperPromise DownloadBundle(const std::string& bundleName, QF::Bundles::DownloadingBundleOpts opts) override {
        ++bundleRequests[bundleName];
        if (onBundleRequest) onBundleRequest(bundleName);
        return _inner->DownloadBundle(bundleName, opts);
    }
    void UnloadBundle(const std::string& bundleName) override {
        ++unloads[bundleName];
        _inner->UnloadBundle(bundleName);
    }
    // No bundle is named here, so the unloads map stays as it is.
    void UnloadBundles() override { _inner->UnloadBundles(); }
    void DownloadBundle(const std::string& bundleName, QF::Bundles::BundleDownloadCallback act) override {
        ++bundleRequests[bundleName];
        _inner->DownloadBundle(bundleName, std::move(act));
    }
    bool IsDownloadingAnyTags(bool onlyForeground) override { return _inner->IsDownloadingAnyTags(onlyForeground); }
    int32_t GetDownloadingTagCount(bool onlyForeground) override { return _inner->GetDownloadingTagCount(onlyForeground); }
    bool IsBundleDownloaded(const std::string& bundleName) override { return _inner->IsBundleDownloaded(bundleName); }
    bool IsBundleCurrentDownloading(const std::string& bundleName) override {
        return _inner->IsBundleCurrentDownloading(bundleName);
    }
    bool IsDownloadingAnyBundles(bool onlyForeground) override { return _inner->IsDownloadingAnyBundles(onlyForeground); }
    int32_t GetDownloadingBundleCount(bool onlyForeground) override {
        return _inner->GetDownloadingBundleCount(onlyForeground);
    }
    uint64_t GetBundleSize(const std::string& bundleName, bool onlyNonDownloaded) override {
        return _inner->GetBundleSize(bundleName, onlyNonDownloaded);
    }
    uint64_t GetBundlesSize(const std::vector<std::string>& bundleNames, bool onlyNonDownloaded) override {
        return _inner->GetBundlesSize(bundleNames, onlyNonDownloaded);
    }
    engine::Promise<void> WaitBundlesInfo() override { return _inner->WaitBundlesInfo(); }
    void MarkBundlesInfoExpired() override { _inner->MarkBundlesInfoExpired(); }

    engine::Promise<void> DownloadTag(const Tag& bundleTag) override {
        ++tagRequests[bundleTag.Value];
        return _inner->DownloadTag(bundleTag);
    }
    engine::Promise<void> DownloadTag(const Tag& bundleTag, QF::Bundles::DownloadingTagOpts opts) override {
        ++tagRequests[bundleTag.Value];
        return _inner->DownloadTag(bundleTag, opts);
    }
    void DownloadTagWithCallback(const Tag& bundleTag, QF::Bundles::TagDownloadCallback act) override {
        ++tagRequests[bundleTag.Value];
        _inner->DownloadTagWithCallback(bundleTag, std::move(act));
    }
    // The list goes on as one call and leaves tagRequests unchanged.
    void DownloadTagsWithCallback(const std::vector<Tag>& bundleTags, QF::Bundles::TagDownloadCallback act) override {
        _inner->DownloadTagsWithCallback(bundleTags, std::move(act));
    }
    bool IsTagDownloaded(const Tag& bundleTag) override { return _inner->IsTagDownloaded(bundleTag); }
    bool IsTagCurrentDownloading(const Tag& bundleTag) override { return _inner->IsTagCurrentDownloading(bundleTag); }
    uint64_t GetTagSize(const Tag& bundleTag, bool onlyNonDownloaded) override {
        return _inner->GetTagSize(bundleTag, onlyNonDownloaded);
    }

private:
    std::shared_ptr<Dozered::Bundles::TrackBundlesLoader> _inner;
};

}  // namespace tracktest
