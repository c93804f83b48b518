/*
 * Runs a kitchen level for HUD tests and builds the objects their views need. A test may set
 * prices, target or steps first, then calls Begin, which registers the managers and starts the
 * level, and from there moves time with Frame. Events fired through EventManager play the part of
 * the kitchen. TearDown ends the managers before the base fixture goes.
 */
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "economy/manager/BoosterManager.h"
#include "engine/anim/SkeletonAnimation.h"
#include "engine/render/RectTransform.h"
#include "engine/ui/Text.h"
#include "foundation/engine/CallbackHub.h"
#include "progress/controller/PauseController.h"
#include "kitchen/level/manager/ComboManager.h"
#include "kitchen/level/manager/LevelManagers.h"
#include "kitchen/level/manager/LevelParamsManager.h"
#include "kitchen/level/manager/LevelProcessManager.h"
#include "kitchen/play/place/IPlace.h"
#include "kitchen/play/visitors/VisitorsManager.h"
#include "kitchen/view/combo/ComboView.h"
#include "kitchen/view/combo/IFlyingRewards.h"
#include "meta/manager/MetaManagers.h"
#include "tests/kitchen/level/LevelFixture.h"
#include "upgrades/manager/UpgradeManager.h"
#include "util/wrappers/TextWrapper.h"

namespace hudtest {

using namespace leveltest;
using QF::Events::EventManager;
using Dozered::Utils::ComponentWrappers::TextWrapper;
using Dozered::Utils::ComponentWrappers::Skeletal::SkeletalAnimationWrapper;

// The flights the combo asks for.
class RecordedFlights final : public Dozered::Kitchen::View::IFlyingRewards {
public:
    // One coin flight; items stays at -1 until event items are shown for it.
    struct Flight {
        int32_t coins;
        int32_t items;
    };
    void FlyMoney(engine::Vector3, int32_t coins) override { flights.push_back({coins, -1}); }
    // The items belong to the latest flight, so FlyMoney has to come first: back() needs a flight
    // to write to.
    void ShowEventItems(engine::Vector3, int32_t items) override { flights.back().items = items; }
    std::vector<Flight> flights;
};

// A running level of the fixture's restaurant with its combo (steps paying the
// given coins, cooldown 4 s), stepped frame by frame with its update list.
class HudFixture : public LevelFixture {
protected:
    // The checks are needed because a test may never call Begin, which leaves these pointers null.
    // The managers are ended while the base fixture's state still exists.
    void TearDown() override {
        if (process) process->DeInit();
        if (combo) combo->DeInit();
        if (visitors) visitors->DeInit();
        LevelFixture::TearDown();
    }
    template <class T>
    std::shared_ptr<T> Register(std::shared_ptr<T> m) {
        // The manager is shared with the game state, and the same pointer is returned so that the
        // fixture can keep it too.
        State().ManagerResolver()->AddManager(m, this);
        return m;
    }
    // The order matters: the combo steps go into the configuration before Start, the managers are
    // registered before SetupHandlers, and the level process starts last. The steps are appended
    // to those already there, so Begin({0, 5, 10}) adds three, and an empty list adds none.
    void Begin(const std::vector<int32_t>& stepMoney, int index = 0) {
        for (int32_t money : stepMoney) {
            Config::ComboStepInfo step;
            step.Money = money;
            gameplay->Combo->Steps.push_back(step);
        }
        Start();
        State().Get<C::PauseController>()->Clear();
        LevelCtl().StartLevel(Dozered::Common::LevelStartParams(Level(index), std::vector<BoosterType>{}));
        Register(std::make_shared<Dozered::Manager::KitchenLevelManager>(Level(index)));
        Register(std::make_shared<Dozered::Manager::LevelParamsManager>(Level(index)));
        // The kitchen's visitors without seats: none comes, none has to leave.
        visitors = Register(std::make_shared<Dozered::Manager::VisitorsManager>());
        // Without prices no upgrade manager is registered, so a test that wants them must fill
        // upgrades before this call.
        if (upgrades) Register(std::make_shared<Dozered::Manager::UpgradeManager>(Level(index), upgrades));
        // The process is given the same hub that Frame updates; with another one its updates would
        // not run.
        process = Register(std::make_shared<Dozered::Manager::LevelProcessManager>(hub));
        boosters = Register(
            std::make_shared<Dozered::Manager::BoosterManager>(Dozered::Manager::BoosterManager::SceneKind::Kitchen));
        combo = Register(std::make_shared<Dozered::Manager::ComboManager>());
        process->SetupHandlers();
        process->StartLevel();
    }
    // One frame steps the world and then runs the hub's callbacks. Both are needed, since stepping
    // alone would leave the level's update list still.
    void Frame(int frames = 1) {
        for (int i = 0; i < frames; ++i) {
            Step(1);
            hub.Update();
        }
    }
    // One served order item; the combo manager climbs its chain on it.
    void Serve(int items = 1) {
        for (int i = 0; i < items; ++i) {
            // The food list is empty, so this counts as a served item without naming a food that
            // could be priced.
            EventManager::Fire(Dozered::Events::OrderCompleteOrderItem{
                std::make_shared<const Dozered::Events::FoodModelList>()});
            Frame();
        }
    }
    // Changes the level's configuration, so it belongs before Begin, which sets up the handlers.
    void SetTarget(Dozered::Common::LevelTarget type, int index = 0) {
        levels->KitchenLevelInfo->Levels[static_cast<size_t>(index)]->TargetInfo->Type = type;
    }
    // Runs the clock past the combo's cooldown.
    void BreakChain() { Frame(static_cast<int>(4.2f / FrameTime)); }

    // The object belongs to the world, and callers just borrow the reference. It gets a
    // RectTransform here, so callers must not add another.
    engine::GameObject& Child(engine::GameObject& parent, const std::string& name) {
        auto& object = GetWorld().CreateObject(name);
        object.SetParent(&parent);
        object.AddComponent<engine::RectTransform>();
        return object;
    }
    // The text goes on before its wrapper, on the same object, so the wrapper has a text to work
    // with.
    TextWrapper& Label(engine::GameObject& parent, const std::string& name) {
        auto& object = Child(parent, name);
        object.AddComponent<engine::ui::Text>();
        return object.AddComponent<TextWrapper>();
    }
    // The data is set before the wrapper is added, so the wrapper meets a skeleton that already
    // has its animations and skins.
    SkeletalAnimationWrapper& Skeleton(engine::GameObject& parent, const std::string& name,
                                       std::vector<engine::anim::Animation> animations) {
        auto& object = Child(parent, name);
        auto data = std::make_shared<engine::anim::SkeletonData>();
        data->name = name;
        data->animations = std::move(animations);
        data->skins = {"normal", "orlane"};
        object.AddComponent<engine::anim::SkeletonAnimation>().SetData(data);
        return object.AddComponent<SkeletalAnimationWrapper>();
    }

    // The combo's HUD: the flame (its decrease animation lasts 1.5 s), the
    // block with its two numbers and captions, and the flights it asks for.
    Dozered::Kitchen::View::ComboView& MakeComboView(engine::GameObject& parent) {
        auto& root = Child(parent, "Combo");
        auto& view = root.AddComponent<Dozered::Kitchen::View::ComboView>();
        auto& container = Child(root, "FlameContainer");
        auto& flame = Skeleton(container, "Flame", {{"in", 0.5f, {}}, {"decrease", 1.5f, {}}});
        auto& blockObject = Child(root, "ComboBlock");
        auto& block = blockObject.AddComponent<Dozered::Kitchen::View::ComboBlock>();
        block.StepText = Label(blockObject, "StepText").HandleAs<TextWrapper>();
        block.MegaComboStepText = Label(blockObject, "MegaStepText").HandleAs<TextWrapper>();
        block.ComboText = Label(blockObject, "ComboText").HandleAs<TextWrapper>();
        block.MegaComboText = Label(blockObject, "MegaComboText").HandleAs<TextWrapper>();
        // The captions are written straight to the texts, as a scene would hold them before the
        // view changes anything.
        block.ComboText->Text()->SetText("COMBO");
        block.MegaComboText->Text()->SetText("MEGA COMBO");
        view.ComboBlockView = block.HandleAs<Dozered::Kitchen::View::ComboBlock>();
        view.FlameAnimation = flame.HandleAs<SkeletalAnimationWrapper>();
        view.FlameContainer = container.GetHandle();
        view.EventItemsAnimator = Child(root, "EventItems").GetHandle();
        // A plain pointer to the fixture's recorder, so a test can read the flights the view asked
        // for from the flights member.
        view.FlyingItems = &flights;
        return view;
    }

    // Shared by the level process and Frame. It is declared ahead of the manager pointers, so it
    // is destroyed after them.
    QF::Utils::CallbackHub hub;
    // This and the three managers below are null until Begin fills them.
    std::shared_ptr<Dozered::Manager::LevelProcessManager> process;
    std::shared_ptr<Dozered::Manager::BoosterManager> boosters;
    std::shared_ptr<Dozered::Manager::ComboManager> combo;
    std::shared_ptr<Dozered::Manager::VisitorsManager> visitors;
    // The restaurant's upgrades, when a test prices its foods (PriceFoods) before Begin.
    std::shared_ptr<Config::UpgradesInfo> upgrades;
    RecordedFlights flights;
};

}  // namespace hudtest
