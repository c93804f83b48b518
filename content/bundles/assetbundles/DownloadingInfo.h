#pragma once

#include <memory>

#include "content/bundles/DownloadingTagOpts.h"
#include "content/bundles/IBundleWrapper.h"
#include "engine/async/Promise.h"

namespace QF::Bundles::AssetBundles {

// A running bundle download, from its acceptance until its promise settles.
struct DownloadingBundleInfo {
    engine::Promise<std::shared_ptr<IBundleWrapper>> Promise;
    DownloadingBundleOpts Opts;
    float Progress = 0;  // 0 to 1
};

// A running tag download.
struct DownloadingTagInfo {
    engine::Promise<void> Promise;
    DownloadingTagOpts Opts;
    float Progress = 0;
};

}  // namespace QF::Bundles::AssetBundles
