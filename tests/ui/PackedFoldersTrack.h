#pragma once

#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "content/tracks/BundlesLoaderInitializer.h"
#include "tests/support/IdleBundlesLoader.h"
#include "tests/support/TempDir.h"
#include "tests/ui/BuiltInWindowBundles.h"

namespace windowtest {

// A content track whose bundles are packed, in a temporary folder, from the
// folders the test names: a bundle is "downloaded" (on the device) only once
// it has been asked for. Register it with TrackLoaders before the game state
// that loads from it is made. Nothing else is asked for by the loads of single bundles.
class PackedFoldersTrack : public testkit::IdleBundlesLoader {
public:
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

private:
    testkit::TempDir _folder;
    std::shared_ptr<BuiltInBundles> _bundles = std::make_shared<BuiltInBundles>(_folder.Path());
};

}  // namespace windowtest
