/*
 * Provides the base for tests of the configuration facade without files, network or real time. The
 * facade owns a MemoryLoader that parses texts the test puts into a map, asks a FakeAlteration for
 * variants, and sees a clock that returns a field of the fixture. The second fixture adds a game
 * state and a definitions controller on top. Tests steer all this through public or protected
 * fields and read the recorded calls back from them.
 */
#pragma once

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "config/loading/ConfigsLoaderInitializer.h"
#include "config/access/ConfigsLoaderPortOf.h"
#include "config/access/GameClock.h"
#include "tests/support/FrameworkParts.h"
#include "config/access/VevovivOrididOdariv.h"
#include "config/codecs/EnumParsers.h"
#include "config/controller/DefsController.h"
#include "config/mapper/ConfigTypes.h"
#include "config/mapper/CustomXmlParser.h"
#include "config/mapper/ReflectionCache.h"
#include "config/model/DefsConfig.h"
#include "config/model/RestaurantsOrderConfig.h"
#include "core/state/GameState.h"
#include "engine/async/Promise.h"
#include "foundation/util/TimeUtils.h"
#include "tests/config/RecordingLogger.h"
#include "tests/support/EngineFixture.h"

// The configuration facade over a loader in memory, with A/B answers and a
// clock the test sets; and the definitions controller over it.
namespace configaccesstest {

using namespace Dozered::Core::Config;
using Dozered::Core::Configs::GameClock;
using Dozered::Core::Configs::IConfigAlteration;
using Dozered::Core::Configs::IConfigsLoaderPort;
using Dozered::Core::Configs::VevovivOrididOdariv;
using Dozered::Core::Controller::DefsController;
using QF::Core::ConfigSerializer::TypeRef;
using QF::Utils::TimeDelta;
using TimePoint = std::chrono::system_clock::time_point;

// A loader over texts in memory that caches what it built, runs the hook before
// every read and, like the real loader, drops a file whose read throws.
class MemoryLoader final : public IConfigsLoaderPort {
public:
    // The cache and the parser use _logger, which works because it is declared before them and
    // members are initialised in declaration order.
    MemoryLoader()
        : _cache(std::make_shared<QF::Core::ConfigSerializer::ReflectionCache>(
              _logger, false, QF::Core::ConfigSerializer::ConfigTypes::Of<DefsConfig, RestaurantsOrderConfig>(),
              Dozered::EnumParsers::GetParsers(), Dozered::EnumParsers::GetSerializers())),
          _parser(_cache, _logger) {}

    std::map<std::string, std::string> Files;  // by "name_variant"
    // Keys in the order of the Unload() calls, repeats included.
    std::vector<std::string> Unloaded;
    bool CanStart = true;
    bool Success = true;
    int Downloads = 0;
    int Resets = 0;
    // Empty until the first download; each further download replaces it, so it refers to the
    // latest one.
    std::optional<engine::Promise<void>> Pending;

    std::shared_ptr<QF::Configs::IConfig> GetLatest(const TypeRef& type, const std::string& variant) override {
        const std::string key = Key(type, variant);
        // A built object is served again without parsing or running the hook, until Unload() or
        // one of the Clear calls drops it. A changed text in Files has no effect before that.
        if (auto found = _objects.find(key); found != _objects.end()) return found->second;
        auto file = Files.find(key);
        if (file == Files.end()) return nullptr;
        std::shared_ptr<QF::Core::ConfigSerializer::IParseableConfig> object;
        // Whatever is not DefsConfig is built as RestaurantsOrderConfig, so a test may ask for
        // these two types only. A third needs a branch here and an entry in the cache's type list.
        if (type == TypeRef::Of<DefsConfig>()) object = std::make_shared<DefsConfig>();
        else object = std::make_shared<RestaurantsOrderConfig>();
        try {
            QF::Xml::XmlDocument document = QF::Xml::XmlDocument::Parse(file->second);
            // The hook gets the document before it is parsed into the object, so its changes to
            // the elements end up in the result.
            if (_hook) _hook(document.DocumentElement(), type.ShortName(), variant);
            // An unsuccessful parse is turned into an exception so that it takes the same path as
            // malformed XML or a throwing hook.
            if (!_parser.ParseConfig(*object, document.DocumentElement(), 0)) throw std::runtime_error("unreadable");
        } catch (...) {
            // The text is gone after a failure and nothing was cached, so further reads of this
            // key return null until the test supplies a new text.
            Files.erase(file);
            return nullptr;
        }
        auto config = std::dynamic_pointer_cast<QF::Configs::IConfig>(object);
        _objects[key] = config;
        return config;
    }
    // Records the key even if no object was cached. The text stays in Files, so the next
    // GetLatest() parses it again.
    void Unload(const TypeRef& type, const std::string& variant) override {
        Unloaded.push_back(Key(type, variant));
        _objects.erase(Key(type, variant));
    }
    bool CanStartDownloadNewConfigs() const override { return CanStart; }
    engine::Promise<void> DownloadNewestConfigs() override {
        ++Downloads;
        Pending.emplace();
        return *Pending;
    }
    bool IsLatestDownloadSuccess() const override { return Success; }
    void ResetLastLoadTime() override { ++Resets; }
    // Both Clear calls drop the built objects and keep the texts; this loader has no separate
    // stores for embedded and saved files.
    void ClearEmbeddedConfigs() override { _objects.clear(); }
    void ClearSavedConfigs() override { _objects.clear(); }
    void SetConfigPreprocessor(Preprocessor hook) override { _hook = std::move(hook); }

private:
    // For a short name N, variant "b" gives "N_b" and an empty variant gives plain "N". Files must
    // be filled with the same keys.
    static std::string Key(const TypeRef& type, const std::string& variant) {
        return variant.empty() ? type.ShortName() : type.ShortName() + "_" + variant;
    }

    std::shared_ptr<configtest::RecordingLogger> _logger = std::make_shared<configtest::RecordingLogger>();
    std::shared_ptr<QF::Core::ConfigSerializer::ReflectionCache> _cache;
    QF::Core::ConfigSerializer::CustomXmlParser _parser;
    std::map<std::string, std::shared_ptr<QF::Configs::IConfig>> _objects;
    Preprocessor _hook;
};

// A/B answers set by the test.
class FakeAlteration final : public IConfigAlteration {
public:
    // From name and variant to the new variant. No variant is written as an empty string: the
    // entry {"N", ""} -> "b" turns a request for N without a variant into "b".
    std::map<std::pair<std::string, std::string>, std::string> Replacements;
    std::vector<std::pair<std::string, std::string>> Overridden;

    std::optional<std::string> TryReplaceConfigVariant(const std::string& name,
                                                       const std::optional<std::string>& variant) const override {
        auto found = Replacements.find({name, variant.value_or("")});
        // Without an entry the requested variant comes back unchanged, and an absent one stays
        // absent.
        return found == Replacements.end() ? variant : std::optional<std::string>(found->second);
    }
    bool CheckNeedUnload(const std::string& name, const std::optional<std::string>& variant) const override {
        // Name and variant must both match; an entry for one variant says nothing about the others
        // of that name.
        for (const auto& entry : Overridden)
            if (entry.first == name && entry.second == variant.value_or("")) return true;
        return false;
    }
};

// The three loading rules stand in no order of expiry (7 days, 1 hour, 1 day), so taking them in
// file order gives a different result from sorting them. The minimum level 10.5 has a fraction,
// which a whole-number read would lose.
constexpr const char* DefsWithRules = R"(<root><common store_link_apple="https://apple/app" store_link_google="https://google/app"
    store_link_amazon="amzn://app" store_link_microsoft="ms-windows-store://review/?id=9" orlane_mode_min_level="10.5"/>
  <background_loading><configs_loadings>
    <configs_loading expiry_period="7d" timeout="60s"/>
    <configs_loading expiry_period="1h" timeout="5s"/>
    <configs_loading expiry_period="1d" timeout="20s"/>
  </configs_loadings></background_loading></root>)";

class ConfigAccessTest : public testkit::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        auto owned = std::make_unique<MemoryLoader>();
        // The plain pointer is taken before ownership moves into the facade, and is valid only
        // while the facade lives.
        loader = owned.get();
        facade = std::make_unique<VevovivOrididOdariv>(std::move(owned));
        // The lambda looks at abTestsRunning each time it is called, so a test can switch the A/B
        // answers off midway; null stands for no running tests.
        facade->SetAlterationLookup([this]() -> IConfigAlteration* { return abTestsRunning ? &ab : nullptr; });
        // Reads the field at each call, so assigning to now moves the game's time.
        testkit::SetGameClock([this] { return now; });
    }
    void TearDown() override {
        // The installed clock captures this fixture, so it has to be replaced before the fixture
        // is destroyed.
        testkit::RestoreGameClock();
        // Destroys the loader along with the facade; the loader pointer must not be used from here
        // on.
        facade.reset();
        EngineFixture::TearDown();
    }

    MemoryLoader* loader = nullptr;
    std::unique_ptr<VevovivOrididOdariv> facade;
    FakeAlteration ab;
    bool abTestsRunning = true;
    TimePoint now = QF::Utils::TimeUtils::FromCalendar(2026, 3, 14, 15, 9, 26);
};

class DefsControllerTest : public ConfigAccessTest {
protected:
    void SetUp() override {
        ConfigAccessTest::SetUp();
        // Removes a state left over from before, so that MakeController() begins with a new one.
        Dozered::Core::State::GameState::DestroyInstanceForTests();
    }
    std::unique_ptr<DefsController> MakeController() {
        // The state must be created before Instance() is dereferenced below. It gets the test's
        // own data folder as its document path.
        Dozered::Core::State::GameState::TryCreateWithDocumentPath(DataDir().string());
        auto controller =
            std::make_unique<DefsController>(*Dozered::Core::State::GameState::Instance(), facade.get());
        controller->Init();
        return controller;
    }
    void TearDown() override {
        // The state goes first, while the facade and the test clock are still in place.
        Dozered::Core::State::GameState::DestroyInstanceForTests();
        ConfigAccessTest::TearDown();
    }
};

}  // namespace configaccesstest
