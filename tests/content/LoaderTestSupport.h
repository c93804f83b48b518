#pragma once

#include <atomic>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <set>
#include <string>
#include <vector>

#include "content/bundles/DiskSpaceResolver.h"
#include "engine/async/Promise.h"
#include "foundation/util/ExceptionText.h"
#include "content/bundles/IBundleInfoProvider.h"
#include "content/bundles/LoadingEvents.h"
#include "content/bundles/assetbundles/AssetBundleLoaderSettings.h"
#include "content/bundles/assetbundles/BundlesHolder.h"
#include "content/cdn/CdnRequest.h"
#include "content/cdn/CdnUtility.h"
#include "engine/bundles/BundleBuilder.h"
#include "tests/support/EngineFixture.h"
#include "tests/engine/BundleTestSupport.h"

namespace loadertest {

// A CDN host: the bundle test server, whose files are named by their CDN paths.
using CdnHost = bundletest::BundleServer;

// The game's side of a loader: tags of bundles, CDN paths "bundles/HD/<name>",
// the document at "bundles/default.xml", built-in bundles as local files.
class TestInfoProvider : public QF::Bundles::IBundleInfoProvider<std::string> {
public:
    std::map<std::string, std::vector<std::string>> tags;
    std::map<std::string, std::string> clientFiles;  // built-in bundles and their files
    // Files the application holds of bundles that come from the CDN (its own build manifest).
    std::map<std::string, std::string> builtInCopies;

    std::string GetBundlesInfoUrl(QF::Bundles::BundlesType) override { return "bundles/default.xml"; }
    bool HasBundle(const std::string&) override { return true; }
    QF::Bundles::BundlesSource GetBundleSource(const std::string& bundleName) override;
    std::string GetBundleUrl(QF::Bundles::BundlesType, QF::Bundles::BundlesSource source, const std::string& bundleName) override;
    std::vector<std::string> GetBundlesForTag(const std::string& bundleTag) override;
    void GetBundlesForTag(const std::string& bundleTag, std::vector<std::string>& result) override;
    std::string GetTagForBundle(const std::string& bundleName) override;
};

enum class CdnMode { PROD = 2 };

// Runs the stepping until the promise settles; the rejection's message, else nullopt.
template <typename T, typename Run>
std::optional<std::string> SettleBy(engine::Promise<T> promise, Run run) {
    std::optional<std::string> error;
    promise.Catch([&](std::exception_ptr e) { error = QF::Utils::ExceptionText::Message(e); });
    EXPECT_TRUE(run([&] { return !promise.IsPending(); }));
    return error;
}

// What the loading events said, one line each: "start a,b", "bp name 0.5",
// "bf name <error>", "tp tag 0.5", "tf tag <error>".
class EventRecorder {
public:
    EventRecorder();
    std::vector<std::string> lines;
    std::map<std::string, std::vector<float>> bundleProgress;
    std::vector<std::string> Matching(const std::string& prefix) const;
};

// An engine with two CDN hosts, a bundle builder's output folder, the parts a
// loader is made of, and helpers to publish bundles and bundles-info documents.
class LoaderFixture : public bundletest::BundleFixture {
protected:
    static constexpr const char* Version = "1.2.3.4";
    static constexpr const char* InfoPath = "bundles/default.xml";

    void SetUp() override;
    void TearDown() override;
    // Drops what the test made before the engine goes.
    virtual void DropLoaders() {}

    // How long a download may stand still (game time, and real time at the fixture's fixed step).
    static constexpr float StallSeconds = 2;
    QF::Bundles::AssetBundles::AssetBundleLoaderSettings Settings(bool remote = true, int retries = 2,
                                                                 bool parallel = true) const;
    // Builds a bundle (with a text asset "readme") and serves it on both hosts.
    engine::BuiltBundle Publish(const std::string& name, const std::string& text = "hello");
    // Builds the manifest bundle with the dependencies and serves it on both hosts.
    engine::BuiltBundle PublishManifest(const std::string& name, const engine::AssetBundleManifest::Entries& entries);
    // The document listing the bundles published so far (plus the extra entries), on both hosts.
    // Serves the bytes under the path on both hosts.
    void Serve(const std::string& path, const std::string& bytes);
    std::string ServeInfo(const std::string& version = Version, const std::string& extra = "");
    std::string InfoXml(const std::string& version, const std::string& extra = "") const;
    std::string SavedInfoPath() const;

    // Steps until the promise settles; the error's message when it was rejected, else nullopt.
    template <typename T>
    std::optional<std::string> Settle(engine::Promise<T> promise, double maxSeconds = 20) {
        return SettleBy(promise, [&](const std::function<bool()>& settled) { return RunUntilDone(settled, maxSeconds); });
    }
    template <typename T>
    std::string TypeOfRejection(engine::Promise<T> promise) {
        std::string type;
        promise.Catch([&](std::exception_ptr e) { type = QF::Utils::ExceptionText::ShortTypeName(e); });
        return type;
    }

    CdnHost _host1;
    CdnHost _host2;
    std::shared_ptr<QF::CDN::CdnUtility<CdnMode>> _cdnUtility;
    std::shared_ptr<QF::Web::WebRequestManager> _requestManager;
    std::shared_ptr<QF::CDN::CdnRequest> _cdnRequest;
    std::shared_ptr<TestInfoProvider> _provider;
    std::shared_ptr<QF::Bundles::AssetBundles::BundlesHolder> _holder;
    std::unique_ptr<EventRecorder> _events;
    // Free space the disk check sees; the reserve is 21 MB.
    uint64_t _freeSpace = uint64_t{1} << 40;
    std::shared_ptr<QF::Bundles::DiskSpaceResolver> _disk;
    std::map<std::string, engine::BuiltBundle> _published;

private:
    engine::BuiltBundle Publish(const engine::BundleBuilder& builder, const std::string& name);

    std::unique_ptr<testkit::TempDir> _out;
};

}  // namespace loadertest
