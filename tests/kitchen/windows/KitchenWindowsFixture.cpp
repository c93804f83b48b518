/*
 * Puts a window manager over built-in bundles and the kitchen's window opener on top of the
 * level-run environment. SetUp chooses the bundles and evens out booster prices, BeginLevel starts
 * a level and registers the economy's managers, and Opens and CloseTop then drive windows by
 * running frames. TearDown lets go of the opener and the window manager before the level and the
 * bundles go.
 */
#include "tests/kitchen/windows/KitchenWindowsFixture.h"

#include "economy/manager/CurrencyManager.h"
#include "shop/manager/ShopManagers.h"
#include "engine/bundles/AssetBundle.h"
#include "game/windows/WindowPorts.h"
#include "ui/windows/WindowContentLoader.h"

namespace kitchenwindowstest {

KitchenWindowsFixture::KitchenWindowsFixture() = default;
KitchenWindowsFixture::~KitchenWindowsFixture() = default;

void KitchenWindowsFixture::SetUp() {
    LevelRunFixture::SetUp();
    std::vector<std::string> served{"common_windows"};
    // Read only here, so a test that wants these windows to fail to load changes the flag and then
    // runs SetUp again.
    if (serveKitchenWindows) served.push_back("common_kitchen_windows");
    auto windowSystem = windowtest::UseBuiltInWindowManager(DataDir(), served);
    bundles = windowSystem.bundles;
    manager = windowSystem.manager;
    helper = std::make_shared<KitchenWindowsHelper>();
    gameplay->Boosters->FreePostLevelBoosters = 0;
    for (auto& row : gameplay->Boosters->Boosters) row.BoosterPrice = 100;
}

void KitchenWindowsFixture::TearDown() {
    if (helper) helper->DeInit();
    helper.reset();
    windows.reset();
    WindowController::UseWindowManager({});
    manager.reset();
    LevelRunFixture::TearDown();
    engine::AssetBundle::UnloadAllAssetBundles();
}

void KitchenWindowsFixture::BeginLevel(bool withOpener, bool withPurchases) {
    windows = withOpener ? helper : nullptr;
    Begin(0);
    Register(std::make_shared<Dozered::Manager::CurrencyManager>(helper));
    if (withPurchases) Register(std::make_shared<Dozered::Manager::PurchaseManager>());
}

void KitchenWindowsFixture::GiveCoins(int32_t coins) {
    auto* currency = State().Get<C::CurrencyController>();
    const auto soft = Dozered::Common::Enum::CurrencyType::Soft;
    // Empties the balance before filling it: with 30 held and 100 asked for, 30 are spent and 100
    // added. Zero or less leaves the player with nothing.
    if (const int32_t had = currency->GetCurrencyValue(soft); had > 0) currency->SpendCurrency(soft, had, "test");
    if (coins > 0) currency->AddCurrency(soft, coins, "test");
}

bool KitchenWindowsFixture::Opens(const std::string& type, double maxSeconds) {
    return RunUntilWithin([&] { return manager->HasWindow(type); }, maxSeconds);
}

void KitchenWindowsFixture::CloseTop() {
    if (auto* top = manager->CurrentWindow()) top->Hide();
    Frame(60);
}

}  // namespace kitchenwindowstest
