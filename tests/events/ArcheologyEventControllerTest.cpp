/*
 * Runs ArcheologyEventController inside a whole game state while the test controls what surrounds
 * it: bundle downloads, network, clock, configuration and target scene. Fake loaders stand in for
 * the content tracks and count what is asked of them. A test usually prepares the start scene,
 * which starts the event, then prepares the event scene or acts on the active event directly.
 * Restart shows what has reached the save. The hooks are static, so the fixture installs them
 * before the game state is set up and clears them afterwards.
 */
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>
#include <nlohmann/json.hpp>

#include "config/controller/DefsController.h"
#include "config/model/DefsConfig.h"
#include "config/model/FreebieConfig.h"
#include "config/model/GameplayConfig.h"
#include "content/tracks/TrackLoaders.h"
#include "core/common/InternetWatcher.h"
#include "core/state/GameState.h"
#include "engine/core/GameObject.h"
#include "engine/io/InputLimits.h"
#include "foundation/engine/EngineContext.h"
#include "events/archeology/controller/ArcheologyEventController.h"
#include "events/archeology/controller/ArcheologyStageArt.h"
#include "events/archeology/controller/PickaxesToCoinsConverter.h"
#include "events/archeology/core/ArcheologySystem.h"
#include "foundation/json/JsonExceptions.h"
#include "shop/controller/FreebieController.h"
#include "tests/economy/EconomyFixture.h"
#include "tests/events/ArcheologyDigConfig.h"

namespace {

using namespace economytest;
using archeologytest::ArcheologyEventFinishReason;
using Dozered::Core::Common::SceneName;
using Dozered::Core::Common::SceneType;
using Dozered::Core::Config::RewardItemInfo;
using Dozered::Core::Config::RewardItemType;
using Dozered::Core::Controller::ArcheologyEventController;
using Dozered::Core::Controller::ArcheologyFieldItemsSetup;
using Dozered::Core::Controller::ArcheologyItemsSetup;
using Dozered::Core::Controller::ArcheologyLoadingException;
using Dozered::Core::Controller::PickaxesToCoinsConverter;
using Tag = Dozered::Bundles::BundleTag;
using Wrapper = std::shared_ptr<QF::Bundles::IBundleWrapper>;

// A stage bundle holding templates by name.
class ArtBundle final : public QF::Bundles::IBundleWrapper {
public:
    // The map is the bundle's own but the templates in it are shared. Changing FakeLoader::art
    // later does not alter a bundle already handed out.
    ArtBundle(std::string name, std::map<std::string, std::shared_ptr<engine::GameObject>> templates)
        : _name(std::move(name)), _templates(std::move(templates)) {}
    const std::string& BundleName() const override { return _name; }
    const std::any& CustomHandle() const override { return _handle; }
    void SetCustomHandle(std::any handle) override { _handle = std::move(handle); }
    bool Contains(const std::string& name) const override { return _templates.contains(name); }
    // An unknown name gives an empty asset and does not throw, so a missing template shows up as
    // missing content.
    engine::LoadedAsset LoadAssetObject(const std::string& name) override {
        const auto found = _templates.find(name);
        return found == _templates.end() ? engine::LoadedAsset() : engine::LoadedAsset(found->second);
    }
    engine::Promise<engine::LoadedAsset> LoadAssetObjectAsync(const std::string& name) override {
        return engine::Promise<engine::LoadedAsset>::Resolved(LoadAssetObject(name));
    }
    engine::Promise<std::vector<engine::LoadedAsset>> LoadAllAssetObjectsAsync() override {
        // Resolves to an empty list even when the bundle holds templates; they can be reached only
        // by name.
        return engine::Promise<std::vector<engine::LoadedAsset>>::Resolved(std::vector<engine::LoadedAsset>());
    }

private:
    std::string _name;
    std::map<std::string, std::shared_ptr<engine::GameObject>> _templates;
    std::any _handle;
};

// A content track's loader: tags and bundles arrive at once or stay pending,
// as the test says; the art of each bundle comes from the test.
class FakeLoader final : public Dozered::Bundles::TrackBundlesLoader {
public:
    using WrapperPromise = engine::Promise<Wrapper>;

    // Decides only how new requests are answered. Promises handed out while it is set stay
    // unsettled, even if it is cleared later.
    bool pending = false;
    bool tagFails = false;
    std::map<std::string, std::map<std::string, std::shared_ptr<engine::GameObject>>> art;  // bundle -> templates
    // Counted per bundle name, requests left pending included.
    std::map<std::string, int> bundleDownloads, unloads;
    int tagDownloads = 0, expired = 0;

    WrapperPromise DownloadBundle(const std::string& name) override {
        ++bundleDownloads[name];
        if (pending) return _waiting.emplace_back();
        // A name without an entry in `art` gets an empty one here, so an unknown bundle arrives
        // with no templates and does not fail.
        return WrapperPromise::Resolved(std::make_shared<ArtBundle>(name, art[name]));
    }
    WrapperPromise DownloadBundle(const std::string& name, QF::Bundles::DownloadingBundleOpts) override {
        // Goes through the plain overload, so a request is counted once whichever form the caller
        // uses.
        return DownloadBundle(name);
    }
    engine::Promise<void> DownloadTag(const Tag&) override {
        ++tagDownloads;
        // Pending wins over tagFails: a request made while both are set neither resolves nor
        // fails.
        if (pending) return _waitingTags.emplace_back();
        if (tagFails) return engine::Promise<void>::Rejected(std::make_exception_ptr(std::runtime_error("no network")));
        return engine::Promise<void>::Resolved();
    }
    engine::Promise<void> DownloadTag(const Tag& tag, QF::Bundles::DownloadingTagOpts) override { return DownloadTag(tag); }
    // Only counts. The art stays, so the bundle can be downloaded again with whatever `art` holds
    // by then.
    void UnloadBundle(const std::string& name) override { ++unloads[name]; }
    void MarkBundlesInfoExpired() override { ++expired; }
    bool IsBundleCurrentDownloading(const std::string&) override { return pending; }

    // Neither counts nor calls back, unlike the tag forms below, which call back before they
    // return. From here on the answers are fixed or follow `pending`, and none of them reflects
    // earlier downloads.
    void DownloadBundle(const std::string&, QF::Bundles::BundleDownloadCallback) override {}
    QF::Bundles::BundlesType GetBundlesType() override { return {}; }
    void SetBundlesType(QF::Bundles::BundlesType) override {}
    bool CanIgnoreBundlesInfoUpdate() const override { return false; }
    void SetCanIgnoreBundlesInfoUpdate(bool) override {}
    void UnloadBundles() override {}
    bool IsDownloadingAnyTags(bool) override { return false; }
    int32_t GetDownloadingTagCount(bool) override { return 0; }
    // Stays false even for a bundle that DownloadBundle has already delivered.
    bool IsBundleDownloaded(const std::string&) override { return false; }
    bool IsDownloadingAnyBundles(bool) override { return false; }
    int32_t GetDownloadingBundleCount(bool) override { return 0; }
    uint64_t GetBundleSize(const std::string&, bool) override { return 0; }
    uint64_t GetBundlesSize(const std::vector<std::string>&, bool) override { return 0; }
    engine::Promise<void> WaitBundlesInfo() override { return engine::Promise<void>::Resolved(); }
    void DownloadTagWithCallback(const Tag&, QF::Bundles::TagDownloadCallback act) override { act("", 0); }
    void DownloadTagsWithCallback(const std::vector<Tag>&, QF::Bundles::TagDownloadCallback act) override { act("", 0); }
    bool IsTagDownloaded(const Tag&) override { return false; }
    bool IsTagCurrentDownloading(const Tag&) override { return pending; }
    uint64_t GetTagSize(const Tag&, bool) override { return 0; }

private:
    std::vector<WrapperPromise> _waiting;
    std::vector<engine::Promise<void>> _waitingTags;
};

// A stage's art listing these items in both setups (the items setup only those of `itemsOnly` when given).
std::map<std::string, std::shared_ptr<engine::GameObject>> Art(std::vector<std::string> field,
                                                               std::vector<std::string> items) {
    // The two setups are filled from separate lists so that a test can make them disagree:
    // Art({"coin"}, {}) puts the coin on the field but leaves it out of the items.
    auto fieldTemplate = engine::GameObject::CreateTemplate(ArcheologyFieldItemsSetup::ResourceName);
    auto& fieldSetup = fieldTemplate->AddComponent<ArcheologyFieldItemsSetup>();
    // The second member stays null; these tests match items by id alone.
    for (auto& id : field) fieldSetup.Items.push_back({id, nullptr});
    auto itemsTemplate = engine::GameObject::CreateTemplate(ArcheologyItemsSetup::ResourceName);
    auto& itemsSetup = itemsTemplate->AddComponent<ArcheologyItemsSetup>();
    for (auto& id : items) itemsSetup.Items.push_back({id, nullptr});
    return {{ArcheologyFieldItemsSetup::ResourceName, fieldTemplate}, {ArcheologyItemsSetup::ResourceName, itemsTemplate}};
}

// The archeology event in a whole game state: its configuration read from the
// XML, the game clock, the network and the loading target set by the test.
class ArcheologyEventControllerTest : public EconomyFixture {
protected:
    void SetUp() override {
        // The hooks go in before EconomyFixture::SetUp, so whatever it builds already finds the
        // fakes. The common resources come from the Default track and the stage setups from the
        // event's own, which lets a test fail or count them separately.
        loaders[Dozered::Bundles::BundleTrack::Default] = common;
        loaders[Dozered::Bundles::BundleTrack::ArcheologyEvent] = setups;
        Dozered::Bundles::TrackLoaders::SetCurrent(&loaders);
        // The lambda reads `online` when it is called, so a test can drop the network by changing
        // the flag. The target scene below works the same way.
        Dozered::Common::InternetWatcher::SetReachabilitySource([this] {
            return online ? engine::NetworkReachability::ReachableViaLocalAreaNetwork
                          : engine::NetworkReachability::NotReachable;
        });
        ArcheologyEventController::SetLastTargetSceneTypeGetterForTests([this] { return target; });
        // The clock stands still at T0, 56 * 365 = 20440 days after the epoch. That is 18 December
        // 2025, inside the window of "dig", which opens on 1 December 2025.
        Dozered::Core::Controller::TimeController::SetDeviceClockForTests([] { return archeologytest::T0; });
        EconomyFixture::SetUp();
        gameplay->Balance = std::make_shared<Dozered::Core::Config::BalanceInfo>();
        // Each pickaxe is worth 50 coins when converted; the expected 150 and 100 further down
        // come from this.
        gameplay->Balance->PickaxeExchangeRate = 50;
        auto defs = port->Set(std::make_shared<Dozered::Core::Config::DefsConfig>());
        defs->Events = std::make_shared<Dozered::Core::Config::EventsInfo>();
        defs->Events->ArcheologyMinLevel = 3;
        State().Require<::Dozered::Core::Controller::DefsController>().TryRefreshConfig();
        // Five finished levels clear the minimum of 3, so by default the event is free to start.
        SetFinishedLevels(5);
        ServeConfig(archeologytest::DigXml);
        // Serving a configuration only places it in the port; the controller has to refresh to
        // take it up.
        Dig().TryRefreshConfig();
        // The bundle name is the stage's setup_id in lower case behind a common prefix: "Sand"
        // becomes "archeology_setups_sand". Art under another name would not be found.
        setups->art["archeology_setups_sand"] = Art({"vase"}, {"vase"});
        setups->art["archeology_setups_rock"] = Art({"coin"}, {"coin"});
    }
    void TearDown() override {
        // The base goes down first, while the hooks still answer. They are cleared afterwards
        // because they refer to this fixture's members, which do not outlive the test.
        EconomyFixture::TearDown();
        ArcheologyEventController::SetLastTargetSceneTypeGetterForTests({});
        Dozered::Core::Controller::TimeController::SetDeviceClockForTests({});
        Dozered::Common::InternetWatcher::SetReachabilitySource({});
        Dozered::Bundles::TrackLoaders::SetCurrent(nullptr);
    }

    // The loader serves this archeology configuration from now on.
    void ServeConfig(const std::string& xml) {
        auto loaded = archeologytest::ReadLoadedConfig(xml);
        // Replaces the entry under the same lookup name, so the newest XML wins at the next
        // refresh.
        port->configs[loaded.first] = loaded.second;
    }
    // Looked up on each call, so that no test holds a reference to the controller across Restart.
    ArcheologyEventController& Dig() { return State().Require<ArcheologyEventController>(); }
    QF::Archeology::Core::ArcheologyActiveEventManager& Active() { return Dig().ArcheologyActiveEventManager(); }
    // Runs the scene's preparation to its end; the error it failed with, if any.
    std::optional<std::string> Prepare(SceneType type, const std::string& name, int maxFrames = 600) {
        // Set before OnSceneLoad, so the controller sees the same target scene that it is asked to
        // prepare.
        target = type;
        auto task = Dig().OnSceneLoad(SceneName(type, name));
        if (!RunUntil([&] { return task.IsCompleted(); }, maxFrames)) return "not finished";
        try {
            // Called for its exception only: a failed task throws here.
            task.GetResult();
        } catch (const ArcheologyLoadingException& e) {
            return std::string(e.what());
        }
        return std::nullopt;
    }
    // A failed ASSERT leaves only this helper, and the calling test carries on; later failures in
    // such a test may be mere consequences.
    void StartOnTheMetaScreen() {
        ASSERT_EQ(Prepare(SceneType::Start, "Start"), std::nullopt);
        ASSERT_EQ(Active().ActiveEventId().value_or(""), "dig");
    }

    bool online = true;
    SceneType target = SceneType::Start;
    std::shared_ptr<FakeLoader> common = std::make_shared<FakeLoader>();
    std::shared_ptr<FakeLoader> setups = std::make_shared<FakeLoader>();
    Dozered::Bundles::TrackBundlesLoaders loaders;
};

TEST_F(ArcheologyEventControllerTest, TheMetaScreenStartsTheEventAndWaitsAtMostASecondForItsBundles) {
    // No download ever settles here, so only the time limit can complete the task.
    common->pending = setups->pending = true;
    target = SceneType::Start;
    auto task = Dig().OnSceneLoad(SceneName(SceneType::Start, "Start"));
    // The event is already active when OnSceneLoad returns, before a frame has run.
    EXPECT_TRUE(Active().HasActiveEvent());
    EXPECT_EQ(common->tagDownloads, 1);
    // The bundles of both stages are requested up front, not just the current stage's.
    EXPECT_EQ(setups->bundleDownloads, (std::map<std::string, int>{{"archeology_setups_rock", 1}, {"archeology_setups_sand", 1}}));
    // The limit is bracketed: still waiting after about 0.9 s, done within another 0.2 s.
    Step(static_cast<int>(0.9f / FrameTime));
    EXPECT_FALSE(task.IsCompleted());
    EXPECT_TRUE(RunUntil([&] { return task.IsCompleted(); }, static_cast<int>(0.2f / FrameTime)));
    EXPECT_TRUE(Dig().IsLoadingCommonResources());  // the downloads go on
}

TEST_F(ArcheologyEventControllerTest, TheCoreKeepsTheEngineContextForItsHost) {
    // Checked first, because two null pointers would also compare equal below.
    ASSERT_NE(QF::Utils::EngineContext::SafeInstance(), nullptr);
    EXPECT_EQ(Dig().ArcheologySystem().ExternalDependencies().EngineContext, QF::Utils::EngineContext::SafeInstance());
}

TEST_F(ArcheologyEventControllerTest, NoEventStartsOfflineOrBelowTheArcheologyLevel) {
    SetFinishedLevels(2);  // below "archeology_min_level" 3
    EXPECT_EQ(Prepare(SceneType::Start, "Start"), std::nullopt);
    EXPECT_FALSE(Active().HasActiveEvent());
    // Exactly the minimum level is enough, so from here on only the missing network holds the
    // event back.
    SetFinishedLevels(3);
    online = false;
    EXPECT_EQ(Prepare(SceneType::Start, "Start"), std::nullopt);
    EXPECT_FALSE(Active().HasActiveEvent());
    // A refused start must not cost any downloads either.
    EXPECT_EQ(common->tagDownloads, 0);
    EXPECT_TRUE(setups->bundleDownloads.empty());
    online = true;
    // With the network back the same state starts the event, which shows that the earlier refusals
    // left nothing behind.
    StartOnTheMetaScreen();
}

TEST_F(ArcheologyEventControllerTest, AConclusionOffTheEventSceneIsFiledAtOnceAndOnItWhenThePlayerLeaves) {
    StartOnTheMetaScreen();
    Active().AddPickaxes(2);
    Active().SpendPickaxes(1);
    // The target is still the start scene, so the event is filed within this call and no frame has
    // to run.
    Dig().CheatFinishEventByTime();
    EXPECT_FALSE(Active().HasActiveEvent());
    ASSERT_EQ(Dig().ArcheologySystem().FinishedEventsManager().FinishedEventStates().size(), 1u);
    EXPECT_EQ(Dig().ArcheologySystem().FinishedEventsManager().FinishedEventStates()[0].FinishReason,
              ArcheologyEventFinishReason::Time);

    // A second event won inside the event scene waits there, concluded.
    std::string dig2 = archeologytest::DigXml;
    // Swaps the first `id="dig"`, eight characters long, which is the event's own id;
    // view_id="dig_view" does not match because of the closing quote. A new id is needed because a
    // filed event does not start again.
    dig2.replace(dig2.find("id=\"dig\""), 8, "id=\"dig2\"");
    ServeConfig(dig2);
    Dig().TryRefreshConfig();
    // The start scene comes first because preparing the event scene needs an event that is already
    // active.
    ASSERT_EQ(Prepare(SceneType::Start, "Start"), std::nullopt);
    ASSERT_EQ(Active().ActiveEventId().value_or(""), "dig2");
    ASSERT_EQ(Prepare(SceneType::ArcheologyEvent, "Event_Archeology"), std::nullopt);
    // Opens both cells of the vase, which completes stage 0; the bonus on (2, 2) may stay buried.
    // The coin on (1, 1) completes stage 1, and advancing past that last stage concludes the
    // event.
    for (auto cell : {archeologytest::Cell{0, 0}, {1, 0}}) Active().OpenCell(cell);
    Active().AdvanceStage();
    Active().OpenCell({1, 1});
    Active().AdvanceStage();
    EXPECT_TRUE(Active().IsActiveEventConcluded());
    // Thirty frames inside the event scene must not file the concluded event.
    Step(30);
    EXPECT_TRUE(Active().HasActiveEvent());
    // Only the target changes and no scene is prepared: the controller has to notice the departure
    // by itself within three frames.
    target = SceneType::Start;
    EXPECT_TRUE(RunUntil([&] { return !Active().HasActiveEvent(); }, 3));
    // The entry at the back is the newer "dig2"; the first one, "dig", ended by time.
    EXPECT_EQ(Dig().ArcheologySystem().FinishedEventsManager().FinishedEventStates().back().FinishReason,
              ArcheologyEventFinishReason::Victory);
}

TEST_F(ArcheologyEventControllerTest, TheEventSceneChecksTheStageArtRetriesOnceAndThenFails) {
    // SetUp starts no event, so the scene is refused before any art is looked at.
    EXPECT_EQ(Prepare(SceneType::ArcheologyEvent, "Event_Archeology"),
              "ArcheologyEventController.OnSceneLoad('Event_Archeology'): no active event");
    StartOnTheMetaScreen();
    // Drops the requests made for the start scene, so the count of 3 below covers the event scene
    // alone.
    setups->bundleDownloads.clear();
    EXPECT_EQ(Prepare(SceneType::ArcheologyEvent, "Event_Archeology"), std::nullopt);  // the art fits
    std::optional<std::vector<std::string>> invalid;
    EXPECT_TRUE(Dig().ValidateActiveEventResources(invalid));

    setups->art["archeology_setups_rock"] = Art({"coin"}, {});  // the items setup lacks the coin
    // The changed art reaches only bundles downloaded from now on, so the Rock setup already
    // loaded has to be let go first.
    Dig().ArcheologyResourcesManager().ReleaseAssetSetupResources("Rock");
    EXPECT_EQ(Prepare(SceneType::ArcheologyEvent, "Event_Archeology"),
              "ArcheologyEventController.OnSceneLoad('Event_Archeology'): failed to validate resources for event 'dig'");
    // Only the bundle that failed is unloaded, and only once: after the retry fails too, the error
    // goes to the caller. Sand is left alone.
    EXPECT_EQ(setups->unloads, (std::map<std::string, int>{{"archeology_setups_rock", 1}}));
    EXPECT_EQ(setups->expired, 1);
    EXPECT_EQ(setups->bundleDownloads["archeology_setups_rock"], 3);  // the good load, then the bad one and its retry
    EXPECT_FALSE(Dig().ValidateActiveEventResources(invalid));
    // The list names setup ids as the configuration writes them, not bundle names.
    EXPECT_EQ(invalid, (std::vector<std::string>{"Rock"}));

    // The Rock art is still bad, yet the error names the common resources, so their failure is
    // reported ahead of the stage check.
    common->tagFails = true;
    EXPECT_EQ(Prepare(SceneType::ArcheologyEvent, "Event_Archeology"),
              "ArcheologyEventController.DownloadActiveEventResources: failed to load common resources");
}

TEST_F(ArcheologyEventControllerTest, PickaxesBecomeCoinsOutsideARunningEventEvenInTheFreeChest) {
    auto pack = std::make_shared<Dozered::Core::Config::RewardPackInfo>();
    pack->Name = "stage";
    // Three pickaxes at 50 coins make the 150 expected below; the booster beside them must come
    // through unchanged.
    pack->Rewards = {std::make_shared<RewardItemInfo>("", RewardItemType::ArcheologyPickaxe, 3),
                     std::make_shared<RewardItemInfo>("KingsFeast", RewardItemType::Booster, 1)};
    const auto converted = PickaxesToCoinsConverter::Convert(pack);
    // A pack with pickaxes is converted into a new one. Configuration packs are shared, so
    // changing one in place would lose the pickaxes for good.
    ASSERT_NE(converted, pack);
    EXPECT_EQ(converted->Name, "stage");
    EXPECT_EQ(converted->Rewards[0]->Type, RewardItemType::Currency);
    EXPECT_EQ(converted->Rewards[0]->Name, "Soft");
    EXPECT_EQ(converted->Rewards[0]->Value, 150);
    EXPECT_EQ(converted->Rewards[1]->Name, "KingsFeast");
    EXPECT_EQ(pack->Rewards[0]->Type, RewardItemType::ArcheologyPickaxe);  // the given pack stays
    EXPECT_EQ(pack->Rewards[0]->Value, 3);
    auto coins = std::make_shared<Dozered::Core::Config::RewardPackInfo>();
    coins->Rewards = {std::make_shared<RewardItemInfo>("Soft", RewardItemType::Currency, 5)};
    // With nothing to convert, the very same pack comes back, not a copy.
    EXPECT_EQ(PickaxesToCoinsConverter::Convert(coins), coins);

    auto freebie = port->Set(std::make_shared<Dozered::Core::Config::FreebieConfig>());
    freebie->Rewards.emplace_back();
    // Two pickaxes at 50 coins each give the 100 expected of the chest.
    freebie->Rewards[0].Rewards = {std::make_shared<RewardItemInfo>("", RewardItemType::ArcheologyPickaxe, 2)};
    auto& chest = State().Require<::Dozered::Core::Controller::FreebieController>();
    chest.TryRefreshConfig();
    EXPECT_EQ(chest.GetCurrentRewards()[0]->Type, RewardItemType::Currency);  // no event
    EXPECT_EQ(chest.GetCurrentRewards()[0]->Value, 100);
    StartOnTheMetaScreen();
    EXPECT_EQ(chest.GetCurrentRewards()[0]->Type, RewardItemType::Currency);  // not shown to the player yet
    Active().SetIsActiveEventVisiblyStarted(true);
    // The answer changes without a refresh, so the chest decides on each request and keeps no
    // converted result.
    EXPECT_EQ(chest.GetCurrentRewards()[0]->Type, RewardItemType::ArcheologyPickaxe);
    // The chest's configuration still holds pickaxes after it has answered with coins.
    EXPECT_EQ(freebie->Rewards[0].Rewards[0]->Type, RewardItemType::ArcheologyPickaxe);
}

TEST_F(ArcheologyEventControllerTest, TheStateLivesInTheSaveAndAConcludedEventFoundThereIsFiled) {
    EXPECT_FALSE(Dig().StateRecord().ArcheologySystemStateRaw);  // a first start: nothing yet
    StartOnTheMetaScreen();
    Active().AddPickaxes(4);
    ASSERT_TRUE(Dig().StateRecord().ArcheologySystemStateRaw);
    // The record already matches the live state after AddPickaxes, with no explicit save in
    // between.
    EXPECT_EQ(*Dig().StateRecord().ArcheologySystemStateRaw, Dig().ArcheologySystem().GetState());
    Restart();
    // Only the 4 pickaxes added here are counted; the initial 10 of the configuration are not part
    // of this number.
    EXPECT_EQ(Active().ActiveEventPickaxeCount(), 4);

    // The game ended after the conclusion was saved and before it was filed.
    Active().Load([&] {
        auto state = std::make_shared<QF::Archeology::Core::ArcheologyActiveEventState>(*Active().GetState());
        state->FinishReason = ArcheologyEventFinishReason::Victory;
        return state;
    }());
    // Writes the loaded state to the save, so that Restart finds a concluded event that has not
    // been filed.
    Dig().UpdateStateAndSave();
    target = SceneType::ArcheologyEvent;  // loading into the event scene: it plays the end first
    Restart();
    EXPECT_TRUE(Active().IsActiveEventConcluded());
    target = SceneType::Start;
    // With the start scene as target, the restart itself files the event.
    Restart();
    EXPECT_FALSE(Active().HasActiveEvent());
    ASSERT_EQ(Dig().ArcheologySystem().FinishedEventsManager().FinishedEventStates().size(), 1u);
    Restart();  // filed for good
    EXPECT_EQ(Dig().ArcheologySystem().FinishedEventsManager().FinishedEventStates().size(), 1u);
    // The window of "dig" is still open at T0, so it is the filed entry that prevents a second
    // run.
    EXPECT_FALSE(Active().TryStartNewEvent());
}

TEST_F(ArcheologyEventControllerTest, AnUnreadableSavedTextFailsItsRecordSoTheLastGoodCopyIsKept) {
    using Record = Dozered::Core::Controller::State::ArcheologyEventControllerState;
    nlohmann::ordered_json json = {{"cfg_ver", 0}, {"EventEndWindowShownEventIds", {"dig"}}};
    // The system's state is JSON kept as text inside the record's JSON, so it can be damaged while
    // the outer document still parses.
    json["ArcheologySystemStateRaw"] = R"({"ActiveEventState":{"Id":"dig","PickaxeCount":2}})";
    Record record;
    from_json(json, record);
    EXPECT_EQ(record.EventEndWindowShownEventIds, (std::vector<std::string>{"dig"}));
    // The first text is not complete JSON; the second parses but holds a negative pickaxe count.
    // Both must throw, since a quietly emptied state would replace the player's progress.
    for (const char* damaged : {"{", R"({"ActiveEventState":{"PickaxeCount":-2}})"}) {
        json["ArcheologySystemStateRaw"] = damaged;
        EXPECT_THROW(from_json(json, record), QF::Utils::Serializers::JsonSerializationException) << damaged;
    }
    // Clearing the damaged text leaves the list as the only cause of the failure: it is one entry
    // over the limit.
    json["ArcheologySystemStateRaw"] = nullptr;
    json["EventEndWindowShownEventIds"] = std::vector<std::string>(engine::InputLimits::MaxArcheologyFinishedEvents + 1, "x");
    EXPECT_THROW(from_json(json, record), QF::Utils::Serializers::JsonSerializationException);
}

TEST_F(ArcheologyEventControllerTest, RewardIdsResolveToTheFirstEntryOfTheTable) {
    const auto* stage0 = Dig().GetReward("stage0");
    ASSERT_TRUE(stage0);
    // The table holds "stage0" twice, worth 100 and 999; the first entry wins.
    EXPECT_EQ(stage0->at(0)->Value, 100);
    EXPECT_EQ(Dig().GetReward("bonus")->at(0)->Type, RewardItemType::ArcheologyPickaxe);
    // An empty or unknown id gives null and does not throw, so callers have to check the result.
    EXPECT_EQ(Dig().GetReward(""), nullptr);
    EXPECT_EQ(Dig().GetReward("unknown"), nullptr);
    EXPECT_FALSE(Dig().IsEventEndWindowShown("dig"));
    Dig().AddEventEndWindowShownEventState("dig");
    // Nothing saves explicitly here, so adding the id must itself be enough for it to survive the
    // restart.
    Restart();
    EXPECT_TRUE(Dig().IsEventEndWindowShown("dig"));
}

}  // namespace
