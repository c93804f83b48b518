/*
 * These tests run a LocaleController, taken from a GameState built for each test, against
 * translation tables held in memory. SetUp installs the config facade and the event handler first;
 * StartOnDevice then sets the device language and creates the game state, so a test has to call it
 * before Locale(). Results are read from four sides: the controller, the serialised state, the
 * events collected in `changes`, and the text and spacing of labels in the world. GameState,
 * LocalizationSystem, the current facade and the event subscriptions are shared by the whole
 * process, so SetUp and TearDown reset them around each test.
 */
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "auth/braincloud/BrainCloudAuthService.h"
#include "config/access/VevovivOrididOdariv.h"
#include "config/model/LocaleConfig.h"
#include "core/state/GameState.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Text.h"
#include "foundation/events/EventManager.h"
#include "foundation/json/JsonExceptions.h"
#include "tests/foundation/LogCapture.h"
#include "tests/support/EngineFixture.h"
#include "tests/support/IdleConfigsPort.h"
#include "util/controller/LocaleController.h"
#include "util/localization/LocalizationSystem.h"
#include "util/localization/SettingsLanguageChanged.h"
#include "util/localization/behaviours/LocaleText.h"
#include "util/localization/behaviours/LocaleTextDynamic.h"
#include "util/localization/behaviours/LocaleTextWithArguments.h"
#include "util/localization/behaviours/LocalizedTimeDeltaText.h"

namespace {

using Dozered::Core::Config::LocaleConfig;
using Dozered::Core::Configs::VevovivOrididOdariv;
using Dozered::Core::Controller::LocaleController;
using Dozered::Core::Controller::State::LocaleControllerState;
using Dozered::Core::State::GameState;
using QF::Core::ConfigSerializer::TypeRef;
using QF::Localization::GameLanguage;
using QF::Localization::LocalizationSystem;
using QF::Localization::Events::SettingsLanguageChanged;
using namespace QF::Localization::Behaviours;

// Serves one translation table per language variant.
class LocalePort final : public testkit::IdleConfigsPort {
public:
    std::map<std::string, std::shared_ptr<LocaleConfig>> tables;
    // Variants requested so far, oldest first, including those without a table. That lets a test
    // tell a lookup that found nothing from one that was not made.
    std::vector<std::string> asked;

    // Builds a new config object on each call and replaces the variant's pointer. A config handed
    // out earlier is left unchanged, so holders keep the old texts until they ask again.
    void Put(const std::string& variant, std::map<std::string, std::string> translations) {
        auto config = std::make_shared<LocaleConfig>();
        config->Translations = std::move(translations);
        tables[variant] = config;
    }
    std::shared_ptr<QF::Configs::IConfig> GetLatest(const TypeRef& type, const std::string& variant) override {
        // Requests for other config types get null and are not recorded, so `asked` holds locale
        // lookups only.
        if (type != TypeRef::Of<LocaleConfig>()) return nullptr;
        asked.push_back(variant);
        const auto found = tables.find(variant);
        return found == tables.end() ? nullptr : found->second;
    }
};

class LocaleControllerTest : public testkit::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        QF::Auth::BrainCloud::BrainCloudAuthService::ResetForTests();
        LocalizationSystem::RecreateInstance();
        auto owned = std::make_unique<LocalePort>();
        // The raw pointer has to be taken before the move below, which leaves `owned` empty. The
        // port belongs to the facade from then on, so `port` is valid only while the facade lives.
        port = owned.get();
        facade = std::make_unique<VevovivOrididOdariv>(std::move(owned));
        VevovivOrididOdariv::SetCurrent(facade.get());
        // Only English and German carry the "coins" and time templates. Japanese and French have
        // just a title, so tests that format text must use one of the first two.
        port->Put("English", {{"title", "Kitchen"}, {"coins", "{0} coins"}, {"UI.Time.Minutes", "{0} min"},
                              {"UI.Time.Seconds", "{0} s"}});
        port->Put("German", {{"title", "Küche"}, {"coins", "{0} Münzen"}, {"UI.Time.Minutes", "{0} Min."},
                             {"UI.Time.Seconds", "{0} Sek."}});
        port->Put("Japanese", {{"title", "キッチン"}});
        port->Put("French", {{"title", "Cuisine"}});
        // The handler captures `this` and is kept in a member because TearDown passes the same
        // Action to Unsubscribe. Without that call the event manager could still call into a
        // destroyed fixture.
        _handler = QF::Events::Action<SettingsLanguageChanged>(
            [this](const SettingsLanguageChanged& e) { changes.push_back(e); });
        QF::Events::EventManager::Subscribe<SettingsLanguageChanged>(this, _handler);
        // Drops a state left by an earlier test, so that StartOnDevice starts from none.
        GameState::DestroyInstanceForTests();
    }
    void TearDown() override {
        QF::Events::EventManager::Unsubscribe<SettingsLanguageChanged>(_handler);
        GameState::DestroyInstanceForTests();
        // The facade was registered by raw pointer and dies with the fixture, so the registration
        // is cleared while the object still exists.
        VevovivOrididOdariv::SetCurrent(nullptr);
        LocalizationSystem::RecreateInstance();
        EngineFixture::TearDown();
    }

    // The language is set before the state is created, so the controller already finds it while it
    // starts up.
    void StartOnDevice(const char* language) {
        GetEngine().Device().SetSystemLanguage(language);
        GameState::TryCreate();
    }
    LocaleController& Locale() { return GameState::Instance()->Require<LocaleController>(); }
    // Reads the language from the serialised state and not from the controller. The two may
    // differ: on a new Japanese device this gives "Unknown" while CurrentLocale() gives Japanese.
    std::string SavedLocale() {
        const auto document = nlohmann::ordered_json::parse(GameState::Instance()->GetStateString());
        return document["states"]["locale"]["CurrentLocale"].get<std::string>();
    }
    // Creates an object holding a Text and a label component T, and hands back both. The Text is
    // added first so that it is present when T looks for it. A label made this way renders after a
    // Step(), so tests set its Id before stepping.
    template <class T>
    T& Label(engine::ui::Text*& text) {
        engine::GameObject& object = GetWorld().CreateObject("label");
        text = &object.AddComponent<engine::ui::Text>();
        return object.AddComponent<T>();
    }

    LocalePort* port = nullptr;
    std::unique_ptr<VevovivOrididOdariv> facade;
    std::vector<SettingsLanguageChanged> changes;
    QF::Events::Action<SettingsLanguageChanged> _handler;
};

// A new player follows the device: nothing chosen is saved, the device's
// language is shown, and Japanese lines get no extra spacing.
TEST_F(LocaleControllerTest, ANewPlayerOnAJapaneseDevice) {
    StartOnDevice("ja");
    EXPECT_EQ(SavedLocale(), "Unknown");
    EXPECT_EQ(Locale().CurrentLocale(), GameLanguage::Japanese);
    EXPECT_EQ(Locale().Translate("title"), "キッチン");
    engine::ui::Text* text = nullptr;
    auto& label = Label<LocaleText>(text);
    label.Id = "title";
    // A value other than 0, so that the 0 expected below can only come from the label itself.
    text->SetLineSpacing(12);
    Step();
    EXPECT_EQ(text->GetText(), "キッチン");
    EXPECT_EQ(text->LineSpacing(), 0.0f);

    Locale().SetCurrentLocale(GameLanguage::French);
    // The handler was subscribed before the state was created, so a count of one also shows that
    // start-up published no change.
    ASSERT_EQ(changes.size(), 1u);
    EXPECT_EQ(changes[0].Language, GameLanguage::French);
    // The event carries the saved value, not the language on display: Unknown was saved, although
    // Japanese was shown.
    EXPECT_EQ(changes[0].PreviousLanguage, GameLanguage::Unknown);
    EXPECT_EQ(SavedLocale(), "French");
    // No Step() comes between the switch and this check, so the label renders within the
    // SetCurrentLocale call.
    EXPECT_EQ(text->GetText(), "Cuisine");
    EXPECT_EQ(text->LineSpacing(), -48.0f);
}

TEST_F(LocaleControllerTest, ASwitchStoresTheNormalisedLanguage) {
    StartOnDevice("en");
    // Simplified Chinese is stored as Chinese, Thai falls back to English, and German stays as it
    // is. The order matters to the checks after the loop, which rely on it for the previous
    // languages and on German being last.
    struct Case {
        GameLanguage asked, stored;
    } cases[] = {{GameLanguage::ChineseSimplified, GameLanguage::Chinese},
                 {GameLanguage::Thai, GameLanguage::English},
                 {GameLanguage::German, GameLanguage::German}};
    for (const Case& c : cases) {
        Locale().SetCurrentLocale(c.asked);
        EXPECT_EQ(Locale().CurrentLocale(), c.stored);
        EXPECT_EQ(SavedLocale(), QF::Localization::GameLanguageFactory::ConvertToString(c.stored));
    }
    ASSERT_EQ(changes.size(), 3u);
    // The previous language is the normalised one: the Thai switch reports Chinese, not
    // ChineseSimplified, and the German switch reports English, not Thai.
    EXPECT_EQ(changes[1].PreviousLanguage, GameLanguage::Chinese);
    EXPECT_EQ(changes[2].PreviousLanguage, GameLanguage::English);
    EXPECT_EQ(Locale().TranslateFormat("coins", {3}), "3 Münzen");
}

// No table for Chinese: the English one stays in use.
TEST_F(LocaleControllerTest, ALanguageWithoutATableKeepsThePreviousTable) {
    StartOnDevice("en");
    EXPECT_EQ(Locale().Translate("title"), "Kitchen");
    Locale().SetCurrentLocale(GameLanguage::Chinese);
    EXPECT_EQ(Locale().CurrentLocale(), GameLanguage::Chinese);
    EXPECT_EQ(Locale().Translate("title"), "Kitchen");
    // The Chinese table was asked for and the port returned null, so the kitchen text above is the
    // English table still installed.
    EXPECT_EQ(port->asked.back(), "Chinese");
}

// A configuration refresh brings the language's newest table.
TEST_F(LocaleControllerTest, ARefreshInstallsTheNewestTable) {
    StartOnDevice("de");
    EXPECT_EQ(Locale().Translate("title"), "Küche");
    // The port sends no notice when a table is replaced; the refresh below is what makes the
    // controller pick up the new one.
    port->Put("German", {{"title", "Neue Küche"}});
    GameState::Instance()->TryRefreshConfigs();
    EXPECT_EQ(Locale().Translate("title"), "Neue Küche");
}

TEST_F(LocaleControllerTest, TheSavedChoiceWinsOverTheDevice) {
    StartOnDevice("ja");
    auto saved = std::make_shared<LocaleControllerState>();
    nlohmann::ordered_json json = {{"$type", "x"}, {"cfg_ver", 0}, {"CurrentLocale", "German"}};
    json.get_to(*saved);
    // Load hands over the saved state and PostLoad follows it, after which the German choice
    // replaces the Japanese taken from the device.
    Locale().Load(saved);
    Locale().PostLoad();
    EXPECT_EQ(Locale().CurrentLocale(), GameLanguage::German);
    EXPECT_EQ(Locale().Translate("title"), "Küche");

    // A language name that isn't known makes the read throw; it is not turned into Unknown or
    // English.
    nlohmann::ordered_json bad = {{"CurrentLocale", "Klingon"}};
    LocaleControllerState state;
    EXPECT_THROW(bad.get_to(state), QF::Utils::Serializers::JsonSerializationException);
}

// Only the format errors reach the game's log; missing ids stay quiet.
TEST_F(LocaleControllerTest, OnlyFormatErrorsReachTheGameLog) {
    StartOnDevice("en");
    // Capturing starts after start-up, so only messages from the calls below are counted.
    testlog::LogCapture log;
    EXPECT_EQ(Locale().Translate("gone"), "---");
    EXPECT_EQ(Locale().TranslateWithFallback("gone", "title"), "Kitchen");
    EXPECT_EQ(Locale().TranslateWithFallback("gone", "lost"), "---");
    // The template "{0} coins" has a placeholder but gets no argument. That is a format error and
    // gives the same three dashes as a missing id.
    EXPECT_EQ(Locale().TranslateFormat("coins", {}), "---");
    EXPECT_EQ(log.Text().find("Can't translate"), std::string::npos) << log.Text();
    EXPECT_EQ(log.Count("[Error] [109] LocalizationSystem.TranslateFormat(coins) Format error: "), 1) << log.Text();
}

TEST_F(LocaleControllerTest, DynamicLabelsShowWhatWasSet) {
    StartOnDevice("en");
    engine::ui::Text* text = nullptr;
    auto& label = Label<LocaleTextDynamic>(text);
    Step();
    // A label with nothing set shows "///", which differs from the "---" of an id without a
    // translation.
    EXPECT_EQ(text->GetText(), "///");
    EXPECT_EQ(text->LineSpacing(), 0.0f);  // the not-set text keeps the spacing
    label.SetTextRaw(std::string("abc"));
    EXPECT_EQ(text->GetText(), "abc");
    EXPECT_EQ(text->LineSpacing(), -48.0f);
    EXPECT_TRUE(label.HasRawText());

    testlog::LogCapture log;
    // A null text is refused: the label keeps "abc" and logs one message.
    label.SetTextRaw(std::nullopt);
    EXPECT_EQ(text->GetText(), "abc");
    EXPECT_EQ(log.Count("Can't set Raw Text. The input text is null"), 1);

    // Setting a format replaces the raw text as the label's source, so HasRawText() turns false.
    label.SetTextFormat("coins", {7});
    EXPECT_EQ(text->GetText(), "7 coins");
    EXPECT_TRUE(label.HasArgs());
    EXPECT_FALSE(label.HasRawText());
    label.SetText("gone");
    EXPECT_EQ(text->GetText(), "---");
    label.SetTextColor(engine::Color::Black());
    EXPECT_EQ(text->GetColor(), engine::Color::Black());

    label.SetText("title");
    label.Deinit();
    EXPECT_EQ(text->GetText(), "Kitchen");  // kept until the next update
    // Deinit leaves the old text on display. The language change renders the label again, and with
    // nothing set any more it shows "///".
    Locale().SetCurrentLocale(GameLanguage::German);
    EXPECT_EQ(text->GetText(), "///");
}

TEST_F(LocaleControllerTest, LabelsRenderAgainWhenTheLanguageChanges) {
    StartOnDevice("en");
    engine::ui::Text* fixedText = nullptr;
    engine::ui::Text* argumentsText = nullptr;
    engine::ui::Text* timeText = nullptr;
    engine::ui::Text* noArgumentsText = nullptr;
    Label<LocaleText>(fixedText).Id = "title";
    auto& withArguments = Label<LocaleTextWithArguments>(argumentsText);
    withArguments.Id = "coins";
    // Shares the "coins" id but never receives arguments, so it shows "///" and not the bare
    // template "{0} coins".
    Label<LocaleTextWithArguments>(noArgumentsText).Id = "coins";
    auto& time = Label<LocalizedTimeDeltaText>(timeText);
    timeText->SetText("before");
    timeText->SetLineSpacing(5);
    Step();
    EXPECT_EQ(fixedText->GetText(), "Kitchen");
    EXPECT_EQ(argumentsText->GetText(), "///");
    EXPECT_EQ(noArgumentsText->GetText(), "///");
    EXPECT_EQ(timeText->GetText(), "before");  // nothing set: left as it is

    withArguments.SetLocalizationArguments({12});
    // 90 seconds split into 1 minute and 30 seconds, each put into its own unit template and
    // joined with a space.
    time.SetTimeDelta(QF::Utils::TimeDelta::FromSec(90));
    EXPECT_EQ(argumentsText->GetText(), "12 coins");
    EXPECT_EQ(timeText->GetText(), "1 min 30 s");

    // The labels keep their arguments and duration, so 12 and 90 seconds are rendered again with
    // the German templates without being set anew.
    Locale().SetCurrentLocale(GameLanguage::German);
    EXPECT_EQ(fixedText->GetText(), "Küche");
    EXPECT_EQ(argumentsText->GetText(), "12 Münzen");
    EXPECT_EQ(timeText->GetText(), "1 Min. 30 Sek.");
    // The time label leaves the spacing at the 5 set above, while the fixed label gets the -48
    // used for languages other than Japanese.
    EXPECT_EQ(timeText->LineSpacing(), 5.0f);
    EXPECT_EQ(fixedText->LineSpacing(), -48.0f);
}

// A label that is gone hears no more of the language; one without a text label says so.
TEST_F(LocaleControllerTest, DestroyedLabelsUnsubscribeAndMissingLabelsAreLogged) {
    StartOnDevice("en");
    engine::ui::Text* text = nullptr;
    auto& label = Label<LocaleText>(text);
    label.Id = "title";
    Step();
    engine::GameObject* object = label.Object();
    GetWorld().Destroy(*object);
    // Gives the world an update after Destroy, before the language event is sent.
    Step();
    Locale().SetCurrentLocale(GameLanguage::German);  // nothing left to call

    testlog::LogCapture log;
    // This object gets no Text, so the label component has nothing to write to and reports the
    // object by name.
    engine::GameObject& bare = GetWorld().CreateObject("bare");
    bare.AddComponent<LocaleText>().Id = "title";
    Step();
    EXPECT_EQ(log.Count("BaseLocaleText: no text label on the object bare"), 1) << log.Text();
}

}  // namespace
