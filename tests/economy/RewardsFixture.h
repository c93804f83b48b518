/*
 * Common ground for the reward tests: makers of reward data, a fixture that brings up the meta
 * screen with its HUD, and a target that counts landings. SetUp clears the reward flow and the
 * events port, both shared by the whole process, and OpenMeta then adds the managers and builds
 * the view. Queue leaves rewards pending on a track, and the helpers after it follow the window
 * that takes them. TearDown cancels the flow before it destroys the view the flow works on.
 */
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "config/model/RewardItemInfo.h"
#include "core/events/SceneEvents.h"
#include "economy/controller/CurrencyController.h"
#include "economy/controller/RewardsController.h"
#include "economy/manager/EconomyManagers.h"
#include "economy/rewards/RewardCountView.h"
#include "economy/ui/flying/FlyingRewardTarget.h"
#include "economy/ui/flying/IRewardCounterUi.h"
#include "economy/ui/rewards/FlyingReward.h"
#include "economy/ui/rewards/InputBlockSource.h"
#include "economy/ui/rewards/RewardItemViewsHolder.h"
#include "economy/ui/rewards/RewardWindow.h"
#include "economy/ui/rewards/RewardsEventsPort.h"
#include "economy/ui/rewards/RewardsFlow.h"
#include "engine/render/RectTransform.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "foundation/events/EventManager.h"
#include "meta/hud/CurrencyUI.h"
#include "meta/manager/MetaManagers.h"
#include "meta/manager/MetaScreenManager.h"
#include "meta/ui/MetaSceneAssembler.h"
#include "meta/ui/MetaSceneView.h"
#include "tests/ui/MetaSceneFixture.h"
#include "ui/hud/UiManager.h"
#include "util/wrappers/ButtonWrapper.h"
#include "tests/economy/EnglishTranslations.h"
#include "tests/economy/RewardPictures.h"

namespace rewardstest {

using namespace metatest;
using Dozered::Core::Config::RewardItemInfo;
using Dozered::Core::Config::RewardItemType;
using Dozered::Core::Rewards::RewardsTrack;
using Dozered::Core::Starter::InputBlockSource;
using Dozered::Economy::UI::Rewards::RewardWindow;
using Dozered::Economy::UI::Rewards::RewardsEventsPort;
using Dozered::Economy::UI::Rewards::RewardsFlow;

// Makes a new object on every call, so a test may change a field of the result without touching
// another reward.
inline std::shared_ptr<RewardItemInfo> Info(const std::string& name, RewardItemType type, int32_t value,
                                            QF::Utils::TimeDelta duration = QF::Utils::TimeDelta::Zero) {
    return std::make_shared<RewardItemInfo>(name, type, value, duration);
}
// The soft currency, the same one that Balance reads.
inline std::shared_ptr<RewardItemInfo> Coins(int32_t value) { return Info("Soft", RewardItemType::Currency, value); }

// The blocker of the meta screen's input, recording the releases in order.
class RecordingBlocker : public Dozered::Core::Starter::IInputBlocker {
public:
    // Only noted; no input is really held back. Repeats are kept, so tests can compare both number
    // and order.
    void TryBlockInput(InputBlockSource source) override { blocked.push_back(source); }
    void TryUnblockInput(InputBlockSource source) override { released.push_back(source); }
    std::vector<InputBlockSource> blocked;
    std::vector<InputBlockSource> released;
};

// The meta screen, its HUD counting coins, with the application's windows over it.
class RewardsFixture : public MetaSceneFixture {
protected:
    void SetUp() override {
        // The loaders go in before the base SetUp, because the game state started there is what
        // asks for the pictures.
        if (servesRewardPictures) {
            rewardPictures = std::make_shared<RewardPictures>();
            _previousLoaders = Dozered::Bundles::TrackLoaders::Current();
            _loaders[Dozered::Bundles::BundleTrack::Default] = rewardPictures;
            // A plain pointer to a member of this fixture is now shared state, so it has to be
            // replaced before the fixture is destroyed.
            Dozered::Bundles::TrackLoaders::SetCurrent(&_loaders);
        }
        MetaSceneFixture::SetUp();
        // Clears what an earlier test may have left in the static flow and port.
        RewardsFlow::ResetForTests();
        RewardsEventsPort::Current() = {};
    }
    void TearDown() override {
        RewardsFlow::CancelFlow();
        RewardsFlow::ResetForTests();
        RewardsEventsPort::Current() = {};
        // The view is null when the test never opened the meta screen; then there is nothing to
        // destroy.
        if (auto* root = view ? view->Object() : nullptr) GetWorld().Destroy(*root);
        Step(1);
        MetaSceneFixture::TearDown();
        // Put back last, so the base TearDown still runs with the loaders it was started with.
        if (servesRewardPictures) Dozered::Bundles::TrackLoaders::SetCurrent(_previousLoaders);
    }

    // Call it after SetUp and before anything that uses the view. The managers are added before
    // the view is built, and the scene event is fired only once the view has had a frame.
    void OpenMeta() {
        namespace M = Dozered::Manager;
        AddManager(std::make_shared<UiManager>());
        AddManager(std::make_shared<M::CurrencyManager>(std::make_shared<CommonWindowsHelper>()));
        AddManager(std::make_shared<M::EnergyManager>(std::make_shared<CommonWindowsHelper>()));
        AddManager(std::make_shared<M::MetaScreenManager>());
        view = &Dozered::Meta::UI::MetaSceneAssembler::Build(nullptr);
        Step(1);
        QF::Events::EventManager::Fire(Dozered::Events::SceneInitialized{"Start", {}});
        Step(2);
    }

    static Dozered::Core::Controller::RewardsController& Rewards() {
        return GameState::Instance()->Require<::Dozered::Core::Controller::RewardsController>();
    }
    static int32_t Balance() {
        return GameState::Instance()->Require<::Dozered::Core::Controller::CurrencyController>().GetCurrencyValue(
            Dozered::Common::Enum::CurrencyType::Soft);
    }
    static std::shared_ptr<Dozered::Manager::CurrencyManager> Currency() {
        return GameState::TryGetManager<Dozered::Manager::CurrencyManager>(false);
    }
    // The rewards are only pending after this; the balance changes when a window opens for their
    // track.
    static void Queue(RewardsTrack track, Dozered::Core::Config::RewardItemInfoList infos) {
        Rewards().AddPendingRewards(infos, "test", track);
    }
    // The number drawn on the HUD, which can lag behind Balance while icons fly or the views are
    // held.
    int32_t ShownCoins() const { return view->Coins->ShownCount(); }
    // Rounds to the nearest frame. Without the added half, a quotient such as 5.999 would be cut
    // to 5 frames instead of 6.
    void Seconds(float seconds) { Step(static_cast<int>(seconds / FrameTime + 0.5f)); }

    // Null when no window is open and also when the top one is of another kind, so it can be
    // polled while the window loads.
    RewardWindow* TopReward() const {
        return Top() ? dynamic_cast<RewardWindow*>(Top()->Window()) : nullptr;
    }
    // Taps collect until the window takes the tap (its items have appeared),
    // for as long as its content takes to load on the loading threads.
    bool Collect() {
        return RunUntilWithin([&] {
            auto* window = TopReward();
            if (!window || !Top()->IsVisible()) return false;
            if (auto* button = window->CollectRewardButton.Get())
                button->Object()->GetComponent<engine::ui::Button>()->Click();
            return window->IsCollecting();
        }, 60);
    }
    bool WindowsGone() {
        return RunUntil([&] { return !Windows().HasWindows(); });
    }

    // The reward pictures have reached the rewards controller.
    bool RewardPicturesLoaded() {
        return RunUntilWithin([] { return Rewards().RewardAssetsHolder != nullptr; });
    }

    // Null until OpenMeta. The fixture does not own it by lifetime, but TearDown destroys its
    // object.
    Dozered::Meta::UI::MetaSceneView* view = nullptr;
    // Set before SetUp: the rewards controller loads the built-in reward pictures when the game state starts.
    bool servesRewardPictures = false;
    std::shared_ptr<RewardPictures> rewardPictures;

private:
    Dozered::Bundles::TrackBundlesLoaders _loaders;
    // What was current before SetUp; used only when the pictures are served.
    const Dozered::Bundles::TrackBundlesLoaders* _previousLoaders = nullptr;
};

// A HUD target that counts what lands on it.
class CountingTarget : public Dozered::Economy::UI::Flying::FlyingRewardTarget,
                       public Dozered::Economy::UI::Flying::IRewardCounterUi {
public:
    // Called once per icon that lands, so the tally equals the number of icons flown.
    void OnFlyingItemAcquired() override { ++acquired; }
    // Empty because the tests look only at landings and counter starts.
    void SetupCounterAnimation(RewardItemType, int32_t) override {}
    void StartAnimation(RewardItemType) override {}
    void StartCounterAnimation(RewardItemType) override { ++counterStarts; }
    // Both tallies grow for as long as the target lives; a test with several runs zeroes them or
    // adds them up.
    int acquired = 0;
    int counterStarts = 0;
};

// The meta scene opened with the game's English texts, for tests that read what the player reads.
class EnglishRewardsFixture : public RewardsFixture {
protected:
    // The order matters: old texts are cleared first, and the English ones are loaded before
    // OpenMeta so that the screen is built with them in place.
    void SetUp() override {
        economytest::EnglishTranslations::Reset();
        RewardsFixture::SetUp();
        translations.Load();
        OpenMeta();
    }
    // The screen goes first, then the texts, so that a language a test has switched to does not
    // reach the next one.
    void TearDown() override {
        RewardsFixture::TearDown();
        economytest::EnglishTranslations::Reset();
    }
    economytest::EnglishTranslations translations;
};

}  // namespace rewardstest
