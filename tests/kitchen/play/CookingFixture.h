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

    void SetUp() override {
        KitchenLevelFixture::SetUp();
        loop = &GetWorld().CreateObject("LevelLoop").AddComponent<LevelLoop>();
        Resolver().AddManager(std::make_shared<Dozered::Manager::LevelProcessManager>(loop->hub), this);
        boosters = std::make_shared<Dozered::Manager::BoosterManager>(Dozered::Manager::BoosterManager::SceneKind::Kitchen);
        Resolver().AddManager(boosters, this);
        starter.SetOrderController(&orders);
        for (const char* name : {"Bell", "Fry", "Sizzle", "Charred", "Burn", "Upgrade", "Trash", "Combo_1", "Combo_2", "Combo_3",
                                 "Combo_4", "Combo_5", "Feast", "Grill_Sizzle"})
            soundInfos.emplace_back(name, "Common", "sounds_common", name, 1.0f);
        engine::audio::AudioBackend::SetCurrent(nullptr);
        sounds = &Dozered::Manager::SoundManager::Create(4);
        sounds->SetSoundInfos([this] { return std::shared_ptr<const std::vector<Dozered::Common::SoundInfo>>(std::shared_ptr<void>(), &soundInfos); });
        sounds->SetClipLoader([](const Dozered::Common::SoundInfo& info, std::function<void(Dozered::Manager::ClipPtr)> done) {
            done(std::make_shared<engine::audio::AudioClip>(engine::audio::AudioClip{info.AssetName, 1.0f, nullptr}));
        });
        sounds->TryInit();
        Step();
        Heard().clear();
    }

    // The clips started since the last look.
    std::vector<std::string>& Heard() {
        heard = engine::audio::HeadlessAudioBackend::Current()->PlayedClips();
        heard.erase(heard.begin(), heard.begin() + static_cast<long>(std::min(heardBefore, heard.size())));
        heardBefore += heard.size();
        return heard;
    }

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
    Dozered::Kitchen::FoodPlace& MakePlace(const std::string& name) {
        auto& place = GetWorld().CreateObject(name).AddComponent<Dozered::Kitchen::FoodPlace>();
        place.Init(starter);
        return place;
    }
    Dozered::Kitchen::FoodProvider& MakeProvider(const std::string& name) {
        return GetWorld().CreateObject(name).AddComponent<Dozered::Kitchen::FoodProvider>();
    }
    template <class Group>
    Group& MakeGroup(const std::string& name, const std::vector<Dozered::Kitchen::FoodPlace*>& places) {
        auto& group = GetWorld().CreateObject(name).AddComponent<Group>();
        for (auto* place : places) group.AllPlaces.push_back(place->template HandleAs<Dozered::Kitchen::FoodPlace>());
        group.UseAllPlaces = true;
        return group;
    }

    // Names of the foods on a place, joined by commas.
    static std::string Names(const Dozered::Kitchen::FoodPlace& place) {
        std::string text;
        for (const auto& food : place.FoodModels()) text += (text.empty() ? "" : ",") + food.ToString();
        return text;
    }

    // The place's buses as a log of "started", "stopped" and "state N".
    void Record(Dozered::Kitchen::BaseDozeredPlace& place) {
        onStarted = QF::Events::Action<Dozered::Kitchen::BaseDozeredPlace*>([this](Dozered::Kitchen::BaseDozeredPlace*) { log.push_back("started"); });
        onStopped = QF::Events::Action<Dozered::Kitchen::BaseDozeredPlace*>([this](Dozered::Kitchen::BaseDozeredPlace*) { log.push_back("stopped"); });
        onState = QF::Events::Action<Dozered::Kitchen::FoodPlaceState>([this](const Dozered::Kitchen::FoodPlaceState& s) {
            static const char* names[] = {"Free", "Raw", "Ready", "Burnt"};
            log.push_back(std::string("state ") + names[static_cast<int>(s.State) + 1]);
        });
        place.OnDozeredStarted.Subscribe(this, onStarted);
        place.OnDozeredStopped.Subscribe(this, onStopped);
        place.OnStateChanged.Subscribe(this, onState);
    }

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
