/*
 * Gives tests a game whose configuration comes from XML strings held in memory. A test puts a
 * document under a name and variant; a read through the facade goes over the borrowed port to the
 * in-memory store, which parses the text, lets the installed hook rewrite it and loads a new
 * object. The world fixture owns the store, the facade and the service inputs, and adds helpers to
 * start the game, restart it and look at logs and analytics. Setup must have run before a game is
 * started.
 */
#pragma once

#include <chrono>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <utility>

#include "analytics/client/GameAnalytics.h"
#include "tests/support/AnalyticsRecords.h"
#include "config/abtests/AbTestConfig.h"
#include "config/abtests/AbTestConfigSelectorConfig.h"
#include "config/abtests/AbTestServices.h"
#include "config/access/VevovivOrididOdariv.h"
#include "config/abtests/AbTestUtils.h"
#include "config/abtests/PartialConfigRolloutConfig.h"
#include "config/mapper/BaseConfig.h"
#include "core/context/Configs.h"
#include "core/state/GameState.h"
#include "foundation/files/InMemoryStorage.h"
#include "foundation/web/WebRequestManager.h"
#include "platform/store/StoreLocationWrapper.h"
#include "tests/support/IdleConfigsPort.h"
#include "config/model/KitchenLevelsConfig.h"
#include "tests/config/AbTestWorldConfigs.h"
#include "tests/config/MapperFixture.h"
#include "tests/foundation/LoggingFixture.h"
#include "tests/support/EngineFixture.h"

namespace abtesttest {
using configtest::Mapper;

// Configuration documents by (name, variant), parsed on every read after the
// installed rewriting hook ran, as the loader does; reached through the real facade.
class InMemoryConfigs final : public testkit::IdleConfigsPort {
public:
    using Factory = std::function<std::shared_ptr<QF::Configs::IConfig>()>;

    InMemoryConfigs() { LatestDownloadSuccess = false; }

    // Putting the same name and variant again replaces the text, and the next read sees it because
    // nothing parsed is kept.
    void Put(const std::string& name, const std::string& variant, std::string xml) {
        _documents[{name, variant}] = std::move(xml);
    }
    void Remove(const std::string& name, const std::string& variant) { _documents.erase({name, variant}); }
    template <class T>
    void Register() {
        // The key is the short type name, the same one that GetLatest looks up, so a document must
        // be put under that name to be found.
        _factories[QF::Core::ConfigSerializer::TypeRef::Of<T>().ShortName()] = [] { return std::make_shared<T>(); };
    }

    std::shared_ptr<QF::Configs::IConfig> GetLatest(const QF::Core::ConfigSerializer::TypeRef& type,
                                                    const std::string& variant) override {
        const std::string& name = type.ShortName();
        const auto doc = _documents.find({name, variant});
        const auto factory = _factories.find(name);
        // A document without a registered type gives null just as a missing document does; a
        // variant does not fall back to the plain document here.
        if (doc == _documents.end() || factory == _factories.end()) return nullptr;
        // The hook changes this fresh tree and never the stored text, so rewrites do not pile up
        // from one read to the next.
        QF::Xml::XmlDocument document = QF::Xml::XmlDocument::Parse(doc->second);
        if (Hook) Hook(document.DocumentElement(), name, variant);
        auto config = factory->second();
        // A failed load is reported as null, so the caller never gets a half-filled configuration.
        if (!config->Load(document.DocumentElement())) return nullptr;
        return config;
    }

private:
    std::map<std::pair<std::string, std::string>, std::string> _documents;
    std::map<std::string, Factory> _factories;
};

// Hands the facade a port that the world keeps.
class BorrowedPort final : public Dozered::Core::Configs::IConfigsLoaderPort {
public:
    // Keeps only a reference: the inner port must outlive this one. The facade owns this object,
    // while the store stays with the world so that tests can go on changing its documents.
    explicit BorrowedPort(IConfigsLoaderPort& inner) : _inner(inner) {}
    std::shared_ptr<QF::Configs::IConfig> GetLatest(const QF::Core::ConfigSerializer::TypeRef& type,
                                                    const std::string& variant) override {
        return _inner.GetLatest(type, variant);
    }
    void Unload(const QF::Core::ConfigSerializer::TypeRef& type, const std::string& variant) override {
        _inner.Unload(type, variant);
    }
    bool CanStartDownloadNewConfigs() const override { return _inner.CanStartDownloadNewConfigs(); }
    engine::Promise<void> DownloadNewestConfigs() override { return _inner.DownloadNewestConfigs(); }
    bool IsLatestDownloadSuccess() const override { return _inner.IsLatestDownloadSuccess(); }
    void ResetLastLoadTime() override { _inner.ResetLastLoadTime(); }
    void ClearEmbeddedConfigs() override { _inner.ClearEmbeddedConfigs(); }
    void ClearSavedConfigs() override { _inner.ClearSavedConfigs(); }
    void SetConfigPreprocessor(Preprocessor hook) override { _inner.SetConfigPreprocessor(std::move(hook)); }

private:
    IConfigsLoaderPort& _inner;
};

// The engine, the configuration documents, the services and the game state
// that the player-adapted configuration runs in.
class AbTestWorld : public testkit::EngineFixture, public testlog::LoggingFixture {
protected:
    using Main = QF::Core::ConfigSerializer::ConfigTypes;

    AbTestWorld();
    ~AbTestWorld() override;
    void SetUp() override;
    void TearDown() override;

    // Creates the state over the engine's data folder, so documents saved there by an earlier game
    // are read again.
    Dozered::Core::State::GameState& StartGame() {
        Dozered::Core::State::GameState::TryCreateWithDocumentPath(DataDir().string());
        return *Dozered::Core::State::GameState::Instance();
    }
    // Valid only between StartGame and the destruction of the state; it dereferences the instance
    // without a check.
    Dozered::Core::State::GameState& Game() { return *Dozered::Core::State::GameState::Instance(); }
    // Saves both documents and starts the game again from them, as the next run would.
    Dozered::Core::State::GameState& RestartGame() {
        // The save must come before the destruction, as the new state is built from the files
        // alone. References to the old state or its controllers are dead afterwards.
        EXPECT_TRUE(Game().Save(true));
        Dozered::Core::State::GameState::DestroyInstanceForTests();
        return StartGame();
    }

    // The names of the analytics events logged so far.
    bool Logged(const std::string& part) {
        // Matches any part of a console message, so a short text may also hit an unrelated line.
        for (const std::string& m : ConsoleMessages())
            if (m.find(part) != std::string::npos) return true;
        return false;
    }
    std::vector<std::string> EventNames() const {
        std::vector<std::string> names;
        for (const auto& e : testkit::StoredAnalyticsEvents()) names.push_back(e.EventName);
        return names;
    }
    // The last such event the analytics client stored.
    static std::optional<QF::Analytics::AnalyticsEventState> LastEvent(const std::string& name) {
        return testkit::LastStoredAnalyticsEvent(name);
    }
    static std::string UserProperty(const std::string& name) {
        // The placeholder keeps a property that was never set apart from one set to an empty text.
        return testkit::AnalyticsUserProperty(name).value_or("<none>");
    }

    Mapper mapper;  // over AbTestWorldConfigTypes()
    // Declared before the facade and so destroyed after it, as the facade's port refers to this
    // object.
    InMemoryConfigs configs;
    std::unique_ptr<Dozered::Core::Configs::VevovivOrididOdariv> facade;
    // Both callbacks are empty: a request handed to the first goes nowhere, and an exception
    // handed to the second is dropped.
    QF::Web::WebRequestManager web{[](auto, auto, const auto&) {}, [](std::exception_ptr) {}};
    QF::Storage::InMemoryStorage storage;
    std::string deviceModel = "Pixel 7";
    // A fixed clock for the game time service; it moves only when a test assigns it.
    QF::Core::ConfigSerializer::DateTime now =
        std::chrono::sys_days{std::chrono::year{2024} / 6 / 1};
    int32_t finishedLevels = 0;
    std::string episode = "Burger";
};

}  // namespace abtesttest
