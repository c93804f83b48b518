#pragma once

#include <httplib.h>
#include <gtest/gtest.h>

#include <condition_variable>
#include <filesystem>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "config/loading/CdnConfigPackLoader.h"
#include "config/packs/ConfigsLoader.h"
#include "content/cdn/CdnRequest.h"
#include "content/cdn/CdnUtility.h"
#include "tests/config/ZipArchiveWriter.h"
#include "tests/support/EngineFixture.h"
#include "tests/support/LocalHttpServer.h"

namespace packtest {

enum class Pack { Main = 0, Balance = 1, Locales = 2, Version = 5, Tutorials = 6, PartialRollout = 8, Events = 9 };

std::string PackText(Pack pack);
Pack PackFromText(const std::string& text);
const std::vector<Pack>& AllPacks();

// A root configuration that records what it read and on which thread.
// "value" is kept; a fail other than "0" makes Load report false, a throw other
// than "0" makes it throw.
class ProbeConfig : public QF::Configs::IConfig {
public:
    std::string Value;
    std::thread::id LoadedOn;
    bool Load(const QF::Xml::XmlNode& root) override;
};
#define PACKTEST_PROBE(Name) \
    class Name : public ProbeConfig {};
PACKTEST_PROBE(DefsConfig)
PACKTEST_PROBE(FeaturesConfig)
PACKTEST_PROBE(KitchenConfig)
PACKTEST_PROBE(LocaleConfig)
PACKTEST_PROBE(VersionConfig)
PACKTEST_PROBE(TutorialsConfig)
PACKTEST_PROBE(PartialConfigRolloutConfig)
PACKTEST_PROBE(CascadeEventConfig)
#undef PACKTEST_PROBE

inline std::string Doc(const std::string& value) { return "<root value=\"" + value + "\"/>"; }

// Two CDN hosts on 127.0.0.1 answering from one table of paths below "/".
// A path without an entry answers 404; a stalled path holds its answer until
// released (or for at most 10 s); an endless one never ends its answer.
class FakeCdn {
public:
    FakeCdn();
    ~FakeCdn();
    void Serve(const std::string& path, std::string body, int status = 200);
    void Stall(const std::string& path);
    // The path's answer, then blanks without end (chunked), until the client goes.
    void Endless(const std::string& path);
    int Requests();
    // Every archive is sent with the ETag "\"v1\"" and answers 304 to a request
    // that sends it back; the "If-None-Match" of each request is kept.
    void UseETags() {
        std::lock_guard lock(_mutex);
        _etags = true;
    }
    std::vector<std::string> IfNoneMatch() {
        std::lock_guard lock(_mutex);
        return _ifNoneMatch;
    }
    std::vector<std::string> Hosts() const { return {_primary.BaseUrl(), _fallback.BaseUrl()}; }

private:
    void Handle(const httplib::Request& request, httplib::Response& response);

    testkit::LocalHttpServer _primary;
    testkit::LocalHttpServer _fallback;
    std::mutex _mutex;
    std::condition_variable _released;
    bool _releasing = false;
    std::map<std::string, std::pair<int, std::string>> _answers;
    std::map<std::string, bool> _stalled;
    std::map<std::string, bool> _endless;
    int _requests = 0;
    bool _etags = false;
    std::vector<std::string> _ifNoneMatch;
};

// An engine with its own resources folder, a CDN and the configuration loader
// over the seven packs, with every probe type registered.
class PackFixture : public testkit::EngineFixture {
protected:
    using Loader = QF::Configs::ConfigsLoader<Pack>;

    void SetUp() override;
    void TearDown() override;

    static const QF::Context::VersionInfo& Version();
    static std::string Link(Pack pack);
    // Writes a built-in resource (path with extension) below the resources folder.
    void WriteResource(const std::string& path, const std::string& text);
    // The archive of a pack served at its link.
    void ServePack(Pack pack, const std::vector<std::pair<std::string, std::string>>& entries);
    // A new loader over the current data folder (the old one goes first).
    Loader& MakeLoader(std::optional<std::chrono::milliseconds> requestTimeout = std::chrono::milliseconds(10000));
    // Steps frames until the promise settles; false when it did not.
    // Steps until the promise settles: at most maxFrames frames, or, with the
    // default, for up to a minute of real time (downloads and the worker run for real).
    bool Run(engine::Promise<void> promise, int maxFrames = -1);
    // One whole cycle; true when its promise resolved.
    bool RunCycle() { return Run(_loader->DownloadNewestConfigs().Then([] {})); }
    std::string ReadData(const std::string& name) const;
    bool DataExists(const std::string& name) const { return std::filesystem::exists(DataDir() / name); }
    void WriteData(const std::string& name, const std::string& text) const;

    std::shared_ptr<QF::Configs::ConfigsSettings<Pack>> MakeSettings(bool enableConfigs = true, bool checkETag = false);

    FakeCdn _cdn;
    std::filesystem::path _resources;
    std::filesystem::path _previousResources;  // the suite's own root, back after each test
    std::shared_ptr<const QF::Configs::ConfigsSettings<Pack>> _settings;
    std::shared_ptr<const QF::Configs::ConfigsUtils<Pack>> _utils;
    std::shared_ptr<QF::CDN::CdnRequest> _cdnRequest;
    std::unique_ptr<Loader> _loader;
    int _updates = 0;

private:
    testkit::TempDir _resourceDir;
};

}  // namespace packtest
