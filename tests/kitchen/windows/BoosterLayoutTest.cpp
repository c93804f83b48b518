/*
 * Exercises how a BoosterLayout binds booster types to a row of buttons and how a selection
 * travels from a pre-selection or a tap to a BoosterSelected event and a step sound. The fixture
 * starts the game, unlocks the boosters and registers its managers before a test builds a row. The
 * buttons and the type list have to be in place before Init, which binds one to the other;
 * BoosterButtons is read only after that. Selection events gather in one vector for the length of
 * a test. The last test needs no row, since it checks a static mapping from booster type to shop
 * source.
 */
#include "core/events/BoosterEvents.h"
#include "economy/manager/BoosterManager.h"
#include "kitchen/windows/boosters/BoosterLayout.h"
#include "kitchen/windows/boosters/BoosterWindow.h"
#include "engine/audio/AudioBackend.h"
#include "engine/ui/Button.h"
#include "util/sound/SoundManager.h"
#include "tests/kitchen/level/LevelFixture.h"
#include "tutorial/manager/TutorialsManager.h"

namespace leveltest {
namespace {

using Dozered::Kitchen::Windows::SelectableBoosterButton;
using Dozered::Kitchen::Windows::BoosterLayout;
using QF::Events::EventManager;

class BoosterLayoutTest : public LevelFixture {
protected:
    void SetUp() override {
        LevelFixture::SetUp();
        Start();
        // The configuration's rows open at level 0: unlocked as the game unlocks them.
        Boosters().UpdateUnlocks();
        // The fixture keeps its own shared pointer so that TearDown can shut down the very manager
        // that was registered here.
        boosters = std::make_shared<Dozered::Manager::BoosterManager>();
        State().ManagerResolver()->AddManager(boosters, this);
        State().ManagerResolver()->AddManager(std::make_shared<Dozered::Manager::TutorialsManager>(Restaurant), this);
        EventManager::Subscribe<Dozered::Events::BoosterSelected>(this, onSelected);
    }
    void TearDown() override {
        // The manager is shut down before the base class takes down the game it was registered
        // with.
        boosters->DeInit();
        LevelFixture::TearDown();
    }
    // A row of buttons, the last `inactive` of them switched off.
    BoosterLayout& MakeRow(int buttons, std::vector<BoosterType> types, int inactive = 0) {
        auto& row = GetWorld().CreateObject("Boosters");
        for (int i = 0; i < buttons; ++i) {
            auto& child = GetWorld().CreateObject("Button" + std::to_string(i));
            child.SetParent(&row);
            child.AddComponent<engine::ui::Button>();
            auto& button = child.AddComponent<SelectableBoosterButton>();
            auto& lock = GetWorld().CreateObject("Lock");
            lock.SetParent(&child);
            // The lock starts hidden, so a lock seen active after Init was switched on by the
            // layout or its button.
            lock.SetActive(false);
            button.LockIcon = lock.GetHandle();
            // The switched-off buttons are the last ones: with buttons = 3 and inactive = 1 only i
            // = 2 passes the test i >= 2, so indexes 0 and 1 stay active.
            if (i >= buttons - inactive) child.SetActive(false);
        }
        // The layout goes on once all the child buttons exist, and it is returned without Init, so
        // a test can still change the buttons before they are bound.
        auto& layout = row.AddComponent<BoosterLayout>();
        layout.BoosterTypes = std::move(types);
        return layout;
    }
    // Each call adds one piece, which is enough for the booster to count as owned.
    void Own(BoosterType type) { Boosters().AddBoosters(type, 1, "test"); }
    // A player's tap: it reaches the button only while the button takes taps.
    static void Tap(SelectableBoosterButton& button) { button.Button()->OnPointerClick({}); }

    std::shared_ptr<Dozered::Manager::BoosterManager> boosters;
    std::vector<Dozered::Events::BoosterSelected> selected;
    // Declared after the vector it fills, so the subscription object is destroyed first and its
    // lambda never outlives that vector. The vector is not cleared between actions, which is why
    // tests look at its last element.
    QF::Events::Action<Dozered::Events::BoosterSelected> onSelected{
        [this](const Dozered::Events::BoosterSelected& e) { selected.push_back(e); }};
};

TEST_F(BoosterLayoutTest, TheRowBindsAsManyTypesAsItHasActiveButtons) {
    auto& layout = MakeRow(3, {BoosterType::KingsFeast, BoosterType::NonStickShield, BoosterType::KitchenKnight}, 1);
    layout.Init(false);
    // Three types meet two active buttons: the third type, KitchenKnight, stays unbound and no
    // entry is made for the inactive button.
    ASSERT_EQ(layout.BoosterButtons.size(), 2u);
    EXPECT_EQ(layout.BoosterButtons[0]->Type(), BoosterType::KingsFeast);
    EXPECT_EQ(layout.BoosterButtons[1]->Type(), BoosterType::NonStickShield);
    EXPECT_EQ(layout.SelectedBoostersCount(), 0);
    EXPECT_TRUE(layout.ActiveBoosters().empty());

    // The opposite case, more buttons than types: the spare button still has its place in
    // BoosterButtons, with the type None.
    auto& wide = MakeRow(3, {BoosterType::KitchenKnight});
    wide.Init(false);
    EXPECT_EQ(wide.BoosterButtons[0]->Type(), BoosterType::KitchenKnight);
    EXPECT_EQ(wide.BoosterButtons[1]->Type(), BoosterType::None);
}

TEST_F(BoosterLayoutTest, ForceSelectionTakesOnlyOwnedOrAdGrantedBoostersAndLocksOnRequest) {
    Own(BoosterType::NonStickShield);
    auto& layout = MakeRow(3, {BoosterType::KingsFeast, BoosterType::NonStickShield, BoosterType::KitchenKnight});
    layout.Init(false);
    layout.ForceSelectBooster(BoosterType::KingsFeast, false, false);  // recommended, not owned
    EXPECT_EQ(layout.SelectedBoostersCount(), 0);
    // With both flags true the button ends up marked as selected by an ad and locked against taps,
    // which the next checks tell apart.
    layout.ForceSelectBoosters({BoosterType::NonStickShield}, true, true);
    EXPECT_EQ(layout.ActiveBoosters(), std::vector<BoosterType>{BoosterType::NonStickShield});
    EXPECT_TRUE(layout.BoosterButtons[1]->IsSelectedByAd());
    // Calling back() on an empty vector is undefined behaviour, so the test has to stop here if no
    // event came.
    ASSERT_FALSE(selected.empty());
    EXPECT_EQ(selected.back().BoosterType, BoosterType::NonStickShield);
    EXPECT_TRUE(selected.back().IsSelected);
    // Locked: a tap no longer deselects it; an unlocked owned one toggles.
    Tap(*layout.BoosterButtons[1]);
    EXPECT_TRUE(layout.BoosterButtons[1]->Selected());
    // The knight becomes owned only after Init, and the pre-selection still takes it: ownership is
    // looked up when selecting, not when binding.
    Own(BoosterType::KitchenKnight);
    layout.TryPreSelectBoosters({BoosterType::KitchenKnight});
    EXPECT_FALSE(layout.BoosterButtons[2]->IsSelectedByAd());
    Tap(*layout.BoosterButtons[2]);
    // Ending up deselected also proves that the pre-selection worked, because a tap on an
    // unselected button would have selected it.
    EXPECT_FALSE(layout.BoosterButtons[2]->Selected());
}

TEST_F(BoosterLayoutTest, AllUnlockedCountsOnlyButtonsWithoutALock) {
    Own(BoosterType::NonStickShield);
    Own(BoosterType::KitchenKnight);
    // The feast opens later: its button shows the lock the layout counts by.
    RecordOf<Dozered::Core::Controller::State::BoostersControllerState>(Boosters())->UnlockedBoosters.erase(BoosterType::KingsFeast);
    // The row is built and initialised after KingsFeast has left the unlock record, so Init
    // already sees it as locked and switches on the lock of button 0.
    auto& layout = MakeRow(3, {BoosterType::KingsFeast, BoosterType::NonStickShield, BoosterType::KitchenKnight});
    layout.Init(false);
    EXPECT_TRUE(layout.BoosterButtons[0]->LockIcon->ActiveSelf());
    EXPECT_FALSE(layout.BoosterButtons[1]->LockIcon->ActiveSelf());
    layout.TryPreSelectBoosters({BoosterType::NonStickShield, BoosterType::KitchenKnight});
    // Two of the three buttons are selected and the third shows a lock, so the unlocked ones are
    // complete (2 of 2) while the whole row is not (2 of 3).
    EXPECT_TRUE(layout.AllUnlockedBoostersSelected());
    EXPECT_FALSE(layout.AllBoostersSelected());
    EXPECT_FALSE(layout.AreAllBoostersSelected());

    auto& empty = MakeRow(0, {});
    empty.Init(false);
    // With no buttons there is nothing left to select, so an empty row counts as fully selected.
    EXPECT_TRUE(empty.AreAllBoostersSelected());
}

// Each further booster selected in the row plays the next step of the row's sound, the last one from then on.
TEST_F(BoosterLayoutTest, EachFurtherSelectionPlaysTheNextSoundStep) {
    using Dozered::Manager::SoundInfo;
    using engine::audio::HeadlessAudioBackend;
    engine::audio::AudioBackend::SetCurrent(nullptr);
    std::vector<SoundInfo> infos;
    for (const char* name : {"Step_1", "Step_2", "Step_3", "Button_Activation"}) infos.emplace_back(name, "Common", "sounds_common", name, 1.0f);
    auto& sounds = Dozered::Manager::SoundManager::Create(4);
    // The aliasing constructor with an empty owner gives a shared pointer that refers to the local
    // vector without owning it. The vector must therefore stay alive for as long as the manager
    // may read the sound list.
    sounds.SetSoundInfos([&infos] { return std::shared_ptr<const std::vector<SoundInfo>>(std::shared_ptr<void>(), &infos); });
    // The loader calls done at once, so a clip is ready within the tap that asks for it. The clip
    // carries the asset name, which is what the play records are compared with.
    sounds.SetClipLoader([](const SoundInfo& info, std::function<void(Dozered::Manager::ClipPtr)> done) {
        done(std::make_shared<engine::audio::AudioClip>(engine::audio::AudioClip{info.AssetName, 1, nullptr}));
    });
    sounds.TryInit();

    const std::vector<BoosterType> types{BoosterType::KingsFeast, BoosterType::NonStickShield, BoosterType::KitchenKnight,
                                         BoosterType::AdditionalTime};
    for (BoosterType type : types) Own(type);
    auto& layout = MakeRow(4, types);
    for (auto* button : layout.Object()->GetComponentsInChildren<SelectableBoosterButton>()) {
        for (const char* step : {"Step_1", "Step_2", "Step_3"})
            button->ButtonSoundSteps.push_back(std::make_shared<Dozered::Common::SoundId>(step, "Common"));
        // The button's ordinary click sound is turned off, so that the recorded plays hold the
        // step sounds alone.
        button->PlayOnClickSound = false;
    }
    layout.Init(false);
    std::vector<std::string> played;
    const auto tapAll = [&] {
        for (size_t i = 0; i < types.size(); ++i) {
            // The backend's records keep growing, so the size before the tap marks where this
            // tap's entries begin. Entries of other kinds than Play are passed over.
            const size_t before = HeadlessAudioBackend::Current()->Records().size();
            Tap(*layout.BoosterButtons[i]);
            const auto& records = HeadlessAudioBackend::Current()->Records();
            for (size_t r = before; r < records.size(); ++r)
                if (records[r].kind == HeadlessAudioBackend::Kind::Play) played.push_back(records[r].clip);
        }
    };
    // The step is the count of chosen boosters once the tap is counted: 1, 2, 3, 4 ...
    tapAll();
    // The count serves as a zero-based index into the three steps: the first tap gives 1 and so
    // Step_2, the second gives 2 and Step_3, and the counts 3 and 4 lie past the last index and
    // stay at Step_3.
    EXPECT_EQ(played, (std::vector<std::string>{"Step_2", "Step_3", "Step_3", "Step_3"}));
    EXPECT_EQ(layout.SelectedBoostersCount(), 4);
    // ... and 3, 2, 1, 0 on the way back, the first step for the last one dropped.
    played.clear();
    tapAll();
    // Deselecting leaves the counts 3, 2, 1, 0: 3 is held at the last index 2, and only 0 reaches
    // Step_1.
    EXPECT_EQ(played, (std::vector<std::string>{"Step_3", "Step_3", "Step_2", "Step_1"}));
}

TEST_F(BoosterLayoutTest, AFailedBuyNamesTheMissingCoinsAndTheBoostersCategory) {
    using Dozered::Kitchen::Windows::BoosterWindow;
    // One booster stands for each of the three source strings. The sum of missing coins is checked
    // with the booster window in HudViewsTest.
    const struct {
        BoosterType type;
        const char* source;
    } table[] = {{BoosterType::KingsFeast, "pre_level_booster"},
                 {BoosterType::AdditionalTime, "post_level_booster"},
                 {BoosterType::CompleteAllOrders, "in_level_booster"}};
    for (const auto& row : table) EXPECT_EQ(BoosterWindow::ShopSource(row.type), row.source);
}

}  // namespace
}  // namespace leveltest
