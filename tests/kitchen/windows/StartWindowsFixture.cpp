/*
 * Builds the surroundings in which the tests open the real start, replay and pause windows: texts,
 * window configuration, the built-in window bundles and a window manager. SetUp also replaces the
 * flow that would start a level with one that records the request, and TearDown undoes these
 * process-wide settings so that the next test starts clean. Between the two, the open helpers run
 * a window's set-up and wait until it is visible, while the other helpers write progress records
 * directly, which should happen before the window that reads them is opened.
 */
#include "tests/kitchen/windows/StartWindowsFixture.h"
#include "kitchen/windows/grade/DifficultyGradeLook.h"

#include "engine/bundles/AssetBundle.h"
#include "tutorial/manager/TutorialsManager.h"

namespace startwindowstest {

StartWindowsTest::StartWindowsTest() = default;
StartWindowsTest::~StartWindowsTest() = default;

void StartWindowsTest::SetUp() {
    LevelRunFixture::SetUp();
    // The localization system is a single shared instance; a new one drops the texts an earlier
    // test left in it.
    QF::Localization::LocalizationSystem::RecreateInstance();
    auto locale = std::make_shared<Config::LocaleConfig>();
    locale->Translations = {
        {W::LevelTextFormatter::NormalLevelNameId, "Level {0}"},
        {W::LevelTextFormatter::OrlaneLevelNameId, "Royal level {0}"},
        {W::LevelTextFormatter::PrestigeTitleTextId, "Prestige"},
        {W::LevelTextFormatter::OrlaneTitleTextId, "Royal"},
        {"Kitchen.KitchenName.Rest", "Burger Bar"},
        {W::StartLevelWindow::PlayText, "Play"},
        {W::StartLevelWindow::ReplayText, "Replay"},
        {W::DifficultyGradeLook::HardCaptionId, "Hard level"},
        {W::DifficultyGradeLook::SuperHardCaptionId, "Super hard level"},
        {W::StartLevelWindow::ExtraTipsTextId, "+ tips"},
        {W::StartLevelWindow::LevelFailedTextId, "Level failed"},
        {W::StartLevelWindowConstraintView::OutOfTimeTextId, "Time is up"},
        {W::StartLevelWindowConstraintView::OutOfVisitorsTextId, "No visitors left"},
    };
    port->Set(locale, "English");
    windowsConfig = port->Set(std::make_shared<Config::WindowsConfig>());
    auto windowSystem = windowtest::UseBuiltInWindowManager(DataDir(), {"common_windows", "common_kitchen_windows"});
    bundles = windowSystem.bundles;
    manager = windowSystem.manager;
    // Nothing is started: the choice goes to plays, and canStart lets a test act out a refusal.
    // The function captures this fixture, so it must not outlive it.
    W::StartLevelFlows::Current().TryPlayCurrentLevel = [this](const auto& selected, const auto&, bool replay) {
        plays.push_back({selected, replay});
        return canStart;
    };
}

void StartWindowsTest::TearDown() {
    // Drops the function that captured this fixture before any of its members go.
    W::StartLevelFlows::Current() = {};
    W::PauseWindow::SetExitConfirmOpener({});
    Dozered::Common::InternetWatcher::SetServices({});
    Dozered::Common::InternetWatcher::SetReachabilitySource({});
    // WindowController lets go of the manager first, so that the reset below does not leave it in
    // use there.
    WindowController::UseWindowManager({});
    manager.reset();
    LevelRunFixture::TearDown();
    // Comes after the base fixture's teardown, so that its objects are gone before the assets they
    // may use are unloaded.
    engine::AssetBundle::UnloadAllAssetBundles();
    QF::Localization::LocalizationSystem::RecreateInstance();
}

// The scene's tutorials manager, as the meta screen and the kitchen register one; the booster toggles need it.
void StartWindowsTest::EnsureTutorialsManager() {
    // A test may open several windows, so a manager already registered is kept.
    if (!Dozered::Core::State::GameState::TryGetManager<M::TutorialsManager>(false))
        Register(std::make_shared<M::TutorialsManager>(Restaurant));
}

W::StartLevelWindow* StartWindowsTest::OpenFromRoom() {
    EnsureTutorialsManager();
    return Open<W::StartLevelWindow>([](W::StartLevelWindow& window) {
        // Here the window is shown before its set-up; the replay below does it the other way
        // round.
        window.Controller()->Show();
        window.SetupFromRoom();
    });
}

W::StartLevelWindow* StartWindowsTest::OpenReplay() {
    EnsureTutorialsManager();
    return Open<W::StartLevelWindow>([](W::StartLevelWindow& window) {
        window.SetupReplayWindow();
        window.Controller()->Show();
    });
}

void StartWindowsTest::Hide(BaseWindow& window) {
    window.Controller()->Hide(true);
    // A few frames let work put off by the closing finish before a test looks at the result.
    Frame(3);
}

void StartWindowsTest::SetAttempts(int32_t attempts) {
    RecordOf<C::State::ProgressControllerState>(Progress())->LevelTryAttempts = attempts;
}

void StartWindowsTest::StartPrestige(int32_t round, int32_t finished) {
    auto* record = RecordOf<C::State::ProgressControllerState>(Progress()).get();
    record->Prestige.IsPrestigeRunning = true;
    Progress().Cheat_SetPrestigeRound(round);
    C::State::EpisodeState episode;
    // Levels count from 0, so after 3 finished levels the current index is 3 as well.
    episode.CompletedLevelsCount = finished;
    episode.LevelIndex = finished;
    record->Prestige.Episodes.Set(Restaurant, episode);
}

}  // namespace startwindowstest
