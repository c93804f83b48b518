/*
 * Runs the configuration loader against a local two-host CDN and a private resources folder. SetUp
 * builds the settings, the link helper and the CDN request; a test then serves archives, calls
 * MakeLoader and steps frames until a promise settles, with RunCycle doing a whole cycle on that
 * loader. Requests are handled away from the test's own calls, so one mutex guards the answer
 * table, the flags and the counters. Probe configurations record the value they read and the
 * thread they were loaded on.
 */
#include "tests/config/PackTestSupport.h"

#include <chrono>
#include <fstream>
#include <sstream>
#include <stdexcept>

#include "content/cdn/NetUtils.h"
#include "engine/io/Resources.h"
#include "foundation/events/EventManager.h"
#include "foundation/util/ProjectContextResolver.h"

namespace packtest {

namespace {
enum class Mode { PROD = 2 };
}

std::string PackText(Pack pack) {
    switch (pack) {
        case Pack::Main: return "Main";
        case Pack::Balance: return "Balance";
        case Pack::Locales: return "Locales";
        case Pack::Version: return "Version";
        case Pack::Tutorials: return "Tutorials";
        case Pack::PartialRollout: return "PartialRollout";
        case Pack::Events: return "Events";
    }
    // Reached only by a value that is no enumerator, such as 3 cast to Pack.
    return "Main";
}

// Compares the exact text, case included, over AllPacks. Unknown or empty text gives Main, which
// the caller can't tell from a real "Main".
Pack PackFromText(const std::string& text) {
    for (Pack pack : AllPacks())
        if (PackText(pack) == text) return pack;
    return Pack::Main;
}

// The list is kept by hand: a pack missing here is not found by PackFromText and is not passed to
// the settings in MakeSettings.
const std::vector<Pack>& AllPacks() {
    static const std::vector<Pack> packs{Pack::Main,      Pack::Balance,        Pack::Locales, Pack::Version,
                                         Pack::Tutorials, Pack::PartialRollout, Pack::Events};
    return packs;
}

bool ProbeConfig::Load(const QF::Xml::XmlNode& root) {
    // Recorded before the two early exits, so the thread is known even when the load throws or
    // reports false.
    LoadedOn = std::this_thread::get_id();
    // With both attributes set the throw wins. Either way Value keeps what it held before.
    if (root.Attribute("throw").value_or("0") != "0") throw std::runtime_error("probe asked to throw");
    if (root.Attribute("fail").value_or("0") != "0") return false;
    Value = root.Attribute("value").value_or("");
    return true;
}

FakeCdn::FakeCdn() {
    for (auto* server : {&_primary, &_fallback}) {
        // Both hosts share this handler, so they give the same answers and Requests counts them
        // together. The group leaves out the leading slash: "/a/b.zip" is looked up as "a/b.zip".
        server->Server().Get(R"(/(.*))", [this](const httplib::Request& request, httplib::Response& response) {
            Handle(request, response);
        });
        server->Start();
    }
}

// Stalled handlers are released before the servers stop, or one could stay in its wait for up to
// ten seconds. The servers are stopped here and not left to their own destructors because the
// mutex, the condition and the maps are declared after them and are destroyed first.
FakeCdn::~FakeCdn() {
    {
        std::lock_guard lock(_mutex);
        _releasing = true;
    }
    _released.notify_all();
    _primary.Stop();
    _fallback.Stop();
}

void FakeCdn::Handle(const httplib::Request& request, httplib::Response& response) {
    std::unique_lock lock(_mutex);
    // Counted before any stall or lookup, so stalled and 404 requests are included.
    ++_requests;
    const std::string path = request.matches[1];
    // The wait gives up the mutex, so other requests and the test's own calls go on meanwhile. The
    // answer is looked up afterwards, so a Serve made during the stall is the one that counts.
    if (_stalled[path]) _released.wait_for(lock, std::chrono::seconds(10), [this] { return _releasing; });
    auto found = _answers.find(path);
    if (found == _answers.end()) {
        response.status = 404;
        return;
    }
    // A path without an answer has returned by now and leaves no entry; a request without the
    // header leaves an empty one.
    _ifNoneMatch.push_back(request.get_header_value("If-None-Match"));
    // Only answers with status 200 carry the tag. It is the same for every path and body, so a
    // client that sends it back gets 304 even after Serve has replaced the archive.
    if (_etags && found->second.first == 200) {
        response.set_header("ETag", "\"v1\"");
        if (request.get_header_value("If-None-Match") == "\"v1\"") {
            response.status = 304;
            return;
        }
    }
    response.status = found->second.first;
    if (_endless[path]) {
        // The provider is called after Handle has returned and dropped the lock, so it owns a copy
        // of the body instead of pointing into the table.
        response.set_chunked_content_provider("application/zip", [body = found->second.second](size_t offset, httplib::DataSink& sink) {
            static const std::string blanks(64 * 1024, ' ');
            // Should a client never stop it, a gigabyte ends it.
            if (offset >= (size_t{1} << 30)) return false;
            // Offset 0 sends the real body; later calls add 64 KiB of blanks each.
            return offset == 0 ? sink.write(body.data(), body.size()) : sink.write(blanks.data(), blanks.size());
        });
        return;
    }
    response.set_content(found->second.second, "application/zip");
}

// Replaces an earlier answer for the path but leaves its stall and endless flags as they are.
void FakeCdn::Serve(const std::string& path, std::string body, int status) {
    std::lock_guard lock(_mutex);
    _answers[path] = {status, std::move(body)};
}

void FakeCdn::Stall(const std::string& path) {
    std::lock_guard lock(_mutex);
    _stalled[path] = true;
}

void FakeCdn::Endless(const std::string& path) {
    std::lock_guard lock(_mutex);
    _endless[path] = true;
}

int FakeCdn::Requests() {
    std::lock_guard lock(_mutex);
    return _requests;
}

const QF::Context::VersionInfo& PackFixture::Version() {
    static const QF::Context::VersionInfo version(1, 2, 3, 0);
    return version;
}

std::string PackFixture::Link(Pack pack) {
    return Dozered::Net::NetUtils::GetLegacyConfigsPackLink(Version(), PackText(pack), false);
}

// Main holds two configurations and each other pack one. The parameters let a test build settings
// that differ from those SetUp makes.
std::shared_ptr<QF::Configs::ConfigsSettings<Pack>> PackFixture::MakeSettings(bool enableConfigs, bool checkETag) {
    auto settings = std::make_shared<QF::Configs::ConfigsSettings<Pack>>(
        enableConfigs, false, true, false, "configs.xml", AllPacks(), checkETag, QF::Utils::TimeDelta::FromSec(180));
    settings->RegisterConfig<DefsConfig>(Pack::Main);
    settings->RegisterConfig<FeaturesConfig>(Pack::Main);
    settings->RegisterConfig<KitchenConfig>(Pack::Balance);
    settings->RegisterConfig<LocaleConfig>(Pack::Locales);
    settings->RegisterConfig<VersionConfig>(Pack::Version);
    settings->RegisterConfig<TutorialsConfig>(Pack::Tutorials);
    settings->RegisterConfig<PartialConfigRolloutConfig>(Pack::PartialRollout);
    settings->RegisterConfig<CascadeEventConfig>(Pack::Events);
    return settings;
}

void PackFixture::SetUp() {
    EngineFixture::SetUp();
    QF::Context::ProjectContextResolver::Reset();
    _resources = _resourceDir.Path();
    // The old root has to be read before SetRoot replaces it, as TearDown puts it back.
    _previousResources = engine::Resources::Root();
    engine::Resources::SetRoot(_resources);
    WriteResource("ConfigSchemas/BaseSchema.xsd", R"(<xs:schema xmlns:xs="http://www.w3.org/2001/XMLSchema">
  <xs:simpleType name="number"><xs:restriction base="xs:integer"/></xs:simpleType>
</xs:schema>)");
    // The attribute uses the "number" type from BaseSchema.xsd, so a value has to be an integer:
    // "12" fits, "abc" does not. The skipped wildcard lets the probe's fail and throw attributes
    // through.
    WriteResource("ConfigSchemas/DefsConfig.xsd", R"(<xs:schema xmlns:xs="http://www.w3.org/2001/XMLSchema">
  <xs:element name="root">
    <xs:complexType><xs:attribute name="value" type="number"/><xs:anyAttribute processContents="skip"/></xs:complexType>
  </xs:element>
</xs:schema>)");
    // Only DefsConfig gets a built-in document; a test that needs another writes it with
    // WriteResource.
    WriteResource("Configs/Main/DefsConfig.xml", Doc("0"));

    // The link helper below keeps these settings, so a test that swaps _settings has to rebuild
    // _utils as well if both are to agree.
    _settings = MakeSettings();
    _utils = std::make_shared<QF::Configs::ConfigsUtils<Pack>>(_settings, PackText, PackFromText, Link, "ANDROID");
    auto cdnSettings = std::make_shared<QF::CDN::CdnSettings<Mode>>(
        QF::CDN::CdnSettings<Mode>::CdnTable{{Mode::PROD, _cdn.Hosts()}}, Mode::PROD, false,
        [](const std::string&, Mode fallback) { return fallback; }, [](Mode) { return std::string("PROD"); });
    auto manager = std::make_shared<QF::Web::WebRequestManager>(nullptr, nullptr);
    _cdnRequest = std::make_shared<QF::CDN::CdnRequest>(std::make_shared<QF::CDN::CdnUtility<Mode>>(cdnSettings), manager);
    QF::Events::EventManager::Subscribe<QF::Configs::Configs_Updated>(
        this, QF::Events::Action<QF::Configs::Configs_Updated>([this](const QF::Configs::Configs_Updated&) { ++_updates; }));
}

void PackFixture::TearDown() {
    _loader.reset();
    // The handler from SetUp captures this fixture, so the event manager is renewed before the
    // fixture goes.
    QF::Events::EventManager::RecreateInstance();
    engine::Resources::SetRoot(_previousResources);
    EngineFixture::TearDown();
}

void PackFixture::WriteResource(const std::string& path, const std::string& text) {
    const auto file = _resources / path;
    std::filesystem::create_directories(file.parent_path());
    std::ofstream(file, std::ios::binary) << text;
}

void PackFixture::ServePack(Pack pack, const std::vector<std::pair<std::string, std::string>>& entries) {
    _cdn.Serve(Link(pack), MakeZip(entries));
}

PackFixture::Loader& PackFixture::MakeLoader(std::optional<std::chrono::milliseconds> requestTimeout) {
    // Assigning the new loader directly would build it while the old one is still alive over the
    // same data folder. References returned earlier end here.
    _loader.reset();
    auto packLoader = std::make_shared<QF::Configs::CdnConfigPackLoader<Pack>>(_settings, _utils, _cdnRequest,
                                                                               std::nullopt, true, requestTimeout);
    _loader = std::make_unique<Loader>(Version(), QF::Utils::EngineContext::Instance(), _settings, _utils, packLoader,
                                       nullptr);
    return *_loader;
}

bool PackFixture::Run(engine::Promise<void> promise, int maxFrames) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::minutes(1);
    for (int i = 0; promise.IsPending(); ++i) {
        // A limit of 3 steps frames 0, 1 and 2 and stops at i = 3; a limit of 0 steps none. The
        // clock matters only for a negative limit.
        if (maxFrames >= 0 ? i >= maxFrames : std::chrono::steady_clock::now() > deadline) break;
        Step();
        // Gives downloads and worker threads real time between frames.
        std::this_thread::sleep_for(std::chrono::microseconds(300));
    }
    // A rejected promise gives false just like one still pending.
    return promise.IsResolved();
}

// A missing file reads as empty text; DataExists tells the two apart.
std::string PackFixture::ReadData(const std::string& name) const {
    std::ifstream file(DataDir() / name, std::ios::binary);
    std::stringstream text;
    text << file.rdbuf();
    return text.str();
}

// Replaces the whole file. Unlike WriteResource it creates no folders, so the parent has to exist.
void PackFixture::WriteData(const std::string& name, const std::string& text) const {
    std::ofstream(DataDir() / name, std::ios::binary | std::ios::trunc) << text;
}

}  // namespace packtest
