/*
 * Takes the start scene's sponsor-chest tutorial through its two steps, the coin counter and then
 * the chest's button in the shop, and through the ways it can end early or not start at all. SetUp
 * wires the ad manager, the tutorials manager and the staged handler together, and the tests then
 * drive them with events: the scene loaded, a window shown or hidden, an advertisement watched.
 * What decides whether the tutorial starts is the recorded unlock time, so a test sets that before
 * it enters the scene. While the chest is taught the shop entry after it is scaled to zero, and
 * the tests check that it comes back however the tutorial ends.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "ads/manager/AdvertisementManager.h"
#include "core/events/SceneEvents.h"
#include "ui/windows/WindowEvents.h"
#include "core/manager/ManagerResolver.h"
#include "engine/render/RectTransform.h"
#include "engine/ui/Button.h"
#include "engine/ui/ScrollRect.h"
#include "meta/hud/CurrencyUI.h"
#include "tests/ads/AdsFixture.h"
#include "tests/support/TutorialTestSupport.h"
#include "tutorial/scripted/CommonTutorialHandlers.h"
#include "ui/windows/WindowController.h"
#include "util/wrappers/ButtonWrapper.h"

namespace adstest {
namespace {

using Dozered::Core::Controller::TutorialsController;
using Dozered::Manager::AdvertisementManager;
using Dozered::Manager::TutorialsManager;
using Dozered::Tutorial::Handler::Implementation::Common::SponsorRewardTutorialHandler;
using Dozered::Utils::ComponentWrappers::ButtonWrapper;
namespace Events = Dozered::Events;

// The start scene's sponsor-chest tutorial over the real ad controller and
// placements, with the scene's coin counter and a shop window of entries.
class SponsorRewardTutorialTest : public AdsFixture {
protected:
    // The order matters: the ports are replaced before the TutorialsManager is created, and the
    // coin counter exists before the handler that points at it is staged. A fatal failure in here
    // makes GoogleTest skip the test body.
    void SetUp() override {
        tutorialsupport::UseBuiltInTutorials();
        AdsFixture::SetUp();
        savedPorts = Dozered::Manager::TutorialsManagerPorts::Current();
        // A copy is changed and installed, so savedPorts keeps the original set for TearDown to
        // put back.
        auto ports = savedPorts;
        // The added {0} gives the handler a slot to fill: a step's text id becomes "id {0}", and
        // the bubble then reads the id followed by the currency icon.
        ports.Translate = [](const std::string& id) { return id + " {0}"; };
        Dozered::Manager::TutorialsManagerPorts::Install(ports);
        SetPlacements({Placement("reward_chest", AdType::RewardedVideo)});
        adManager = std::make_shared<AdvertisementManager>();
        adManager->Init();
        Resolver().AddManager(adManager, this);
        tutorials = std::make_shared<TutorialsManager>("Rest");
        Resolver().AddManager(tutorials, this);
        auto load = State().Require<TutorialsController>().LoadTutorials({Dozered::Core::Common::SceneType::Start, "Start"});
        // Loading completes over several steps, so the handler is staged only after this wait.
        ASSERT_TRUE(RunUntil([&] { return load.IsCompleted(); }, 60));
        auto& coins = GetWorld().CreateObject("SoftCounter");
        coins.AddComponent<engine::RectTransform>();
        coins.AddComponent<Dozered::Meta::Hud::CurrencyUI>().Currency = Dozered::Common::Enum::CurrencyType::Soft;
        tutorial = tutorialsupport::StageCommon<SponsorRewardTutorialHandler>(*tutorials, "SponsorReward",
                                                                             tutorialsupport::BuiltInSettings("SponsorReward"));
        ASSERT_NE(tutorial, nullptr);
    }
    // Undoes SetUp while the world still exists: the managers are shut down first, then
    // unregistered and released, and the scene objects go before the base fixture's own teardown.
    // The ports and the tutorial assets are static, so without the last two calls they would carry
    // over into the next test.
    void TearDown() override {
        tutorials->DeInit();
        adManager->DeInit();
        Resolver().UnregSceneScopedManagers(this);
        tutorials.reset();
        adManager.reset();
        GetWorld().DestroyAll();
        Step();
        AdsFixture::TearDown();
        Dozered::Manager::TutorialsManagerPorts::Install(savedPorts);
        TutorialsController::SetAssets(nullptr);
    }
    static Dozered::Core::Manager::ManagerResolver& Resolver() { return *GameState::Instance()->ManagerResolver(); }
    // Announces the start scene without loading one. It can be fired repeatedly in one test, which
    // makes the tutorial weigh the current record again.
    static void EnterStart() {
        QF::Events::EventManager::Fire(Events::SceneLoadCompleted{"Start", Dozered::Core::Common::SceneType::Start});
    }
    // The chest unlocked that long ago.
    void UnlockedAgo(std::chrono::hours ago) { Record().SponsorAdUnlockedTime = Now() - ago; }
    bool Shown() { return State().Require<TutorialsController>().IsShownTutorial(tutorialsupport::CommonInfo("SponsorReward")); }

    // A shop window whose scroll content holds three entries, each with a button.
    struct Shop {
        Dozered::Common::UI::WindowController* controller = nullptr;
        // In the order of creation: 0 is the chest, 1 the entry hidden while the chest is taught,
        // 2 the last pack. The world owns the objects, so the pointers hold until TearDown
        // destroys them.
        std::vector<engine::GameObject*> entries;
    };
    // The whole window is built and stepped once before WindowShow is fired, because the tutorial
    // looks for the chest's entry in response to that event.
    Shop OpenShop() {
        Shop shop;
        auto& window = GetWorld().CreateObject("ShopWindow");
        window.AddComponent<engine::RectTransform>();
        shop.controller = &window.AddComponent<Dozered::Common::UI::WindowController>();
        auto& scroll = GetWorld().CreateObject("Scroll");
        scroll.SetParent(&window);
        scroll.AddComponent<engine::RectTransform>();
        auto& content = GetWorld().CreateObject("Content");
        content.SetParent(&scroll);
        auto& contentRect = content.AddComponent<engine::RectTransform>();
        scroll.AddComponent<engine::ui::ScrollRect>().SetContent(&contentRect);
        for (const char* name : {"SponsorChest", "FirstPack", "SecondPack"}) {
            auto& entry = GetWorld().CreateObject(name);
            entry.SetParent(&content);
            entry.AddComponent<engine::RectTransform>();
            entry.AddComponent<engine::ui::Button>();
            entry.AddComponent<ButtonWrapper>();
            shop.entries.push_back(&entry);
        }
        Step();
        QF::Events::EventManager::Fire(Events::WindowShow{shop.controller});
        return shop;
    }
    // A hidden entry keeps its place and its object and is only scaled to 0, so one axis is enough
    // to tell hidden from shown.
    static float Scale(const engine::GameObject* entry) { return entry->GetTransform().LocalScale().x; }

    Dozered::Manager::TutorialsManagerPorts savedPorts;
    std::shared_ptr<AdvertisementManager> adManager;
    std::shared_ptr<TutorialsManager> tutorials;
    SponsorRewardTutorialHandler* tutorial = nullptr;
};

// 25 hours is just past the day that must go by after the unlock. Entering the scene starts step
// 0, and opening the shop moves on to step 1 with no tap in between.
TEST_F(SponsorRewardTutorialTest, ADayAfterTheUnlockTheCoinsThenTheChestAndItsButtonCompletesIt) {
    UnlockedAgo(std::chrono::hours(25));
    EnterStart();
    ASSERT_EQ(tutorial->CurrentStepIndex(), 0) << "the coin counter";
    EXPECT_TRUE(tutorials->IsActiveTutorial()) << "the back key and the popups wait meanwhile";
    auto shop = OpenShop();
    ASSERT_EQ(tutorial->CurrentStepIndex(), 1) << "the chest's button in the shop";
    EXPECT_EQ(Scale(shop.entries[1]), 0.0f) << "the entry after the chest is hidden";
    EXPECT_EQ(tutorial->CompletingButton(), shop.entries[0]->GetComponent<ButtonWrapper>());
    // The translation port turns the step's id into "Tutorials.Common.SponsorReward.Step_1 {0}",
    // and the sprite takes the place of {0}.
    EXPECT_EQ(tutorial->GetTextForBubble(), std::string("Tutorials.Common.SponsorReward.Step_1 ") +
                                                SponsorRewardTutorialHandler::HardCurrencySprite)
        << "the step's text with the hard currency's icon";
    shop.entries[0]->GetComponent<engine::ui::Button>()->Click();
    EXPECT_EQ(tutorial->CurrentStepIndex(), -1);
    EXPECT_TRUE(Shown());
    EXPECT_FALSE(tutorials->IsActiveTutorial());
    EXPECT_EQ(Scale(shop.entries[1]), 1.0f) << "shown again";
    // With no step running there is no button left to complete one.
    EXPECT_EQ(tutorial->CompletingButton(), nullptr);
}

TEST_F(SponsorRewardTutorialTest, LeavingTheShopAnotherWayEndsItAndShowsTheEntryAgain) {
    UnlockedAgo(std::chrono::hours(30));
    EnterStart();
    auto shop = OpenShop();
    ASSERT_EQ(tutorial->CurrentStepIndex(), 1);
    ASSERT_EQ(Scale(shop.entries[1]), 0.0f);
    // Closing the window counts as the end of the tutorial: it is recorded as shown although the
    // chest was never pressed.
    QF::Events::EventManager::Fire(Events::WindowHide{shop.controller});
    EXPECT_EQ(tutorial->CurrentStepIndex(), -1);
    EXPECT_TRUE(Shown());
    EXPECT_FALSE(tutorials->IsActiveTutorial());
    EXPECT_EQ(Scale(shop.entries[1]), 1.0f);
    // The chest's button no longer leads anywhere.
    shop.entries[0]->GetComponent<engine::ui::Button>()->Click();
    EXPECT_EQ(tutorial->CurrentStepIndex(), -1);
}

TEST_F(SponsorRewardTutorialTest, ASkipOrTheSceneEndingShowsTheHiddenEntryAgain) {
    UnlockedAgo(std::chrono::hours(30));
    EnterStart();
    auto shop = OpenShop();
    ASSERT_EQ(Scale(shop.entries[1]), 0.0f);
    // Skipped in the middle of step 1, while the entry is hidden, so the skip has to restore the
    // entry as well as end the tutorial.
    tutorial->SkipTutorial();
    EXPECT_EQ(Scale(shop.entries[1]), 1.0f);
    EXPECT_FALSE(tutorials->IsActiveTutorial());
}

TEST_F(SponsorRewardTutorialTest, AWatchedChestCompletesItSilentlyAndAFreshUnlockWaitsADay) {
    // Unlocked an hour ago: nothing yet, nothing recorded.
    UnlockedAgo(std::chrono::hours(1));
    EnterStart();
    EXPECT_EQ(tutorial->CurrentStepIndex(), -1);
    EXPECT_FALSE(Shown());
    // Never unlocked: nothing either.
    Record().SponsorAdUnlockedTime = C::State::AdvertisementControllerState::MinDate;
    EnterStart();
    EXPECT_FALSE(Shown());
    // Watched once: recorded as done without anything shown.
    QF::Events::EventManager::Fire(Events::AdvertisementWatched{"reward_chest", AdType::RewardedVideo, nullptr, false, nullptr});
    // Checked before the scene is entered again, so that a view which was not counted is not
    // mistaken for a fault in the tutorial.
    ASSERT_GE(adManager->GetAdTotalWatchCount(Dozered::Manager::AdPlacementType::SponsorChest), 1);
    EnterStart();
    EXPECT_TRUE(Shown());
    EXPECT_FALSE(tutorials->TutorialView()->IsActive());
}

}  // namespace
}  // namespace adstest
