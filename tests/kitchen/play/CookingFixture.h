#pragma once

#include <memory>
#include <string>
#include <vector>

#include "economy/manager/BoosterManager.h"
#include "engine/audio/AudioBackend.h"
#include "engine/audio/AudioClip.h"
#include "engine/core/World.h"
#include "foundation/engine/CallbackHub.h"
#include "foundation/events/EventManager.h"
#include "progress/controller/PauseController.h"
#include "kitchen/level/manager/LevelProcessManager.h"
#include "kitchen/play/dozered/BaseDozeredPlace.h"
#include "kitchen/play/dozered/DozeredPlaceGroup.h"
#include "kitchen/play/place/FoodPlace.h"
#include "kitchen/play/place/FoodProvider.h"
#include "tests/kitchen/play/KitchenLevelFixture.h"
#include "util/sound/SoundManager.h"

namespace kitchentest {

// Runs the level's update list once a frame, as the kitchen's starter does.
class LevelLoop : public engine::Component {
public:
    QF::Utils::CallbackHub hub;

protected:
    void Update() override { hub.Update(); }
};

// Takes every offered dish, and the place lets it go at once.
class ServeAll : public Dozered::Kitchen::Place::IOrderController {
public:
    bool TryCompleteOrderItem(const Dozered::Kitchen::Place::FoodsItem& item, Dozered::Kitchen::Place::IOrderItemCompleter* sender) override {
        served.push_back(item.FoodModels());
        if (sender) sender->OnOrderComplete(nullptr);
        return true;
    }
    std::vector<std::vector<Dozered::Kitchen::Models::FoodModel>> served;
};

// A running kitchen level of the built-in restaurant, stepped frame by frame:
// its update list, boosters and a sound manager whose clips carry the sounds' names.
class CookingFixture : public KitchenLevelFixture {
protected:
    using BoosterType = Dozered::Common::Enum::BoosterType;
    using DozeredState = Dozered::Kitchen::PlaceFry::DozeredState;

    CookingFixture();
    ~CookingFixture() override;
    void SetUp() override;

    // The clips started since the last look.
    std::vector<std::string>& Heard();

    // A food place with a default dozered place on one object, set up for the machine.
    template <class Dozered_ = Dozered::Kitchen::DefaultDozeredPlace>
    Dozered_& MakeDozeredPlace(const std::string& name, const std::string& machine = "BurgerCutletsMachine") {
        auto& object = GetWorld().CreateObject(name);
        auto& place = object.AddComponent<Dozered::Kitchen::FoodPlace>();
        auto& dozered = object.AddComponent<Dozered_>();
        place.Init(starter);
        dozered.Init(starter);
        dozered.Setup(Dozered::Kitchen::Models::MachineModel(machine));
        return dozered;
    }
    Dozered::Kitchen::FoodPlace& MakePlace(const std::string& name);
    Dozered::Kitchen::FoodProvider& MakeProvider(const std::string& name);
    template <class Group>
    Group& MakeGroup(const std::string& name, const std::vector<Dozered::Kitchen::FoodPlace*>& places) {
        auto& group = GetWorld().CreateObject(name).AddComponent<Group>();
        for (auto* place : places) group.AllPlaces.push_back(place->template HandleAs<Dozered::Kitchen::FoodPlace>());
        group.UseAllPlaces = true;
        return group;
    }

    // Names of the foods on a place, joined by commas.
    static std::string Names(const Dozered::Kitchen::FoodPlace& place);

    // The place's buses as a log of "started", "stopped" and "state N".
    void Record(Dozered::Kitchen::BaseDozeredPlace& place);

    LevelLoop* loop = nullptr;
    std::shared_ptr<Dozered::Manager::BoosterManager> boosters;
    Dozered::Manager::SoundManager* sounds = nullptr;
    std::vector<Dozered::Common::SoundInfo> soundInfos;
    std::vector<std::string> heard;
    size_t heardBefore = 0;
    ServeAll orders;
    std::vector<std::string> log;
    QF::Events::Action<Dozered::Kitchen::BaseDozeredPlace*> onStarted, onStopped;
    QF::Events::Action<Dozered::Kitchen::FoodPlaceState> onState;
};

}  // namespace kitchentest
