/*
 * Implements the common ground of the loader tests: an info provider that answers from maps, a
 * recorder that turns loading events into text lines, and a fixture that builds bundles and serves
 * them from two hosts. Publish writes a bundle, serves its bytes and remembers its size and hash;
 * ServeInfo turns what is remembered into the XML list that loaders fetch. Publishing alone leaves
 * the served list as it was, so ServeInfo has to follow it.
 */
#include "tests/content/LoaderTestSupport.h"

#include "foundation/engine/EngineContext.h"
#include "foundation/events/EventManager.h"
#include "foundation/files/XmlUtils.h"
#include "foundation/util/ProjectContextResolver.h"

namespace loadertest {

using namespace QF::Bundles;

// Only clientFiles decides; a name found just in builtInCopies is still a CDN bundle.
BundlesSource TestInfoProvider::GetBundleSource(const std::string& bundleName) {
    return clientFiles.contains(bundleName) ? BundlesSource::Client : BundlesSource::CDN;
}

// For the client source clientFiles wins over builtInCopies, and a name in neither gets a path
// meant not to exist. The CDN path says HD whatever type is asked, matching where Publish puts the
// bytes.
std::string TestInfoProvider::GetBundleUrl(BundlesType, BundlesSource source, const std::string& bundleName) {
    if (source == BundlesSource::Client) {
        if (auto it = clientFiles.find(bundleName); it != clientFiles.end()) return it->second;
        auto copy = builtInCopies.find(bundleName);
        return copy == builtInCopies.end() ? "/nowhere/" + bundleName : copy->second;
    }
    return "bundles/HD/" + bundleName;
}

std::vector<std::string> TestInfoProvider::GetBundlesForTag(const std::string& bundleTag) {
    std::vector<std::string> result;
    GetBundlesForTag(bundleTag, result);
    return result;
}

// Appends without clearing the result, so several tags can be gathered in one vector. An unknown
// tag adds nothing.
void TestInfoProvider::GetBundlesForTag(const std::string& bundleTag, std::vector<std::string>& result) {
    if (auto it = tags.find(bundleTag); it != tags.end()) result.insert(result.end(), it->second.begin(), it->second.end());
}

// A bundle in several tags gets the first one met in the walk; a bundle in none gets an empty
// string.
std::string TestInfoProvider::GetTagForBundle(const std::string& bundleName) {
    for (const auto& [tag, bundles] : tags)
        for (const auto& name : bundles)
            if (name == bundleName) return tag;
    return "";
}

namespace {
// Adding a half makes the cutting cast round to the nearest: 0.666 gives 67.1 and so "67".
std::string Percent(float progress) { return std::to_string(static_cast<int>(progress * 100 + 0.5f)); }
}  // namespace

EventRecorder::EventRecorder() {
    using QF::Events::EventManager;
    // The handlers hold this object's address and share one list, so lines keeps the order of
    // events across all kinds.
    EventManager::Subscribe<Loading_Started<std::string>>(this, [this](const Loading_Started<std::string>& e) {
        std::string text = "start";
        for (size_t i = 0; i < e.Tags.size(); ++i) text += (i ? "," : " ") + e.Tags[i];
        lines.push_back(text);
    });
    EventManager::Subscribe<Loading_BundleProgressChange>(this, [this](const Loading_BundleProgressChange& e) {
        lines.push_back("bp " + e.BundleName + " " + Percent(e.Progress));
        // The exact values are kept too, since the text line has only whole percents.
        bundleProgress[e.BundleName].push_back(e.Progress);
    });
    EventManager::Subscribe<Loading_BundleFinish>(this, [this](const Loading_BundleFinish& e) {
        lines.push_back("bf " + e.BundleName + " " + e.Error);
    });
    EventManager::Subscribe<Loading_TagProgressChange<std::string>>(this, [this](const Loading_TagProgressChange<std::string>& e) {
        lines.push_back("tp " + e.Tag + " " + Percent(e.Progress));
    });
    EventManager::Subscribe<Loading_TagFinish<std::string>>(this, [this](const Loading_TagFinish<std::string>& e) {
        lines.push_back("tf " + e.Tag + " " + e.Error);
    });
}

// Only the start of a line is compared: "bf a" also finds "bf ab", so a test adds the space after
// the name to mean one bundle.
std::vector<std::string> EventRecorder::Matching(const std::string& prefix) const {
    std::vector<std::string> result;
    for (const auto& line : lines)
        if (line.rfind(prefix, 0) == 0) result.push_back(line);
    return result;
}

void LoaderFixture::SetUp() {
    BundleFixture::SetUp();
    QF::Context::ProjectContextResolver::Reset();
    _out = std::make_unique<testkit::TempDir>();
    auto settings = std::make_shared<QF::CDN::CdnSettings<CdnMode>>(
        QF::CDN::CdnSettings<CdnMode>::CdnTable{{CdnMode::PROD, {_host1.Base(), _host2.Base()}}}, CdnMode::PROD, false,
        [](const std::string&, CdnMode fallback) { return fallback; }, [](CdnMode) { return std::string("PROD"); });
    // Each object is built from the one before: settings, then the utility, then the request.
    _cdnUtility = std::make_shared<QF::CDN::CdnUtility<CdnMode>>(settings);
    _requestManager = std::make_shared<QF::Web::WebRequestManager>(nullptr, nullptr);
    _cdnRequest = std::make_shared<QF::CDN::CdnRequest>(_cdnUtility, _requestManager);
    _provider = std::make_shared<TestInfoProvider>();
    _holder = std::make_shared<AssetBundles::BundlesHolder>(QF::Utils::EngineContext::Instance(), false);
    _events = std::make_unique<EventRecorder>();
    // Free space is read from the field at each check, so a test can change it while a loader
    // lives. The reserve is 21 MB.
    _disk = std::make_shared<DiskSpaceResolver>([this] { return _freeSpace; }, uint64_t{21} << 20);
}

// Loaders go first because they use the objects released after them. The output folder goes last,
// so the bundle files outlive the base tear-down.
void LoaderFixture::TearDown() {
    DropLoaders();
    _events.reset();
    QF::Events::EventManager::Instance().ClearEventHandlers();
    _holder.reset();
    _cdnRequest.reset();
    _requestManager.reset();
    BundleFixture::TearDown();
    _out.reset();
}

AssetBundles::AssetBundleLoaderSettings LoaderFixture::Settings(bool remote, int retries, bool parallel) const {
    return AssetBundles::AssetBundleLoaderSettings(remote, "default.xml", StallSeconds, 3600, parallel, retries);
}

engine::BuiltBundle LoaderFixture::Publish(const std::string& name, const std::string& text) {
    engine::BundleBuilder builder(name);
    builder.AddText("readme", text);
    return Publish(builder, name);
}

engine::BuiltBundle LoaderFixture::PublishManifest(const std::string& name, const engine::AssetBundleManifest::Entries& entries) {
    engine::BundleBuilder builder(name);
    builder.AddBuildManifest(entries);
    return Publish(builder, name);
}

// Publishing a name again replaces its file, its bytes on both hosts and its entry for the next
// list.
engine::BuiltBundle LoaderFixture::Publish(const engine::BundleBuilder& builder, const std::string& name) {
    const auto built = bundletest::WriteBundle(builder, _out->Path() / name);
    const auto bytes = bundletest::ReadFile(built.file);
    Serve("bundles/HD/" + name, std::string(bytes.begin(), bytes.end()));
    _published[name] = built;
    return built;
}

// Both hosts get the same bytes, so switching from one to the other doesn't change the content.
void LoaderFixture::Serve(const std::string& path, const std::string& bytes) {
    _host1.Put(path, bundletest::Bytes(bytes));
    _host2.Put(path, bundletest::Bytes(bytes));
}

// Names are inserted as they are and must not contain XML special characters. The extra text goes
// in just before the closing tag, so it can add further elements.
std::string LoaderFixture::InfoXml(const std::string& version, const std::string& extra) const {
    std::string xml = "<root version=\"" + version + "\">";
    for (const auto& [name, built] : _published)
        xml += "<bundle name=\"" + name + "\" size=\"" + std::to_string(built.size) + "\" hash=\"" + built.hash.ToString() + "\"/>";
    return xml + extra + "</root>";
}

std::string LoaderFixture::ServeInfo(const std::string& version, const std::string& extra) {
    const std::string xml = InfoXml(version, extra);
    Serve(InfoPath, xml);
    return xml;
}

// Must use the same document name as Settings, or a test would write the saved list where the
// loader doesn't look.
std::string LoaderFixture::SavedInfoPath() const { return QF::Utils::Xml::XmlUtils::GetDefaultDocumentPath("default.xml"); }

}  // namespace loadertest
