/*
 * Opens the notice dialogs and the lives window in a test scene, clicks their buttons and checks
 * texts, visible parts and effects. The base fixture replaces the dialogs' services with
 * recorders, so links, quitting and notification steps end up in opened, quits and calls, and it
 * puts the saved services back afterwards. TopAs waits for a window and returns it typed; tests
 * that show several windows wait for one to be gone before they open the next. The derived
 * fixtures add the English texts, or a small energy configuration with coins, lives and a
 * switchable ad system.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <vector>

#include "ads/manager/AdvertisementManager.h"
#include "analytics/client/GameAnalytics.h"
#include "config/access/VevovivOrididOdariv.h"
#include "config/controller/DefsController.h"
#include "config/model/GameplayConfig.h"
#include "core/common/InternetWatcher.h"
#include "content/controller/TemplatesController.h"
#include "core/state/GameState.h"
#include "engine/bundles/Asset.h"
#include "economy/controller/CurrencyController.h"
#include "economy/controller/EnergyController.h"
#include "economy/manager/CurrencyManager.h"
#include "economy/manager/EnergyManager.h"
#include "economy/ui/dialogs/ErrorWindow.h"
#include "economy/ui/dialogs/NoInternetConnectionWindow.h"
#include "economy/ui/dialogs/NoticeDialogLook.h"
#include "economy/ui/dialogs/NoticeDialogServices.h"
#include "economy/ui/dialogs/NoticeDialogTypes.h"
#include "economy/ui/dialogs/NoticeWindows.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "util/localization/SettingsLanguageChanged.h"
#include "foundation/events/EventManager.h"
#include "engine/ui/Image.h"
#include "engine/render/RectTransform.h"
#include "ui/common/art/UiArt.h"
#include "kitchen/windows/lives/LifePurchaseWindow.h"
#include "tests/economy/EnglishTranslations.h"
#include "tests/economy/EconomyFixture.h"
#include "tests/ui/MetaSceneFixture.h"
#include "ui/windows/CommonWindowsHelper.h"
#include "util/wrappers/ButtonWrapper.h"

namespace {

using namespace metatest;
using Dozered::Analytics::GameAnalytics;
using Dozered::Common::InternetWatcher;
using Dozered::Economy::Dialogs::NoticeDialogLook;
using Dozered::Economy::Dialogs::NoticeDialogServices;
namespace D = Dozered::Economy::Dialogs;
namespace L = Dozered::Kitchen::Windows;

std::string TextOf(const engine::Handle<engine::ui::Text>& text) { return text ? text->GetText() : "<none>"; }
// The button counts as shown only if its parents are active too, so a button under a hidden panel
// is reported as not shown.
bool Shown(const engine::Handle<Dozered::Utils::ComponentWrappers::ButtonWrapper>& button) {
    return button && button->Object()->ActiveInHierarchy();
}
// The click goes to the engine button on the wrapper's object, as a player's click would. A failed
// ASSERT_TRUE leaves just this helper: the test is marked as failed, but its next lines still run.
void Click(const engine::Handle<Dozered::Utils::ComponentWrappers::ButtonWrapper>& button) {
    ASSERT_TRUE(button);
    button->Object()->GetComponent<engine::ui::Button>()->Click();
}

class NoticeDialogsTest : public MetaSceneFixture {
protected:
    void SetUp() override {
        MetaSceneFixture::SetUp();
        // The analytics object is shared by the whole process, so events left by an earlier test
        // would otherwise be counted by Events.
        GameAnalytics::Instance().Reset();
        // This copy has to be taken before the assignments below, because services is a reference
        // to the shared object and they overwrite it in place.
        saved = NoticeDialogServices::Current();
        auto& services = NoticeDialogServices::Current();
        services.OpenUrl = [this](const std::string& url) { opened.push_back(url); };
        services.QuitApplication = [this] { ++quits; };
        // These four write into one list, so that a test can compare the order of the steps as
        // well as which of them ran.
        services.ResetPushNotificationsRequestLastShownTime = [this] { calls.push_back("reset"); };
        services.SetNotificationsState = [this](bool on) { calls.push_back(on ? "notifications on" : "off"); };
        services.RegisterPushNotificationRequest = [this] { calls.push_back("register"); };
        services.ReportToAnalytics = [this] { calls.push_back("report"); };
    }
    void TearDown() override {
        // The replaced functions hold a pointer to this fixture, so they are taken out of the
        // shared services before the fixture goes away.
        NoticeDialogServices::Current() = saved;
        InternetWatcher::SetReachabilitySource({});
        MetaSceneFixture::TearDown();
    }
    // The window templates load on the loader's threads: waited for in real time.
    template <class T>
    T* TopAs(const std::string& type) {
        // Null means either that the window did not become the visible top one in time or that it
        // is not a T; the tests assert on the pointer before using it.
        if (!RunUntilWithin([&] { return TopType() == type && Top()->IsVisible(); })) return nullptr;
        return dynamic_cast<T*>(Top()->Window());
    }
    void SetOnline(bool online) {
        // The flag is copied into the function, so a later change of connection needs another call
        // to SetOnline.
        InternetWatcher::SetReachabilitySource([online] {
            return online ? engine::NetworkReachability::ReachableViaLocalAreaNetwork
                          : engine::NetworkReachability::NotReachable;
        });
    }
    // Until the top window has hidden to its end (its hide action has run).
    bool WaitHidden(WindowController* controller) {
        // Both conditions are needed by the callers: the controller has finished hiding, and no
        // window is left that the next step could mistake for a new one.
        return RunUntil([&] { return controller->State() == WindowState::Hidden && !Windows().HasWindows(); });
    }
    int Events(const std::string& name) {
        int n = 0;
        // Looks through the events still held back by the analytics object. The comparison gives a
        // bool, so a matching entry adds 1.
        for (const auto& call : GameAnalytics::Instance().DelayedEvents())
            n += call.Operation == "LogEvent" && call.Name == name;
        return n;
    }

    NoticeDialogServices saved;
    std::vector<std::string> opened;
    std::vector<std::string> calls;
    int quits = 0;
};

TEST_F(NoticeDialogsTest, TheErrorWindowTellsItsKindAndTheDevelopersText) {
    struct Case {
        ErrorWindowType type;
        std::string dev;
        std::string title, description;
    };
    // Expected texts go through the same Translate call as the dialog look, so this test does not
    // depend on which language table is loaded.
    const std::string gameError = NoticeDialogLook::Translate("Windows.ErrorWindow.GameErrorDescription");
    // The developer's text is added on its own line after the description, as in "\nError:
    // timeout". With an empty one the description stands alone, without the "Error:" line. A
    // cancelled action has neither title nor description.
    const Case cases[] = {
        {ErrorWindowType::GameError, "timeout", NoticeDialogLook::Translate("Windows.ErrorWindow.GameError"),
         gameError + "\nError: timeout"},
        {ErrorWindowType::GameError, "", NoticeDialogLook::Translate("Windows.ErrorWindow.GameError"), gameError},
        {ErrorWindowType::LoginError, "", NoticeDialogLook::Translate("Windows.ErrorWindow.LoginError"),
         NoticeDialogLook::Translate("Windows.ErrorWindow.LoginErrorDescription")},
        {ErrorWindowType::UserCancelled, "", "", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.title + "/" + c.dev);
        int hidden = 0;
        // The last argument is the hide action. Counting its calls shows that it runs once for a
        // closed window, and not merely at least once.
        CommonWindowsHelper::ShowErrorWindow(c.type, c.dev, false, [&] { ++hidden; });
        auto* window = TopAs<D::ErrorWindow>("ErrorWindow");
        ASSERT_TRUE(window);
        EXPECT_EQ(TextOf(window->TitleText), c.title);
        EXPECT_EQ(TextOf(window->DescText), c.description);
        // The controller is fetched before the click, because Top() no longer leads to this window
        // once it is closing.
        auto* controller = Top();
        Click(window->OkButton);
        ASSERT_TRUE(WaitHidden(controller));
        EXPECT_EQ(hidden, 1);
    }
}

// The notice windows over the game's English texts, dropped again afterwards.
class EnglishNoticeDialogsTest : public NoticeDialogsTest {
protected:
    void SetUp() override {
        economytest::EnglishTranslations::Reset();
        // The game state built by the base set-up takes up the translation system, so the system
        // is recreated before this call and the table is loaded after it.
        NoticeDialogsTest::SetUp();
        translations.Load();
    }
    void TearDown() override {
        NoticeDialogsTest::TearDown();
        economytest::EnglishTranslations::Reset();
    }
    // Shares ownership of the table with the localization system: Load passes a pointer to the
    // translations inside it that also keeps the whole locale record alive.
    economytest::EnglishTranslations translations;
};

// Why no ad came: the ad system's reason in brackets in the text's place for it;
// without a reason that place is empty and its marker never shows.
TEST_F(EnglishNoticeDialogsTest, TheNoAdWindowGivesTheReasonInBrackets) {
    // Literal texts are compared here, which is why the test needs the English table. With an
    // empty reason the brackets vanish too, but the space before them stays: "later. ".
    const struct {
        const char* reason;
        const char* description;
    } cases[] = {{"NoFill", "Please try again later. (NoFill)"},
                 {"PlacementCapped", "Please try again later. (PlacementCapped)"},
                 {"", "Please try again later. "}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.reason);
        CommonWindowsHelper::ShowNoInternetConnectionErrorWindow({}, true, c.reason);
        auto* window = TopAs<D::NoInternetConnectionWindow>("NoInternetConnectionWindow");
        ASSERT_TRUE(window);
        EXPECT_EQ(TextOf(window->DescText), c.description);
        // The window must be gone before the next pass. Otherwise TopAs could return the old
        // window, as it has the same type, and its text would be checked against the wrong case.
        CloseTop();
        ASSERT_TRUE(RunUntil([&] { return !Windows().HasWindows(); }));
    }
}

TEST_F(NoticeDialogsTest, TheNoInternetWindowSpeaksOfAdsOrOfTheConnection) {
    // The second argument chooses between the two faces: true speaks of a missing ad and uses the
    // reason, false speaks of the connection and leaves the reason out, as the call with "ignored"
    // shows.
    CommonWindowsHelper::ShowNoInternetConnectionErrorWindow({}, true, "NoFill");
    auto* window = TopAs<D::NoInternetConnectionWindow>("NoInternetConnectionWindow");
    ASSERT_TRUE(window);
    EXPECT_EQ(TextOf(window->TitleText), NoticeDialogLook::Translate("Windows.ErrorWindow.NoAd"));
    // The title is lettered twice, once behind the other, and both copies have to carry the same
    // words.
    EXPECT_EQ(TextOf(window->TitleTextBackground), TextOf(window->TitleText));
    EXPECT_NE(TextOf(window->DescText).find("(NoFill)"), std::string::npos) << TextOf(window->DescText);
    // Not in play-only-online mode: the player closes it, there is nothing to retry.
    EXPECT_TRUE(Shown(window->CloseButton));
    EXPECT_FALSE(Shown(window->RetryButton));
    EXPECT_TRUE(Top()->CanBeHiddenByPlayer());
    CloseTop();
    ASSERT_TRUE(RunUntil([&] { return !Windows().HasWindows(); }));

    // A new window is opened here, so the pointer is fetched again; the one from above belonged to
    // the closed window.
    CommonWindowsHelper::ShowNoInternetConnectionErrorWindow({}, false, "ignored");
    window = TopAs<D::NoInternetConnectionWindow>("NoInternetConnectionWindow");
    ASSERT_TRUE(window);
    EXPECT_EQ(TextOf(window->TitleText), NoticeDialogLook::Translate("Windows.ErrorWindow.NetworkUnavailable"));
    EXPECT_EQ(TextOf(window->DescText), NoticeDialogLook::Translate("Windows.ErrorWindow.NetworkUnavailableDescription"));
}

TEST_F(NoticeDialogsTest, RetryWaitsForAConnectionAtMostFiveSeconds) {
    SetOnline(false);
    CommonWindowsHelper::ShowNoInternetConnectionErrorWindow({}, false, {});
    auto* window = TopAs<D::NoInternetConnectionWindow>("NoInternetConnectionWindow");
    ASSERT_TRUE(window);
    // Calls the handler directly rather than through Click. From here until the retry ends the
    // loading sign is on and IsRetrying() is true.
    window->OnRetryButtonClicked();
    EXPECT_TRUE(window->LoadingRoot->ActiveSelf());
    Step(120);  // two seconds offline, then the connection is back
    EXPECT_TRUE(window->IsRetrying());
    SetOnline(true);
    // Once the connection is back the retry has to end within the small limit of 3 given here, and
    // not just when the five seconds are over. The window then closes by itself.
    ASSERT_TRUE(RunUntil([&] { return !window->IsRetrying(); }, 3));
    ASSERT_TRUE(WaitHidden(window->Controller()));

    SetOnline(false);
    CommonWindowsHelper::ShowNoInternetConnectionErrorWindow({}, false, {});
    window = TopAs<D::NoInternetConnectionWindow>("NoInternetConnectionWindow");
    ASSERT_TRUE(window);
    window->OnRetryButtonClicked();
    // At 60 frames a second this is 310 frames, ten more than the five seconds allowed. The retry
    // gives up, the loading sign goes off, and the window stays open for another try.
    Step(5 * 60 + 10);
    EXPECT_FALSE(window->IsRetrying());
    EXPECT_FALSE(window->LoadingRoot->ActiveSelf());
    EXPECT_EQ(TopType(), "NoInternetConnectionWindow");
    EXPECT_TRUE(Top()->IsVisible());
}

TEST_F(NoticeDialogsTest, AForcedUpdateCannotBeDismissedAndARecommendedOneCan) {
    D::NoticeDialogTypes::ShowForceUpdateWindow("https://store.example/hearthmere",
                                                Dozered::Common::ForceUpdateReason::DeprecatedClientVersion, {});
    auto* window = TopAs<D::ForceUpdateWindow>("ForceUpdateWindow");
    ASSERT_TRUE(window);
    // A deprecated client gets no way past the window: the dismiss button is off and the
    // controller refuses to be hidden by the player.
    EXPECT_FALSE(window->DismissButton->ActiveSelf());
    EXPECT_FALSE(Top()->CanBeHiddenByPlayer());
    Click(window->InstallButton);
    // A few frames pass before the checks, so a window that closed in answer to the install click
    // would be noticed.
    Step(5);
    EXPECT_EQ(opened, std::vector<std::string>{"https://store.example/hearthmere"});
    EXPECT_EQ(TopType(), "ForceUpdateWindow");  // it stays
    EXPECT_EQ(Events("min_version"), 1);
    // The player cannot close this window, so the test hides it through the controller to make
    // room for the next one.
    Top()->Hide(true);
    ASSERT_TRUE(RunUntil([&] { return !Windows().HasWindows(); }));

    int closed = 0;
    // With a recommended update the same window has its dismiss button and can be closed; the
    // close action then runs once.
    D::NoticeDialogTypes::ShowForceUpdateWindow("https://store.example/hearthmere",
                                                Dozered::Common::ForceUpdateReason::NewerVersionRecommended,
                                                [&] { ++closed; });
    window = TopAs<D::ForceUpdateWindow>("ForceUpdateWindow");
    ASSERT_TRUE(window);
    EXPECT_TRUE(window->DismissButton->ActiveSelf());
    CloseTop();
    ASSERT_TRUE(RunUntil([&] { return !Windows().HasWindows(); }));
    EXPECT_EQ(closed, 1);
}

// The ribbon over the update card is lettered in the player's language, the first picture standing in
// for a language without one of its own; it follows a switch of the language while the card is open.
TEST_F(NoticeDialogsTest, TheUpdateCardsRibbonIsLetteredInThePlayersLanguage) {
    using Dozered::Common::UI::UiArt;
    using QF::Localization::GameLanguage;
    // The three pictures in the shared cache, as the common windows' bundle puts them there.
    std::vector<std::shared_ptr<engine::Sprite>> pictures;
    // The three pictures get the widths 56, 60 and 64, so that the ribbon's size differs with the
    // picture and the size check below can notice a ribbon that kept the former one.
    uint8_t width = 56;
    for (const char* name : {"Badge_Update_English", "Badge_Update_German", "Badge_Update_Russian"}) {
        std::vector<uint8_t> bytes{0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n', 0, 0, 0, 13, 'I', 'H', 'D', 'R',
                                   0,    0,   0,   width, 0, 0, 0, 30, 8, 6, 0, 0, 0, 0, 0, 0, 0};
        pictures.push_back(std::make_shared<engine::Sprite>(name, "png", std::move(bytes)));
        width = static_cast<uint8_t>(width + 4);
    }
    // The pictures must be in the cache before the window opens and looks for its ribbon; the
    // check after it makes sure that UiArt finds them there.
    Dozered::Core::State::GameState::Instance()->Require<Dozered::Core::Controller::TemplatesController>().AddAssetsToCache(
        pictures);
    ASSERT_TRUE(UiArt::Find("Badge_Update_Russian"));
    D::NoticeDialogTypes::ShowForceUpdateWindow("https://store.example/hearthmere",
                                                Dozered::Common::ForceUpdateReason::NewerVersionRecommended, {});
    auto* window = TopAs<D::ForceUpdateWindow>("ForceUpdateWindow");
    ASSERT_TRUE(window);
    auto* badge = window->NewBadge.Get();
    ASSERT_TRUE(badge);
    EXPECT_TRUE(badge->Object()->ActiveInHierarchy());
    // French has no picture and falls back to the English one. It comes right after Russian, so
    // the fallback has to change the ribbon, and a ribbon that merely kept its last picture would
    // fail.
    const struct {
        GameLanguage language;
        const char* picture;
    } cases[] = {{GameLanguage::German, "Badge_Update_German"},
                 {GameLanguage::Russian, "Badge_Update_Russian"},
                 {GameLanguage::French, "Badge_Update_English"},
                 {GameLanguage::English, "Badge_Update_English"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.picture);
        // The switch is announced by the event alone while the card stays open, so the same badge
        // object has to change its picture.
        QF::Events::EventManager::Fire(QF::Localization::Events::SettingsLanguageChanged{c.language, GameLanguage::Unknown});
        Step(1);
        const auto sprite = badge->Image->GetSprite();
        ASSERT_TRUE(sprite);
        // Compares the sprite objects themselves, so an equal copy of the picture would not pass.
        EXPECT_EQ(sprite, UiArt::Find(c.picture));
        // The ribbon takes its picture's own size.
        const auto size = badge->Object()->GetComponent<engine::RectTransform>()->SizeDelta();
        EXPECT_FLOAT_EQ(size.x, badge->Image->NativeSize().x);
        EXPECT_GT(size.x, 0);
    }
    CloseTop();
    ASSERT_TRUE(RunUntil([&] { return !Windows().HasWindows(); }));
}

TEST_F(NoticeDialogsTest, ConfirmingTheExitQuits) {
    CommonWindowsHelper::TryShowExitConfirmationWindow();
    auto* window = TopAs<D::ExitConfirmationWindow>("ExitConfirmationWindow");
    ASSERT_TRUE(window);
    // The quit is counted straight after the click, with no frames in between, so it does not wait
    // for the window to finish hiding.
    Click(window->ConfirmButton);
    EXPECT_EQ(quits, 1);
    ASSERT_TRUE(RunUntil([&] { return !Windows().HasWindows(); }));
}

TEST_F(NoticeDialogsTest, ThePushRequestCountsLaterButNotYes) {
    auto yes = CommonWindowsHelper::ShowCustomPushRequestWindow();
    auto* window = TopAs<D::CustomPushRequestWindow>("CustomPushRequestWindow");
    ASSERT_TRUE(window);
    Click(window->YesButton);
    ASSERT_TRUE(RunUntil([&] { return yes.IsCompleted(); }));
    // The request is complete here, but "notifications on" must not be in the list yet: it follows
    // half a second after the click.
    EXPECT_EQ(calls, std::vector<std::string>{"reset"});
    // Forty frames are two thirds of a second, enough for the half second to run out.
    Step(40);  // half a second after the click
    EXPECT_EQ(calls, (std::vector<std::string>{"reset", "notifications on"}));

    // Emptied so that the second answer is compared with its own steps and not with those of the
    // first.
    calls.clear();
    auto later = CommonWindowsHelper::ShowCustomPushRequestWindow();
    window = TopAs<D::CustomPushRequestWindow>("CustomPushRequestWindow");
    ASSERT_TRUE(window);
    Click(window->LaterButton);
    ASSERT_TRUE(RunUntil([&] { return later.IsCompleted(); }));
    Step(40);
    // Answering later registers and reports the request, which the yes answer above does not; in
    // turn it does not switch the notifications on.
    EXPECT_EQ(calls, (std::vector<std::string>{"reset", "register", "report"}));
}

// The free gift's push request: nothing while the notifications don't allow
// it; otherwise the window, and the flow ends half a second after it closes.
TEST_F(NoticeDialogsTest, TheGiftsPushRequestShowsOnlyWhenAllowedAndEndsHalfASecondAfterTheWindow) {
    bool allowed = false;
    // The function reads allowed by reference, so setting it to true below changes the answer
    // without replacing the service again.
    NoticeDialogServices::Current().CanShowCustomPushNotificationsRequest = [&] { return allowed; };
    auto refused = D::CustomPushNotificationRequestFlow::ShowCustomPushRequestWindow();
    // A refused request is complete as soon as it is returned, so whoever waits for it goes on
    // without a frame passing.
    EXPECT_TRUE(refused.IsCompleted());
    EXPECT_FALSE(Windows().HasWindows());

    allowed = true;
    auto flow = D::CustomPushNotificationRequestFlow::ShowCustomPushRequestWindow();
    auto* window = TopAs<D::CustomPushRequestWindow>("CustomPushRequestWindow");
    ASSERT_TRUE(window);
    EXPECT_FALSE(flow.IsCompleted());
    Click(window->LaterButton);
    // The flow must still be running when the last window has gone. This order of checks tells the
    // added half second apart from the time the window itself takes to hide.
    ASSERT_TRUE(RunUntil([&] { return !Windows().HasWindows(); }));
    EXPECT_FALSE(flow.IsCompleted()) << "the half second after the window";
    // The window's own hide runs out first, then the half second.
    ASSERT_TRUE(RunUntil([&] { return flow.IsCompleted(); }, static_cast<int>(1.0 / FrameTime)));
}

TEST_F(NoticeDialogsTest, OnlyWebLinksAreHandedToTheOpener) {
    namespace fs = std::filesystem;
    // Refused before anything is started: no shell, no file links, no options.
    // The opener is a script that writes down each argument it is given.
    const fs::path record = DataDir() / "opened.txt";
    const fs::path opener = DataDir() / "opener.sh";
    {
        // Writes one line per argument, so an address split into two arguments would show as two
        // lines. The inner block closes the stream, so the script is complete on disk before it is
        // made executable and run.
        std::ofstream script(opener);
        script << "#!/bin/sh\nfor a in \"$@\"; do printf '%s\\n' \"$a\" >> '" << record.string() << "'; done\n";
    }
    fs::permissions(opener, fs::perms::owner_all);
    // The opener program is a shared setting outside the saved services, so it is kept and put
    // back by the test itself.
    const std::string saved = NoticeDialogServices::OpenerProgram();
    NoticeDialogServices::OpenerProgram() = opener.string();
    // Covers other schemes, a command line option, and web addresses that contain a space or a
    // quote.
    for (const char* refused : {"file:///etc/passwd", "--help", "https://example.com/a b", "javascript:alert(1)",
                                "https://example.com/\"x", "ftp://example.com/"})
        NoticeDialogServices::OpenInBrowser(refused);
    // Question mark, equals sign and ampersand are ordinary in a web address and have to arrive
    // unchanged as one argument.
    NoticeDialogServices::OpenInBrowser("https://example.com/offer?id=1&x=2");
    NoticeDialogServices::OpenerProgram() = saved;
    // The refused links never start it; the one web link is written once the opener has run.
    const auto read = [&] {
        // A file that does not exist yet reads as an empty string, so the wait below can poll from
        // the start.
        std::ifstream in(record);
        return std::string(std::istreambuf_iterator<char>(in), {});
    };
    // The opener runs as a separate process, hence a wait in real time. Waiting for the line end,
    // and not just for some text, avoids comparing a half-written line.
    ASSERT_TRUE(RunUntilWithin([&] { return read().find('\n') != std::string::npos; }, 20));
    EXPECT_EQ(read(), "https://example.com/offer?id=1&x=2\n");
}

// An ad system whose lives placement can be switched.
class LivesAds : public Dozered::Manager::AdvertisementManager {
public:
    bool IsPlacementAvailable(Dozered::Manager::AdPlacementType) const override { return available; }
    bool IsPlacementCapped(Dozered::Manager::AdPlacementType) const override { return capped; }
    bool CanShowAdNow(Dozered::Manager::AdPlacementType) const override { return loaded; }
    // Counts the request and reports success at once, inside the call. The tests can therefore
    // check the new life directly after the click, with no ad to wait for.
    void TryRequestAd_Energy(std::function<void(bool)> onComplete) override {
        ++requests;
        onComplete(true);
    }
    // By default an ad can be watched. A test changes capped or loaded before it opens the window.
    bool available = true, capped = false, loaded = true;
    int requests = 0;
};

class LivesWindowTest : public NoticeDialogsTest {
protected:
    void SetUp() override {
        NoticeDialogsTest::SetUp();
        // Five lives at most, all five for 900 coins.
        auto owned = std::make_unique<economytest::ConfigsPort>();
        auto gameplay = owned->Set(std::make_shared<Dozered::Core::Config::GameplayConfig>());
        gameplay->Energy = std::make_shared<Dozered::Core::Config::EnergyInfo>();
        gameplay->Energy->MaxEnergy = 5;
        gameplay->Energy->AddEnergyAmount = 1;
        gameplay->Energy->AddEnergyTime = QF::Utils::TimeDelta::FromMin(30);
        gameplay->Energy->RestoreAllLivesPrice = 900;
        // The facade takes over the port with the finished configuration. SetCurrent receives a
        // plain pointer, so the facade is kept as a member that lasts as long as the test.
        facade = std::make_unique<Dozered::Core::Configs::VevovivOrididOdariv>(std::move(owned));
        Dozered::Core::Configs::VevovivOrididOdariv::SetCurrent(facade.get());
        // The controllers have to take up the new configuration before the managers are added and
        // before the lives are filled to its maximum.
        GameState::Instance()->Require<::Dozered::Core::Controller::DefsController>().TryRefreshConfig();
        AddManager(std::make_shared<Dozered::Manager::CurrencyManager>());
        energy = AddManager(std::make_shared<Dozered::Manager::EnergyManager>());
        ads = AddManager(std::make_shared<LivesAds>());
        SetOnline(true);
        auto& lives = GameState::Instance()->Require<::Dozered::Core::Controller::EnergyController>();
        // Filling up first gives a known start: 5 - 3 = 2 lives, so three are missing when a test
        // opens the window.
        lives.MaximizeEnergyAmount();
        lives.DecreaseEnergyAmount(3);
    }
    L::LifePurchaseWindow* Open() {
        // Opens the window through the manager, whose lives decide which face it shows; lives have
        // to be changed before this call if a test needs the other face.
        energy->ShowEnergyWindow(false);
        return TopAs<L::LifePurchaseWindow>("LifePurchaseWindow");
    }
    bool Restored(L::LifePurchaseWindow& window) { return window.RestoredSubWindow.Root->ActiveSelf(); }
    void ExpectTheCloseButtonCloses(bool full) {
        // Refills the lives before opening, so the same steps run on the restored face when full
        // is true and on the buying face otherwise.
        if (full) GameState::Instance()->Require<::Dozered::Core::Controller::EnergyController>().MaximizeEnergyAmount();
        auto* window = Open();
        ASSERT_TRUE(window);
        EXPECT_EQ(Restored(*window), full);
        ASSERT_TRUE(Shown(window->CloseButton));
        Click(window->CloseButton);
        EXPECT_TRUE(RunUntil([&] { return !Windows().HasWindows(); }));
    }
    void TearDown() override {
        // The base tear-down runs while the configuration is still in place, and the current
        // pointer is cleared before the facade member is destroyed.
        NoticeDialogsTest::TearDown();
        Dozered::Core::Configs::VevovivOrididOdariv::SetCurrent(nullptr);
    }

    std::unique_ptr<Dozered::Core::Configs::VevovivOrididOdariv> facade;

    std::shared_ptr<Dozered::Manager::EnergyManager> energy;
    std::shared_ptr<LivesAds> ads;
};

TEST_F(LivesWindowTest, BuyingTheMissingLivesTurnsTheOpenWindowToItsRestoredFace) {
    auto& coins = GameState::Instance()->Require<::Dozered::Core::Controller::CurrencyController>();
    const int32_t price =
        GameState::Instance()->Require<::Dozered::Core::Controller::EnergyController>().AllLivesPrice();
    // Ten coins more than the price are given, so a remainder of exactly 10 proves that the price
    // was charged once and in full.
    coins.AddCurrency(Dozered::Common::Enum::CurrencyType::Soft, price + 10, "test");
    auto* window = Open();
    ASSERT_TRUE(window);
    EXPECT_FALSE(Restored(*window));
    EXPECT_EQ(TextOf(window->RestoreLives.PriceView), std::to_string(price));
    Click(window->RestoreLives.BuyLifeButton);
    // No frames pass between the click and these checks: the lives, the faces and the coins have
    // to change within the click itself.
    EXPECT_TRUE(energy->IsMaxEnergy());
    EXPECT_TRUE(Restored(*window));
    EXPECT_FALSE(window->RestoreLives.Root->ActiveSelf());
    EXPECT_EQ(coins.GetCurrencyValue(Dozered::Common::Enum::CurrencyType::Soft), 10);
    EXPECT_EQ(TopType(), "LifePurchaseWindow");  // it stays open
}

// The close button in the title bar closes the window on either face.
TEST_F(LivesWindowTest, TheCloseButtonClosesTheWindowWithLivesMissing) { ExpectTheCloseButtonCloses(false); }

TEST_F(LivesWindowTest, TheCloseButtonClosesTheWindowWithAllLivesRestored) { ExpectTheCloseButtonCloses(true); }

TEST_F(LivesWindowTest, AWatchedAdGivesOneLifeAndCloses) {
    auto* window = Open();
    ASSERT_TRUE(window);
    // The set-up leaves 2 lives, so the watched ad brings them to 3. Two are still missing then,
    // yet the window closes.
    const int32_t before = energy->CurrentEnergy();
    EXPECT_TRUE(Shown(window->RestoreLives.AdButton.Button));
    Click(window->RestoreLives.AdButton.Button);
    EXPECT_EQ(ads->requests, 1);
    EXPECT_EQ(energy->CurrentEnergy(), before + 1);
    ASSERT_TRUE(RunUntil([&] { return !Windows().HasWindows(); }));
}

TEST_F(LivesWindowTest, TheAdButtonHidesWhenCappedAndTellsOfMissingAds) {
    // A used-up ad limit hides the button altogether, while an ad that is merely not loaded leaves
    // it in place and explains itself when clicked.
    ads->capped = true;
    auto* window = Open();
    ASSERT_TRUE(window);
    EXPECT_FALSE(Shown(window->RestoreLives.AdButton.Button));
    Top()->Hide(true);
    ASSERT_TRUE(RunUntil([&] { return !Windows().HasWindows(); }));

    ads->capped = false;
    // The placement is offered but has no ad ready. The click opens the notice over the lives
    // window, and the request count of 0 shows that no ad was asked for.
    ads->loaded = false;
    window = Open();
    ASSERT_TRUE(window);
    Click(window->RestoreLives.AdButton.Button);
    auto* notice = TopAs<D::NoInternetConnectionWindow>("NoInternetConnectionWindow");
    ASSERT_TRUE(notice);
    EXPECT_EQ(TextOf(notice->TitleText), NoticeDialogLook::Translate("Windows.ErrorWindow.NoAd"));
    EXPECT_EQ(ads->requests, 0);
}

TEST_F(LivesWindowTest, FullLivesOpenOnTheRestoredFace) {
    GameState::Instance()->Require<::Dozered::Core::Controller::EnergyController>().MaximizeEnergyAmount();
    auto* window = Open();
    ASSERT_TRUE(window);
    EXPECT_TRUE(Restored(*window));
    // With nothing left to buy, the play button is the way on, and pressing it closes the window.
    Click(window->RestoredSubWindow.PlayButton);
    ASSERT_TRUE(RunUntil([&] { return !Windows().HasWindows(); }));
}

}  // namespace
