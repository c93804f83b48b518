/*
 * Publishes bundles for track loaders to fetch over local HTTP hosts. Publish builds a bundle
 * file, serves it, records it under its track and lists it in the configuration, then ServeTrack
 * rebuilds the track's manifest and XML document from all that was recorded. Loaders are made on
 * first use from the shared _dependencies, so changes to those belong before the first Loader call
 * for a track. TearDown releases users, then loaders, then the global state they ran against.
 */
#include "tests/content/TrackTestSupport.h"

#include "content/cdn/CdnSettingsInitializer.h"
#include "content/cdn/NetUtils.h"
#include "content/controller/BundleController.h"
#include "core/state/GameState.h"
#include "foundation/engine/EngineContext.h"
#include "foundation/events/EventManager.h"
#include "foundation/util/ProjectContextResolver.h"
#include "tests/support/IdleConfigsPort.h"

namespace tracktest {

using namespace Dozered::Bundles;
using Dozered::Core::Config::BundleConfig;
using Dozered::Core::Config::BundleInfo;

namespace {

// Hands out the test's bundle configuration and nothing else.
class BundleConfigPort final : public testkit::IdleConfigsPort {
public:
    explicit BundleConfigPort(std::shared_ptr<BundleConfig> config) : _config(std::move(config)) {}

    std::shared_ptr<QF::Configs::IConfig> GetLatest(const QF::Core::ConfigSerializer::TypeRef& type,
                                                    const std::string&) override {
        // Any other configuration type gets null, so code under test sees only the bundle list.
        if (type == QF::Core::ConfigSerializer::TypeRef::Of<BundleConfig>()) return _config;
        return nullptr;
    }

private:
    std::shared_ptr<BundleConfig> _config;
};

}  // namespace

void TrackWorld::SetUp() {
    BundleFixture::SetUp();
    QF::Context::ProjectContextResolver::Reset();
    _out = std::make_unique<testkit::TempDir>();
    _config = std::make_shared<BundleConfig>();
    _facade = std::make_unique<Dozered::Core::Configs::VevovivOrididOdariv>(std::make_unique<BundleConfigPort>(_config));
    // SetCurrent takes a raw pointer while _facade keeps ownership, so TearDown must clear the
    // current facade before _facade is reset. It is set before TryCreate, so the game state is
    // built with this configuration in place.
    Dozered::Core::Configs::VevovivOrididOdariv::SetCurrent(_facade.get());
    Dozered::Core::State::GameState::DestroyInstanceForTests();
    Dozered::Core::State::GameState::TryCreate();

    // Four host slots share two servers in alternation, which is why Serve puts every document on
    // both.
    Dozered::Net::CdnHosts hosts{_host1.Base(), _host2.Base(), _host1.Base(), _host2.Base()};
    auto settings = Dozered::Net::CdnSettingsInitializer::Create(hosts, Dozered::Context::CdnMode::PROD);
    _dependencies.EngineContext = &QF::Utils::EngineContext::Instance();
    _dependencies.CdnUtility = std::make_shared<QF::CDN::CdnUtility<Dozered::Context::CdnMode>>(settings);
    _dependencies.CdnRequest = std::make_shared<QF::CDN::CdnRequest>(
        _dependencies.CdnUtility, std::make_shared<QF::Web::WebRequestManager>(nullptr, nullptr));
    _dependencies.Version = *QF::Context::VersionInfo::FromString(Version);
    // Reports 1 TiB free, far above the 21 MiB passed beside it, so disk space does not get in the
    // way of a download.
    _dependencies.DiskSpaceResolver = std::make_shared<QF::Bundles::DiskSpaceResolver>(
        [] { return uint64_t{1} << 40; }, uint64_t{21} << 20);
}

void TrackWorld::TearDown() {
    // Objects a test made may still hold loaders, so they go before the loaders, and the loaders
    // go before the game state.
    DropUsers();
    _loaders.clear();
    Dozered::Core::State::GameState::DestroyInstanceForTests();
    Dozered::Core::Configs::VevovivOrididOdariv::SetCurrent(nullptr);
    QF::Events::EventManager::Instance().ClearEventHandlers();
    // Assigning an empty value lets go of the shared CDN and disk objects while the base fixture
    // is still up.
    _dependencies = Dozered::Bundles::BundleLoaderExternalDependencies();
    BundleFixture::TearDown();
    _facade.reset();
    _out.reset();
}

void TrackWorld::ListBundle(const std::string& name, const std::string& tag, bool inBuild) {
    _config->Bundles[name] = BundleInfo(name, BundleTag(tag), inBuild, {});
    // The controller is asked to refresh at once, so a bundle listed in the middle of a test is
    // picked up; without a game state the entry simply waits in the configuration.
    if (auto* state = Dozered::Core::State::GameState::Instance())
        state->Require<::Dozered::Core::Controller::BundleController>().TryRefreshConfig();
}

std::string TrackWorld::Path(BundleTrack track, const std::string& name) const {
    return Dozered::Net::NetUtils::GetCdnUrlByBundleName(_dependencies.Version, track, name);
}

void TrackWorld::Serve(const std::string& path, const std::vector<uint8_t>& bytes) {
    _host1.Put(path, bytes);
    _host2.Put(path, bytes);
}

engine::BuiltBundle TrackWorld::Publish(BundleTrack track, const std::string& name, const std::string& tag,
                                        std::optional<engine::BundleBuilder> builder) {
    // The default content makes a bundle named cafe carry the text "hello cafe" under readme.
    if (!builder) {
        builder.emplace(name);
        builder->AddText("readme", "hello " + name);
    }
    // The track is part of the file name, so the same bundle name can be published on two tracks
    // without one file overwriting the other.
    const auto built = bundletest::WriteBundle(*builder, _out->Path() / (LowerCaseName(track) + "_" + name));
    Serve(Path(track, name), bundletest::ReadFile(built.file));
    // Must come before ServeTrack, which lists only what _published holds. Publishing a name again
    // replaces its entry, so the document then carries the new size and hash.
    _published[track][name] = built;
    ListBundle(name, tag);
    ServeTrack(track);
    return built;
}

void TrackWorld::ServeTrack(BundleTrack track) {
    const std::string manifestName = LowerCaseName(track);
    engine::AssetBundleManifest::Entries entries;
    // The manifest does not list itself, and each bundle is entered with an empty dependency list.
    for (const auto& [name, built] : _published[track])
        if (name != manifestName) entries.emplace_back(name, std::vector<std::string>{});
    engine::BundleBuilder manifest(manifestName);
    manifest.AddBuildManifest(entries);
    const auto builtManifest = bundletest::WriteBundle(manifest, _out->Path() / (manifestName + "_manifest"));
    Serve(Path(track, manifestName), bundletest::ReadFile(builtManifest.file));

    std::string xml = "<root version=\"" + std::string(Version) + "\">";
    auto entry = [&xml](const std::string& name, const engine::BuiltBundle& built) {
        xml += "<bundle name=\"" + name + "\" size=\"" + std::to_string(built.size) + "\" hash=\"" +
               built.hash.ToString() + "\"/>";
    };
    // The manifest is itself a bundle in the document, with its own size and hash, and so has to
    // be built before the XML is written. With two bundles published, the document has three
    // entries.
    entry(manifestName, builtManifest);
    for (const auto& [name, built] : _published[track]) entry(name, built);
    xml += "</root>";
    Serve(Dozered::Net::NetUtils::GetBundlesXmlLink(_dependencies.Version, track), bundletest::Bytes(xml));
}

std::shared_ptr<TrackBundlesLoader> TrackWorld::SharedLoader(BundleTrack track) {
    // The map lookup creates an empty slot on the first request for a track; later requests share
    // the loader made then, along with any state it has gathered.
    auto& loader = _loaders[track];
    if (!loader) loader = BundlesLoaderInitializer::CreateLoader(_dependencies, track);
    return loader;
}

TrackBundlesLoader& TrackWorld::Loader(BundleTrack track) { return *SharedLoader(track); }

// Sums both hosts, so the count holds whichever of them answered a request.
int TrackWorld::Hits(BundleTrack track, const std::string& name) {
    return _host1.Hits(Path(track, name)) + _host2.Hits(Path(track, name));
}

}  // namespace tracktest
