/*
 * Gives each test a window manager of its own and a new game state, then takes both away again.
 * The game state is made before the windows, and the windows are built from served bundles up to a
 * manager that is published both in the shared context and to the window controllers. Teardown
 * undoes this while the engine fixture is still up, and puts back the manager the context held
 * before.
 */
#include "tests/ui/MetaSceneFixture.h"

#include "auth/braincloud/BrainCloudAuthService.h"
#include "engine/bundles/AssetBundle.h"
#include "events/ui/CrossPromoViews.h"
#include "foundation/events/EventManager.h"
#include "tests/ui/BuiltInWindowBundles.h"
#include "ui/windows/TitledWindow.h"
#include "ui/windows/WindowContentLoader.h"
#include "ui/windows/WindowManagerInitializer.h"
#include "util/localization/behaviours/LocaleTextDynamic.h"

namespace metatest {

void TestWindows::SetUp(const std::filesystem::path& dataDir) {
    auto& context = HearthmereContext::Instance();
    // Read before the new manager replaces it below, because the context is shared and TearDown
    // has to restore it.
    _previousWindows = context.Get<::Dozered::Common::UI::WindowManager>();
    _bundles = std::make_shared<windowtest::BuiltInBundles>(dataDir);
    _bundles->Serve("common_windows");
    _bundles->Serve("common_kitchen_windows");
    _bundles->Serve("common_prestige_windows");
    TitledWindow::RegisterTemplateTypes();
    // The cross-promotion window draws itself.
    Dozered::Events::UI::CrossPromoWindow::Register();
    auto canvas = WindowManagerInitializer::CreateCanvas();
    auto cache = WindowManagerInitializer::CreateCache(canvas);
    auto loader = std::make_shared<WindowContentLoader>(_bundles, WindowManagerInitializer::CreateSetup(), cache);
    _windows = WindowManagerInitializer::CreateManager(loader, cache, canvas);
    context.Set<::Dozered::Common::UI::WindowManager>(_windows);
    WindowController::UseWindowManager(_windows);
}

void TestWindows::TearDown() {
    // The manager was handed out in two places, so both are reset before the reference held here
    // is dropped.
    WindowController::UseWindowManager({});
    HearthmereContext::Instance().Set<::Dozered::Common::UI::WindowManager>(_previousWindows);
    _windows.reset();
    engine::AssetBundle::UnloadAllAssetBundles();
}

std::string TestWindows::TopTitle() const {
    // No window and a top window of another class both give an empty string, so an empty title
    // does not prove that the stack is empty.
    auto* titled = Top() ? dynamic_cast<TitledWindow*>(Top()->Window()) : nullptr;
    return titled ? titled->Title() : std::string();
}

bool TestWindows::TopShowsTextId(const std::string& id) const {
    auto* window = Top() ? Top()->Window() : nullptr;
    if (!window) return false;
    for (auto* text : window->Object()->GetComponentsInChildren<QF::Localization::Behaviours::LocaleTextDynamic>())
        if (text->TextId() == id) return true;
    return false;
}

std::vector<std::string> TestWindows::Stack() const {
    std::vector<std::string> names;
    for (auto* controller : _windows->Stack()) names.push_back(controller->Window()->WindowTypeName());
    return names;
}

void MetaSceneFixture::SetUp() {
    EngineFixture::SetUp();
    QF::Auth::BrainCloud::BrainCloudAuthService::ResetForTests();
    GameState::DestroyInstanceForTests();
    GameState::TryCreate();
    _testWindows.SetUp(DataDir());
}

void MetaSceneFixture::TearDown() {
    // The state can already be gone here, hence the check. Managers are cleared while the window
    // manager is still in place.
    if (auto* state = GameState::Instance()) state->ManagerResolver()->ClearAllManagers();
    _testWindows.TearDown();
    QF::Events::EventManager::Instance().ClearEventHandlers();
    GameState::DestroyInstanceForTests();
    EngineFixture::TearDown();
}

}  // namespace metatest
