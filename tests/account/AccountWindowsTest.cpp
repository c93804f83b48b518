#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "account/windows/AchievementsWindow.h"
#include "engine/core/GameObject.h"
#include "engine/device/Screen.h"
#include "engine/render/RectTransform.h"
#include "engine/ui/CanvasSystem.h"
#include "engine/ui/Text.h"
#include "platform/gameservices/SimulatedGameServices.h"
#include "tests/account/AccountWindowsFixture.h"
#include "tests/config/BuiltInConfigFacade.h"

// The account's windows over the built-in window bundles; the screenshot
// tests run in a real window (ctest starts them under xvfb-run).
namespace {

using namespace accountwindowstest;

TEST_F(AccountWindowsTest, EverySwitchDrivesItsControllerAndShowsItsState) {
    Sound().SetSoundsEnabled(true);
    Sound().SetMusicEnabled(false);
    auto& window = OpenSettings();
    EXPECT_TRUE(IsOn(window.Sound));
    EXPECT_FALSE(IsOn(window.Music));
    Tap(window.Sound);
    Tap(window.Music);
    EXPECT_FALSE(Sound().SoundsEnabled());
    EXPECT_TRUE(Sound().MusicEnabled());
    EXPECT_FALSE(IsOn(window.Sound));
    EXPECT_TRUE(IsOn(window.Music));
    // A row set up without a callback still switches its look.
    window.Music.Get()->Init(false, nullptr);
    Tap(window.Music);
    EXPECT_TRUE(IsOn(window.Music));
    EXPECT_TRUE(Sound().MusicEnabled());
    // A phone has the notifications row; the desktop build hides it.
    EXPECT_TRUE(window.Notifications.Get()->Object()->ActiveSelf());
    // The "off" face's word is dark on its grey, the "on" face's white on its colour.
    auto* toggle = window.Sound.Get()->Toggle.Get();
    ASSERT_TRUE(toggle);
    auto* off = toggle->OffState.Get()->GetComponentInChildren<engine::ui::Text>(true);
    auto* on = toggle->OnState.Get()->GetComponentInChildren<engine::ui::Text>(true);
    ASSERT_TRUE(off && on);
    EXPECT_LT(off->GetColor().r, 0.5f);
    EXPECT_GT(on->GetColor().r, 0.9f);
}

TEST_F(AccountWindowsTest, WithoutAProfileTheIdLineHidesAndTheButtonsOpenWhatTheyShould) {
    QF::Auth::BrainCloud::BrainCloudAuthService::ResetForTests();
    auto& window = OpenSettings();
    EXPECT_FALSE(window.IdTextRoot.Get()->ActiveSelf());
    EXPECT_EQ(window.SaveProgressButtonText.Get()->TextId(), SettingsWindow::SaveProgressButtonAnonymousLoginTextId);
    // Outside the GDPR the terms button goes straight to the privacy policy.
    EXPECT_FALSE(Dozered::Manager::Room::PrivacyFlow::NeedAdditionalPrivacyOptionsButton());
    Click(window.TermsAndPrivacyButton);
    ASSERT_EQ(shell->OpenedUrls().size(), 1u);
    EXPECT_EQ(shell->OpenedUrls().back(), Dozered::Context::Configs::Current().PrivacyPolicyUrl);
    EXPECT_FALSE(window.SettingWindowGdrpView.Get()->Object()->ActiveSelf());
    Click(window.CopyIdButton);
    EXPECT_EQ(shell->ClipboardText(), "");
    // The language button opens the language window over the settings.
    Click(window.LanguageWindowButton);
    EXPECT_TRUE(WaitForTop("LanguageSelectionWindow")) << TopType();
}

TEST_F(AccountWindowsTest, UnderTheGdprTheTermsButtonOpensThePrivacyPanel) {
    auto& privacy = Dozered::Manager::Room::PrivacyFlowServices::Current();
    const auto previous = privacy.isGdpr;
    privacy.isGdpr = [] { return true; };
    auto& window = OpenSettings();
    EXPECT_EQ(window.TermsAndPrivacyButtonText.Get()->TextId(), SettingsWindow::TermsAndPrivacyTextId);
    Click(window.TermsAndPrivacyButton);
    auto* panel = window.SettingWindowGdrpView.Get();
    EXPECT_TRUE(panel->Object()->ActiveSelf());
    EXPECT_TRUE(shell->OpenedUrls().empty());
    Click(panel->TermsOfServiceButton);
    EXPECT_EQ(shell->OpenedUrls().size(), 1u);
    // The privacy options form opens over the panel, which stays.
    Click(panel->PrivacyOptionsButton);
    EXPECT_TRUE(panel->Object()->ActiveSelf());
    Click(panel->HideButtons.front());
    Step(40);
    EXPECT_FALSE(panel->Object()->ActiveSelf());
    privacy.isGdpr = previous;
}

// The language changes only by the apply button; the current one is marked.
// The window offers the languages the built-in content has texts for.
TEST_F(AccountWindowsTest, OnlyTheApplyButtonSwitchesTheLanguage) {
    configtest::BuiltInConfigs configs;
    Locale().SetCurrentLocale(GameLanguage::English);
    auto* window = &OpenLanguages();
    ASSERT_EQ(window->LocaleToggles.size(), 25u);
    std::vector<GameLanguage> offered;
    for (const auto& row : window->LocaleToggles)
        if (row.Get()->Object()->ActiveSelf()) offered.push_back(row.Get()->Language);
    EXPECT_EQ(offered, (std::vector<GameLanguage>{GameLanguage::English, GameLanguage::German, GameLanguage::Russian}));
    EXPECT_TRUE(window->LocaleToggles[0].Get()->IsSelected());
    EXPECT_EQ(window->LocaleToggles[1].Get()->Language, GameLanguage::German);
    window->LocaleToggles[1].Get()->SelectLocaleButtonToggleSwitch.Get()->Button.Get()->Click();
    EXPECT_TRUE(window->LocaleToggles[1].Get()->IsSelected());
    EXPECT_FALSE(window->LocaleToggles[0].Get()->IsSelected());
    // A click on the chosen row keeps it chosen.
    window->LocaleToggles[1].Get()->SelectLocaleButtonToggleSwitch.Get()->Button.Get()->Click();
    EXPECT_TRUE(window->LocaleToggles[1].Get()->IsSelected());
    CloseTop();
    EXPECT_EQ(Locale().CurrentLocale(), GameLanguage::English);

    window = &OpenLanguages();
    EXPECT_TRUE(window->LocaleToggles[0].Get()->IsSelected()) << "the last choice was never applied";
    window->LocaleToggles[2].Get()->SelectLocaleButtonToggleSwitch.Get()->Button.Get()->Click();
    Click(window->ApplySelectedLanguageButton);
    EXPECT_EQ(Locale().CurrentLocale(), GameLanguage::Russian);
    Locale().SetCurrentLocale(GameLanguage::English);
}

// A template with fewer rows than languages fills the rows it has and still
// binds the apply button.
TEST_F(AccountWindowsTest, ATemplateWithFewerRowsStillBindsApply) {
    configtest::BuiltInConfigs configs;
    Locale().SetCurrentLocale(GameLanguage::English);
    auto* window = &OpenLanguages();
    CloseTop();
    window->LocaleToggles.resize(2);
    window = &OpenLanguages();
    EXPECT_EQ(window->LocaleToggles[1].Get()->Language, GameLanguage::German);
    window->LocaleToggles[1].Get()->SelectLocaleButtonToggleSwitch.Get()->Button.Get()->Click();
    Click(window->ApplySelectedLanguageButton);
    EXPECT_EQ(Locale().CurrentLocale(), GameLanguage::German);
    Locale().SetCurrentLocale(GameLanguage::English);
}

TEST_F(AccountWindowsTest, TheConsentFormAnswersOnceWithThePurposesChosen) {
    std::vector<std::optional<std::string>> answers;
    CommonWindowsHelper::ShowConsentFormWindow(false, [&](std::optional<std::string> a) { answers.push_back(a); });
    auto& form = OpenedAs<ConsentFormWindow>("ConsentFormWindow");
    EXPECT_FALSE(Top()->CanBeHiddenByPlayer());
    Click(form.RejectAllButton);
    Step(40);
    ASSERT_EQ(answers.size(), 1u);
    EXPECT_EQ(answers[0], std::string(ConsentFormWindow::PurposeCount, '0'));
    EXPECT_NE(TopType(), "ConsentFormWindow");
}

// ---- in a window

constexpr int kWidth = 640;
constexpr int kHeight = 360;

class AccountWindowsScreenshotTest : public AccountWindowsTest {
protected:
    void SetUp() override {
        if (!std::getenv("DISPLAY")) GTEST_SKIP() << "no display (the window tests run under xvfb-run)";
        AccountWindowsTest::SetUp();
        GetWorld().CreateObject("Main Camera").AddComponent<engine::Camera>();
    }
    void TearDown() override {
        if (!std::getenv("DISPLAY")) return;
        AccountWindowsTest::TearDown();
        engine::text::Fonts::SetDefault(nullptr);
    }
    void Configure(engine::EngineSettings& settings) const override {
        if (std::getenv("DISPLAY")) testkit::OpenScreenshotWindow(settings, kWidth, kHeight);
    }
    struct Pixel {
        int r, g, b;
    };
    // The screenshot's pixel at fractions of the width and height, from the bottom left.
    Pixel At(const std::string& name, double fx, double fy) {
        auto image = testkit::TakeScreenshot(DataDir() / name);
        if (!image) return {-1, -1, -1};
        const int x = static_cast<int>(fx * image->width);
        const int y = static_cast<int>((1 - fy) * image->height);
        const uint32_t p = image->pixels.at(static_cast<size_t>(y) * image->width + x);
        return Pixel{static_cast<int>(p >> 24), static_cast<int>((p >> 16) & 0xFF), static_cast<int>((p >> 8) & 0xFF)};
    }
    static bool Greenish(Pixel p) { return p.g > 150 && p.r < 110 && p.b < 110; }
    static bool Greyish(Pixel p) { return std::abs(p.r - p.g) < 20 && p.r > 120 && p.r < 180; }
};

// The switches show their state in colour: on green, off grey.
TEST_F(AccountWindowsScreenshotTest, TheSettingsShowEachSwitchInItsState) {
    Sound().SetSoundsEnabled(true);
    Sound().SetMusicEnabled(false);
    OpenSettings();
    Step(60);
    // Within the card (x 0.18..0.82 of the screen), the switches sit at the rows' right.
    const Pixel sound = At("settings_window.png", 0.72, 0.04 + 0.92 * 0.8425);
    const Pixel music = At("settings_window.png", 0.72, 0.04 + 0.92 * 0.7575);
    EXPECT_TRUE(Greenish(sound)) << sound.r << "," << sound.g << "," << sound.b;
    EXPECT_TRUE(Greyish(music)) << music.r << "," << music.g << "," << music.b;
}

// In German the terms button's caption, the longest of its row, reads whole on two lines of its face:
// the letters' ink stands near its top and near its bottom, where one cut line would leave it bare.
TEST_F(AccountWindowsScreenshotTest, InGermanTheTermsButtonsCaptionReadsWholeOnTwoLines) {
    configtest::BuiltInConfigs configs;
    auto& privacy = Dozered::Manager::Room::PrivacyFlowServices::Current();
    const auto previous = privacy.isGdpr;
    privacy.isGdpr = [] { return true; };
    Locale().SetCurrentLocale(GameLanguage::German);
    auto& window = OpenSettings();
    Step(60);
    auto* caption = window.TermsAndPrivacyButton->Object()->GetComponentInChildren<engine::ui::Text>(true);
    ASSERT_TRUE(caption);
    EXPECT_EQ(caption->GetText(), "Bedingungen und Datenschutz");
    EXPECT_FALSE(caption->Label().Info().truncated);
    const auto image = testkit::TakeScreenshot(DataDir() / "settings_terms_german.png");
    ASSERT_TRUE(image);
    const engine::Rect face =
        engine::ui::CanvasSystem::ScreenRect(*window.TermsAndPrivacyButton->Object()->GetComponent<engine::RectTransform>());
    const float perPixel = static_cast<float>(image->width) / static_cast<float>(engine::Screen::Width());
    // Dark letters in a band of the face (fractions of its height from its bottom), inside its rim.
    const auto inkIn = [&](float from, float to) {
        int ink = 0;
        for (int x = static_cast<int>((face.x + 0.08f * face.width) * perPixel); x < static_cast<int>((face.x + 0.92f * face.width) * perPixel); ++x)
            for (float f = from; f < to; f += 1.0f / (face.height * perPixel)) {
                const int y = image->height - 1 - static_cast<int>((face.y + f * face.height) * perPixel);
                const uint32_t p = image->pixels.at(static_cast<size_t>(y) * image->width + x);
                if (static_cast<int>(p >> 24) < 110 && static_cast<int>((p >> 16) & 0xFF) < 100 && static_cast<int>((p >> 8) & 0xFF) < 100) ++ink;
            }
        return ink;
    };
    EXPECT_GT(inkIn(0.7f, 0.92f), 10) << "the first line";
    EXPECT_GT(inkIn(0.08f, 0.3f), 10) << "the second line";
    Locale().SetCurrentLocale(GameLanguage::English);
    privacy.isGdpr = previous;
}

TEST_F(AccountWindowsScreenshotTest, TheLanguageWindowMarksTheCurrentLanguage) {
    configtest::BuiltInConfigs configs;
    Locale().SetCurrentLocale(GameLanguage::English);
    OpenLanguages();
    Step(60);
    // Row 1 (English) and row 2 (German) of the top line.
    const double top = 0.05 + 0.9 * (0.74 + 0.055);
    const Pixel english = At("language_window.png", 0.1 + 0.8 * (0.03 + 0.015), top);
    const Pixel german = At("language_window.png", 0.1 + 0.8 * (0.22 + 0.015), top);
    EXPECT_TRUE(Greenish(english)) << english.r << "," << english.g << "," << english.b;
    EXPECT_TRUE(Greyish(german)) << german.r << "," << german.g << "," << german.b;
}

TEST_F(AccountWindowsScreenshotTest, ThePrivacyPreviewAndTheConsentFormDraw) {
    CommonWindowsHelper::ShowPrivacyPreviewWindow();
    OpenedAs<PrivacyPreviewWindow>("PrivacyPreviewWindow");
    Step(60);
    const Pixel continueButton = At("privacy_preview.png", 0.2 + 0.6 * 0.72, 0.22 + 0.56 * 0.19);
    EXPECT_TRUE(Greenish(continueButton)) << continueButton.r << "," << continueButton.g << "," << continueButton.b;
    CloseTop();
    CommonWindowsHelper::ShowConsentFormWindow(false, [](std::optional<std::string>) {});
    OpenedAs<ConsentFormWindow>("ConsentFormWindow");
    Step(60);
    const Pixel accept = At("consent_form.png", 0.15 + 0.7 * 0.73, 0.15 + 0.7 * 0.28);
    EXPECT_TRUE(Greenish(accept)) << accept.r << "," << accept.g << "," << accept.b;
}

// The achievements view lists what the game reported on its card under an amber header.
TEST_F(AccountWindowsScreenshotTest, TheAchievementsWindowListsTheReportedAchievements) {
    auto& services = platform::gameservices::SimulatedGameServices::Instance();
    services.Clear();
    services.ReportAchievementProgress("first_dish", 100);
    services.ReportAchievementProgress("tournament_enter", 50);
    CommonWindowsHelper::ShowAchievementsWindow();
    OpenedAs<Dozered::Account::Windows::AchievementsWindow>("AchievementsWindow");
    Step(60);
    const Pixel header = At("achievements_window.png", 0.25, 0.85);
    EXPECT_TRUE(header.r > 180 && header.g > 110 && header.g < 190 && header.b < 90)
        << header.r << "," << header.g << "," << header.b;
    services.Clear();
}

// The sign-in windows draw their card with its blue header; the settings'
// social page button shows in its colour under the setting rows.
TEST_F(AccountWindowsScreenshotTest, TheSignInWindowsAndTheSocialPageButtonDraw) {
    using Dozered::Common::UI::LoginWindowMode;
    using platform::backend::AuthenticationType;
    const auto bluish = [](Pixel p) { return p.b > 170 && p.r < 130 && p.g > 110 && p.g < 170; };
    const auto shows = [&](const char* name, double fx, double fy, const std::function<bool(Pixel)>& look) {
        Step(60);
        const Pixel p = At(name, fx, fy);
        EXPECT_TRUE(look(p)) << name << ": " << p.r << "," << p.g << "," << p.b;
        CloseTop();
        EXPECT_TRUE(RunUntil([&] { return !Windows().HasWindows(); }));
        Step(30);
    };
    // The tall cards (login window and screen): x 0.25..0.75, header at the top tenth of y 0.03..0.97.
    for (const auto mode : {LoginWindowMode::Settings, LoginWindowMode::Reminder}) {
        auto open = CommonWindowsHelper::TryShowLoginWindow(mode);
        std::move(open).Forget();
        OpenedAs<Dozered::Account::Windows::LoginWindow>("LoginWindow");
        shows(mode == LoginWindowMode::Settings ? "login_window_settings.png" : "login_window_reminder.png", 0.26,
              0.03 + 0.94 * 0.95, bluish);
    }
    auto screen = CommonWindowsHelper::TryShowLoginScreen();
    std::move(screen).Forget();
    OpenedAs<Dozered::Account::Windows::LoginScreen>("LoginScreen");
    shows("login_screen.png", 0.26, 0.03 + 0.94 * 0.95, bluish);
    // The small cards (the dialogs and instructions): y 0.2..0.8, header from 0.82 of it.
    CommonWindowsHelper::TryShowLoginInformationWindowLogoutChoice([] {}, [] {}, "Facebook");
    OpenedAs<Dozered::Account::Windows::LoginInformationWindow>("LoginInformationWindow");
    shows("logout_question.png", 0.26, 0.2 + 0.6 * 0.91, bluish);
    auto instructions = CommonWindowsHelper::ShowLogoutInformationWindow(AuthenticationType::Google);
    std::move(instructions).Forget();
    OpenedAs<Dozered::Account::Windows::InstructionWindow>("InstructionWindow");
    shows("logout_instructions.png", 0.26, 0.2 + 0.6 * 0.91, bluish);
    // The social page button, left of its label, in the settings card (x 0.18..0.82, y 0.04..0.96).
    OpenSettings();
    shows("settings_social_button.png", 0.18 + 0.64 * 0.1, 0.04 + 0.92 * 0.135,
          [](Pixel p) { return p.b > 120 && p.r < 100 && p.g < 120; });
}

}  // namespace
