#pragma once

#include <functional>
#include <memory>
#include <optional>

#include "values/LevelId.h"
#include "game/starter/CommonStarter.h"
#include "game/starter/SceneInfo.h"
#include "engine/async/Task.h"
#include "kitchen/play/common/BaseKitchenComponent.h"

namespace Dozered::Kitchen::Windows {
class KitchenWindowsHelper;
}

namespace Dozered::Core::Starter {

// What the kitchen starter calls of the level flow (subsystem of the level
// controller and the pause keeper); empty hooks answer neutrally.
struct KitchenServices {
    // The level controller's current level id.
    std::function<Dozered::Common::LevelId()> currentLevel;
    // The game-wide pause keeper drops every pause holder (by default the
    // running game state's).
    std::function<void()> clearPauses;

    template <class Visit>
    void ForEachHook(Visit&& visit) const {
        visit("currentLevel", currentLevel);
        visit("clearPauses", clearPauses);
    }
};

// The starter of "Kitchen_{restaurant}": the level's managers, pools and
// components two frames after the start, then the level itself.
class KitchenStarter : public CommonStarter<Kitchen::KitchenStarterBase>, public Kitchen::KitchenStarterBase {
public:
    static KitchenServices& Services();
    static void ResetForTests() { Services() = KitchenServices{}; }

    bool IsInit() const { return _isInit; }
    std::string RestaurantName() const override { return _sceneInfo ? _sceneInfo->KitchenName() : std::string(); }

    // InitManagers, then LoadPools.
    void PreInitKitchenStarter();

protected:
    void Init() override;
    void InitManagers() override;
    virtual void LoadPools();
    void BuildKitchen();
    void DeInit() override;

private:
    engine::Task<void> DelayedInit();
    void InitFinished();
    Dozered::Common::LevelId CurrentLevel() const;

    bool _isInit = false;
    bool _kitchenBuilt = false;
    std::optional<KitchenSceneInfo> _sceneInfo;
    std::shared_ptr<Kitchen::Windows::KitchenWindowsHelper> _windowsHelper;
    std::optional<engine::Task<void>> _delayedInit;
};

// The starter of the kitchen's common scene, loaded beside it: initialises its
// own components once the kitchen's starter exists; it registers no managers.
class CommonKitchenStarter : public CommonStarter<Kitchen::CommonKitchenStarterBase>, public Kitchen::CommonKitchenStarterBase {
public:
    KitchenStarter* Starter() const { return _starter; }
    bool IsInit() const { return _isInit; }

protected:
    void Init() override;

private:
    bool _isInit = false;
    KitchenStarter* _starter = nullptr;
};

}  // namespace Dozered::Core::Starter
