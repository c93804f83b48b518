#pragma once

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "config/access/VevovivOrididOdariv.h"
#include "config/model/BundleConfig.h"
#include "content/tracks/BundlesLoaderInitializer.h"
#include "engine/bundles/BundleBuilder.h"
#include "foundation/util/ExceptionText.h"
#include "tests/content/LoaderTestSupport.h"
#include "tests/engine/BundleTestSupport.h"

namespace tracktest {

// A game state whose bundle configuration the test writes, two local CDN hosts
// that serve the tracks' documents and bundles under their real CDN paths, and
// the track loaders made by the game's own set-up (client 2.5.1.7 on Android).
class TrackWorld : public bundletest::BundleFixture {
protected:
    static constexpr const char* Version = "2.5.1.7";

    void SetUp() override;
    void TearDown() override;
    // Drops what the test made before the loaders and the engine go.
    virtual void DropUsers() {}

    // Lists the bundle in the configuration (read at the next refresh).
    void ListBundle(const std::string& name, const std::string& tag = "", bool inBuild = false);
    // Builds the bundle (a text "readme" unless a builder is given), lists it and
    // serves it on both hosts; the track's document and manifest are served anew.
    engine::BuiltBundle Publish(Dozered::Bundles::BundleTrack track, const std::string& name,
                                const std::string& tag = "", std::optional<engine::BundleBuilder> builder = std::nullopt);
    // The track's manifest and document for what was published on it so far.
    void ServeTrack(Dozered::Bundles::BundleTrack track);

    Dozered::Bundles::TrackBundlesLoader& Loader(Dozered::Bundles::BundleTrack track);
    std::shared_ptr<Dozered::Bundles::TrackBundlesLoader> SharedLoader(Dozered::Bundles::BundleTrack track);
    int Hits(Dozered::Bundles::BundleTrack track, const std::string& name);

    // Steps until the promise settles; the rejection's message, else nullopt.
    template <typename T>
    std::optional<std::string> Settle(engine::Promise<T> promise, double maxSeconds = 20) {
        return loadertest::SettleBy(promise,
                                    [&](const std::function<bool()>& settled) { return RunUntilDone(settled, maxSeconds); });
    }

    std::shared_ptr<Dozered::Core::Config::BundleConfig> _config;
    std::unique_ptr<Dozered::Core::Configs::VevovivOrididOdariv> _facade;
    bundletest::BundleServer _host1;
    bundletest::BundleServer _host2;
    Dozered::Bundles::BundleLoaderExternalDependencies _dependencies;

private:
    std::string Path(Dozered::Bundles::BundleTrack track, const std::string& name) const;
    void Serve(const std::string& path, const std::vector<uint8_t>& bytes);

    std::unique_ptr<testkit::TempDir> _out;
    std::map<Dozered::Bundles::BundleTrack, std::map<std::string, engine::BuiltBundle>> _published;
    Dozered::Bundles::TrackBundlesLoaders _loaders;
};

}  // namespace tracktest
