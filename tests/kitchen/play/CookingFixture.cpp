/*
 * Builds the kitchen level that cooking tests run in and gives them short ways to observe it.
 * Set-up runs from base to derived: configs and upgrades first, then the kitchen, then the update
 * loop, boosters and sounds. Managers are registered in the resolver with the fixture as their
 * scope, so one teardown call drops those of both classes. Heard and Record turn sounds and place
 * events into plain string lists that tests can compare.
 */
#include "tests/kitchen/play/CookingFixture.h"

#include "core/state/GameState.h"
#include "kitchen/level/manager/LevelManagers.h"
#include "tests/config/BuiltInConfigFacade.h"

namespace kitchentest {

// The kitchen level fixture's bodies, here with the cooking fixture's: this
// source read the configuration loader already, and only the kitchen's tests
// compile it (KitchenFixture.cpp is compiled by other test programs too).
KitchenLevelFixture::KitchenLevelFixture() = default;
KitchenLevelFixture::~KitchenLevelFixture() = default;

void KitchenLevelFixture::SetUp() {
    KitchenFixture::SetUp();
    configs = std::make_unique<BuiltInConfigs>();
    upgrades = std::make_shared<Dozered::Manager::UpgradeManager>(level);
    Resolver().AddManager(std::make_shared<Dozered::Manager::KitchenLevelManager>(level), this);
    Resolver().AddManager(upgrades, this);
    MakeKitchen().Init(starter);
}

void KitchenLevelFixture::TearDown() {
    // This also drops the managers that CookingFixture::SetUp adds, since they are registered
    // under the same fixture and that class has no TearDown of its own.
    Resolver().UnregSceneScopedManagers(this);
    configs.reset();
    KitchenFixture::TearDown();
}

Dozered::Core::Manager::ManagerResolver& KitchenLevelFixture::Resolver() {
    return *Dozered::Core::State::GameState::Instance()->ManagerResolver();
}


CookingFixture::CookingFixture() = default;
CookingFixture::~CookingFixture() = default;

void CookingFixture::SetUp() {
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
    // The pointer is built with an empty owner, so it does not keep the list alive: soundInfos is
    // a fixture member and must outlive the manager's use of it.
    sounds->SetSoundInfos([this] { return std::shared_ptr<const std::vector<Dozered::Common::SoundInfo>>(std::shared_ptr<void>(), &soundInfos); });
    // The loader answers inside the call with a clip named after the asset, so no frames have to
    // pass for loading.
    sounds->SetClipLoader([](const Dozered::Common::SoundInfo& info, std::function<void(Dozered::Manager::ClipPtr)> done) {
        done(std::make_shared<engine::audio::AudioClip>(engine::audio::AudioClip{info.AssetName, 1.0f, nullptr}));
    });
    sounds->TryInit();
    Step();
    // Sounds started during set-up are dropped here, so a test's first look holds just its own.
    Heard().clear();
}

std::vector<std::string>& CookingFixture::Heard() {
    heard = engine::audio::HeadlessAudioBackend::Current()->PlayedClips();
    // The backend lists all clips played so far, so those already handed out are cut from the
    // front: with 5 played and heardBefore at 3, two remain and heardBefore becomes 5. The min
    // keeps the erase inside a list shorter than the count.
    heard.erase(heard.begin(), heard.begin() + static_cast<long>(std::min(heardBefore, heard.size())));
    heardBefore += heard.size();
    return heard;
}

Dozered::Kitchen::FoodPlace& CookingFixture::MakePlace(const std::string& name) {
    auto& place = GetWorld().CreateObject(name).AddComponent<Dozered::Kitchen::FoodPlace>();
    place.Init(starter);
    return place;
}

Dozered::Kitchen::FoodProvider& CookingFixture::MakeProvider(const std::string& name) {
    return GetWorld().CreateObject(name).AddComponent<Dozered::Kitchen::FoodProvider>();
}

std::string CookingFixture::Names(const Dozered::Kitchen::FoodPlace& place) {
    std::string text;
    for (const auto& food : place.FoodModels()) text += (text.empty() ? "" : ",") + food.ToString();
    return text;
}

void CookingFixture::Record(Dozered::Kitchen::BaseDozeredPlace& place) {
    onStarted = QF::Events::Action<Dozered::Kitchen::BaseDozeredPlace*>([this](Dozered::Kitchen::BaseDozeredPlace*) { log.push_back("started"); });
    onStopped = QF::Events::Action<Dozered::Kitchen::BaseDozeredPlace*>([this](Dozered::Kitchen::BaseDozeredPlace*) { log.push_back("stopped"); });
    onState = QF::Events::Action<Dozered::Kitchen::FoodPlaceState>([this](const Dozered::Kitchen::FoodPlaceState& s) {
        static const char* names[] = {"Free", "Raw", "Ready", "Burnt"};
        // The state is shifted by one to index the names, so -1 gives "Free" and 2 gives "Burnt";
        // a value outside that range would read past the array.
        log.push_back(std::string("state ") + names[static_cast<int>(s.State) + 1]);
    });
    place.OnDozeredStarted.Subscribe(this, onStarted);
    place.OnDozeredStopped.Subscribe(this, onStopped);
    place.OnStateChanged.Subscribe(this, onState);
}

}  // namespace kitchentest
