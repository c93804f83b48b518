#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "values/BundlesType.h"
#include "content/bundles/DownloadingTagOpts.h"
#include "content/bundles/IBundleWrapper.h"
#include "engine/async/Promise.h"

namespace QF::Bundles {

// The end of a callback download: the error text (empty on success) and, after
// a disk-space failure, the missing megabytes (at least 1), otherwise 0.
using TagDownloadCallback = std::function<void(const std::string& error, uint64_t neededMb)>;
// The same with the bundle's wrapper (nullptr on failure).
using BundleDownloadCallback =
    std::function<void(std::shared_ptr<IBundleWrapper> wrapper, const std::string& error, uint64_t neededMb)>;

// The bundle loader of one content track as its callers see it. Main thread.
class IBundlesLoader {
public:
    virtual ~IBundlesLoader() = default;

    virtual BundlesType GetBundlesType() = 0;
    virtual void SetBundlesType(BundlesType value) = 0;
    // A valid bundles-info document is used even after it has expired.
    virtual bool CanIgnoreBundlesInfoUpdate() const = 0;
    virtual void SetCanIgnoreBundlesInfoUpdate(bool value) = 0;

    virtual engine::Promise<std::shared_ptr<IBundleWrapper>> DownloadBundle(const std::string& bundleName) = 0;
    virtual engine::Promise<std::shared_ptr<IBundleWrapper>> DownloadBundle(const std::string& bundleName,
                                                                           DownloadingBundleOpts opts) = 0;
    virtual void UnloadBundle(const std::string& bundleName) = 0;
    virtual void UnloadBundles() = 0;
    virtual void DownloadBundle(const std::string& bundleName, BundleDownloadCallback act) = 0;
    virtual bool IsDownloadingAnyTags(bool onlyForeground) = 0;
    virtual int32_t GetDownloadingTagCount(bool onlyForeground) = 0;
    virtual bool IsBundleDownloaded(const std::string& bundleName) = 0;
    virtual bool IsBundleCurrentDownloading(const std::string& bundleName) = 0;
    virtual bool IsDownloadingAnyBundles(bool onlyForeground) = 0;
    virtual int32_t GetDownloadingBundleCount(bool onlyForeground) = 0;
    virtual uint64_t GetBundleSize(const std::string& bundleName, bool onlyNonDownloaded) = 0;
    virtual uint64_t GetBundlesSize(const std::vector<std::string>& bundleNames, bool onlyNonDownloaded) = 0;
    // Resolved once a usable bundles-info document is in memory.
    virtual engine::Promise<void> WaitBundlesInfo() = 0;
    // The next WaitBundlesInfo fetches the document again.
    virtual void MarkBundlesInfoExpired() = 0;
};

// The loader with the operations on tags, the groups of bundles the game names
// (a class template can't share the name of the plain interface, hence the T).
template <typename TTag>
class IBundlesLoaderT : public IBundlesLoader {
public:
    using IBundlesLoader::DownloadBundle;

    virtual engine::Promise<void> DownloadTag(const TTag& bundleTag) = 0;
    virtual engine::Promise<void> DownloadTag(const TTag& bundleTag, DownloadingTagOpts opts) = 0;
    virtual void DownloadTagWithCallback(const TTag& bundleTag, TagDownloadCallback act) = 0;
    virtual void DownloadTagsWithCallback(const std::vector<TTag>& bundleTags, TagDownloadCallback act) = 0;
    virtual bool IsTagDownloaded(const TTag& bundleTag) = 0;
    virtual bool IsTagCurrentDownloading(const TTag& bundleTag) = 0;
    virtual uint64_t GetTagSize(const TTag& bundleTag, bool onlyNonDownloaded) = 0;
};

}  // namespace QF::Bundles
