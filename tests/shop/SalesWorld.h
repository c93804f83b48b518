/*
 * Runs the shop's offers engine on values a test can change at will. SetUp installs a factory
 * whose fakes point into the fixture's own fields, so a write to `inputs` or `loadedArt` shows at
 * the fakes' next call, without a restart. What the engine does comes back as text: its log in
 * `engineLog`, its sale events in `events`. A test describes its offers with Sale, hands them to
 * UseSales, starts a game and moves time with Advance. TearDown takes the hooks away again, since
 * they capture the fixture.
 */
#pragma once

#include <set>
#include <string>
#include <vector>

#include "core/controller/TimeController.h"
#include "core/state/GameState.h"
#include "foundation/events/EventManager.h"
#include "shop/controller/PurchasesController.h"
#include "shop/offers/SaleEvents.h"
#include "shop/offers/SalesSubController.h"
#include "tests/shop/PurchaseWorld.h"

namespace shoptest {

using Dozered::Core::Controller::Sales::SalesSubController;
using Dozered::Core::Controller::State::SaleState;
using Dozered::Core::Config::SaleShowTrigger;

// The inputs of the sale rules that the ad controller keeps in the game,
// and progress counts set by the test; the clock and the rest come from the game.
struct SalesInputs {
    int32_t levels = 0;
    int32_t typeLevels = 0;
    float ecpm = 0;
    bool manualTriggers = false;
    bool endlessNoAds = false;
};

class FakeSalesInfo final : public Dozered::Core::Controller::Sales::SalesExternalInfoProvider {
public:
    FakeSalesInfo(Dozered::Core::State::GameState& game, const SalesInputs& inputs)
        : SalesExternalInfoProvider(game), _inputs(&inputs) {}
    int32_t CompletedLinearLevelsCount() const override { return _inputs->levels; }
    int32_t FinishedCurrentTypeLevelsCount() const override { return _inputs->typeLevels; }
    float PlayerEcpm() const override { return _inputs->ecpm; }
    bool UseManualSaleViewTrigger() const override { return _inputs->manualTriggers; }
    bool IsEndlessNoAdsActive() const override { return _inputs->endlessNoAds; }

private:
    // A pointer, not a copy: a test may change the inputs while the game runs. The struct must
    // therefore outlive this provider.
    const SalesInputs* _inputs;
};

class FakeSaleArt final : public Dozered::Core::Controller::Sales::ISaleArt {
public:
    explicit FakeSaleArt(const std::set<std::string>& loaded) : _loaded(&loaded) {}
    bool IsLoaded(const std::string& id) const override { return _loaded->contains(id); }
    // Art is either loaded or absent here; the state of being cached but not yet loaded does not
    // occur.
    bool IsInCache(const std::string&) const override { return false; }
    std::shared_ptr<Dozered::Core::Controller::Sales::SaleItemsAsset> Items(const std::string& id) override {
        // A new asset for each call. Nothing is kept, which is why Forget has nothing to drop.
        return std::make_shared<Dozered::Core::Controller::Sales::SaleItemsAsset>(id);
    }
    void Forget() override {}

private:
    const std::set<std::string>* _loaded;
};

// A game whose offers engine reads the inputs above, logs into `engineLog`
// and records its sale events.
class SalesWorld : public PurchaseWorld {
protected:
    void SetUp() override {
        PurchaseWorld::SetUp();
        // A test build: the time cheat moves the game clock (Advance).
        UseBuild(engine::RuntimePlatform::Android, engine::StoreFlavour::GooglePlay, engine::BuildType::QA);
        // Set before the test starts its game. Each call builds new fakes over the same fixture
        // fields, so a second game state reads the same inputs.
        PurchasesController::SetSalesDependenciesForTests([this](GameState& game) {
            PurchasesController::SalesDependencies deps;
            deps.Info = std::make_unique<FakeSalesInfo>(game, inputs);
            deps.Art = std::make_shared<FakeSaleArt>(loadedArt);
            // The line arrives as a view, so emplace_back copies it into a string that stays valid
            // after the call.
            deps.Log = [this](QF::Utils::Logger::LogType, std::string_view line) { engineLog.emplace_back(line); };
            return deps;
        });
        started = QF::Events::Action<Dozered::Events::SaleStarted>(
            [this](const Dozered::Events::SaleStarted& e) { events.push_back("started " + e.SaleName); });
        ended = QF::Events::Action<Dozered::Events::SaleEnded>([this](const Dozered::Events::SaleEnded& e) {
            // The three parts are joined with single spaces, so an empty GroupId leaves two spaces
            // in a row: "ended a  reason".
            events.push_back("ended " + e.SaleName + " " + e.GroupId + " " + e.Reason);
        });
        shown = QF::Events::Action<Dozered::Events::SaleShown>(
            [this](const Dozered::Events::SaleShown& e) { events.push_back("shown " + e.SaleName); });
        QF::Events::EventManager::Subscribe<Dozered::Events::SaleStarted>(this, started);
        QF::Events::EventManager::Subscribe<Dozered::Events::SaleEnded>(this, ended);
        QF::Events::EventManager::Subscribe<Dozered::Events::SaleShown>(this, shown);
    }
    void TearDown() override {
        // Unsubscribed before the base teardown, so that nothing raised there is recorded through
        // a fixture on its way out.
        QF::Events::EventManager::Unsubscribe(started);
        QF::Events::EventManager::Unsubscribe(ended);
        QF::Events::EventManager::Unsubscribe(shown);
        PurchaseWorld::TearDown();
        // The factory is held statically and captures `this`; left in place, it would point to a
        // destroyed fixture in the next test.
        PurchasesController::SetSalesDependenciesForTests({});
    }

    // A configuration of the given purchases (XML elements), each sale with view "v_<name>" of image "art_<name>".
    static std::string SalesXml(const std::string& purchases, int maxSimultaneous = 2) {
        std::string views;
        // The searched text is six characters long, so `at + 6` is where the value begins and
        // where the next search resumes.
        for (size_t at = purchases.find("name=\""); at != std::string::npos; at = purchases.find("name=\"", at + 6)) {
            // With the match at 10 and the value "gem", the closing quote is at 19 and the length
            // is 19 - 10 - 6 = 3.
            const size_t end = purchases.find('"', at + 6);
            const std::string name = purchases.substr(at + 6, end - at - 6);
            views += "<view name=\"v_" + name + "\" image=\"art_" + name + "\"/>";
        }
        return "<root max_simultaneous_sales=\"" + std::to_string(maxSimultaneous) + "\"><purchases>" + purchases +
               "</purchases><rewards><reward_pack name=\"pack\"><rewards><reward name=\"Soft\" type=\"Currency\" "
               "value=\"100\"/></rewards></reward_pack></rewards><views>" +
               views + "</views></root>";
    }
    // A sale element with its view; `attributes` adds or overrides.
    static std::string Sale(const std::string& name, const std::string& attributes = "") {
        // An XML element may not carry an attribute twice, so the default pack_type is dropped
        // when the caller gives one. The name and reward_name are written regardless and must not
        // be repeated in `attributes`.
        const bool typed = attributes.find("pack_type=") != std::string::npos;
        return "<purchase name=\"" + name + "\" " + (typed ? "" : "pack_type=\"Sale\" ") + "reward_name=\"pack\" " +
               attributes +
               "><views><view name=\"v_" + name + "\"/></views></purchase>";
    }
    // The art is marked as loaded before the refresh, so the engine finds it when it reads the new
    // offers. To test missing art, erase its name from `loadedArt` afterwards; names from earlier
    // calls stay in the set.
    void UseSales(const std::string& purchases, int maxSimultaneous = 2) {
        SetPurchases(SalesXml(purchases, maxSimultaneous));
        for (size_t at = purchases.find("name=\""); at != std::string::npos; at = purchases.find("name=\"", at + 6)) {
            const size_t end = purchases.find('"', at + 6);
            const std::string name = purchases.substr(at + 6, end - at - 6);
            loadedArt.insert("art_" + name);
        }
        if (GameState::Instance()) Purchases().TryRefreshConfig();
    }
    // The game clock moves with the device clock only at a start; a cheat offset moves it now.
    void Advance(std::chrono::seconds by) {
        // Both clocks move by the same amount: one hour adds 3600 seconds to `now` and to the
        // cheat offset. The assertion catches any drift, but a failure leaves only this helper,
        // not the calling test.
        now += by;
        Game().Require<::Dozered::Core::Controller::TimeController>().AddSeconds(static_cast<int32_t>(by.count()));
        Game().Require<::Dozered::Core::Controller::TimeController>().Update();
        ASSERT_EQ(Game().Require<::Dozered::Core::Controller::TimeController>().InterpolatedTime(), now);
    }
    // The game goes, with its files: the next start is a new player's.
    void ForgetGame() {
        GameState::DestroyInstanceForTests();
        std::filesystem::remove_all(DataDir());
        // remove_all deletes the directory itself too, so it has to be made again for the next
        // start.
        std::filesystem::create_directories(DataDir());
    }
    SalesSubController& Engine() { return *Purchases().SalesSubController(); }
    std::vector<std::string> Running() {
        std::vector<std::string> names;
        for (const auto& s : *Purchases().ActiveSalesStates()) names.push_back(s.Name);
        return names;
    }
    // Searches all lines since the fixture was set up; clear `engineLog` first to ask about a
    // later step only.
    bool Logged(const std::string& part) const {
        for (const auto& line : engineLog)
            if (line.find(part) != std::string::npos) return true;
        return false;
    }

    SalesInputs inputs;
    std::set<std::string> loadedArt;
    std::vector<std::string> engineLog;
    // One list for the three event types, so a test can also check their order.
    std::vector<std::string> events;
    QF::Events::Action<Dozered::Events::SaleStarted> started;
    QF::Events::Action<Dozered::Events::SaleEnded> ended;
    QF::Events::Action<Dozered::Events::SaleShown> shown;
};

// The offer purchases' tests (OfferPurchasesTest.cpp, FreebieChestTest.cpp): one fixture class for the suite.
class OfferPurchases : public SalesWorld {};

}  // namespace shoptest
