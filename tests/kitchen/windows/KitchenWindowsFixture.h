#pragma once

#include <memory>
#include <string>
#include <vector>

#include "economy/controller/CurrencyController.h"
#include "kitchen/windows/helper/KitchenWindowsHelper.h"
#include "tests/kitchen/level/LevelRunFixture.h"
#include "tests/ui/BuiltInWindowManager.h"
#include "ui/windows/WindowController.h"
#include "ui/windows/WindowManager.h"

namespace kitchenwindowstest {

using namespace leveltest;
using Dozered::Common::UI::BaseWindow;
using Dozered::Common::UI::WindowController;
using Dozered::Common::UI::WindowManager;
using Dozered::Kitchen::Windows::KitchenWindowsHelper;

// A running level with the kitchen's window opener over the built-in window
// templates; the common ones only say which window they are.
class KitchenWindowsFixture : public LevelRunFixture {
protected:
    KitchenWindowsFixture();
    ~KitchenWindowsFixture() override;
    void SetUp() override;
    void TearDown() override;

    // The level, with the economy's managers the windows use.
    // The kitchen's currency and, unless told, purchase managers beside the level's.
    void BeginLevel(bool withOpener, bool withPurchases = true);
    bool Paused() { return State().Get<C::PauseController>()->IsPaused(); }
    int32_t Coins() { return State().Get<C::CurrencyController>()->GetCurrencyValue(Dozered::Common::Enum::CurrencyType::Soft); }
    // The player has exactly these coins (the saved state outlives a test's restart).
    void GiveCoins(int32_t coins);
    // The shown window types, bottom first.
    std::vector<std::string> Stack() const {
        std::vector<std::string> names;
        for (auto* controller : manager->Stack())
            if (auto* window = controller->Window()) names.push_back(window->WindowTypeName());
        return names;
    }
    // The window's template loads on a worker thread, as fast as the machine
    // lets it: the wait is in real time, not a count of frames.
    bool Opens(const std::string& type, double maxSeconds = 30);
    // Hides the top window as the player's close does, and lets the hide run.
    void CloseTop();
    template <typename T>
    T* Active() {
        return manager->GetActiveWindow<T>();
    }

    bool serveKitchenWindows = true;
    std::shared_ptr<windowtest::BuiltInBundles> bundles;
    std::shared_ptr<WindowManager> manager;
    std::shared_ptr<KitchenWindowsHelper> helper;
};

}  // namespace kitchenwindowstest
