/*
 * Checks which of a level's active boosters make a BoosterTableView show its object: each case
 * starts a level, lets the view run for one step and reads whether the object is still active.
 */
#include "kitchen/windows/boosters/BoosterTableView.h"
#include "tests/kitchen/level/LevelFixture.h"

namespace leveltest {
namespace {

using Dozered::Kitchen::Windows::BoosterTableView;

class BoosterTableViewTest : public LevelFixture {
protected:
    bool Shown(std::vector<BoosterType> active, std::vector<BoosterType> required, bool strict, bool disable) {
        Start();
        LevelCtl().StartLevel(Dozered::Common::LevelStartParams(Level(0), active));
        auto& object = GetWorld().CreateObject("Table");
        auto& view = object.AddComponent<BoosterTableView>();
        view.RequiredBooster = std::move(required);
        view.StrictMode = strict;
        view.Disable = disable;
        Step(1);
        const bool shown = object.ActiveSelf();
        GetWorld().Destroy(object);
        // Shown runs several times within one test and calls Start each time, so the game state of
        // the finished case is removed first.
        GameState::DestroyInstanceForTests();
        return shown;
    }
};

TEST_F(BoosterTableViewTest, ShowsByTheLevelsActiveBoosters) {
    const BoosterType shield = BoosterType::NonStickShield, knight = BoosterType::KitchenKnight,
                      feast = BoosterType::KingsFeast;
    EXPECT_TRUE(Shown({shield}, {shield, knight}, false, false));
    EXPECT_FALSE(Shown({}, {shield}, false, false));
    EXPECT_FALSE(Shown({shield}, {shield}, false, true));
    // Strict mode does not reject every extra booster: the feast beside the shield leaves the
    // object shown, while the knight hides it.
    EXPECT_TRUE(Shown({shield, feast}, {shield}, true, false));
    EXPECT_FALSE(Shown({shield, knight}, {shield}, true, false));
    EXPECT_FALSE(Shown({}, {shield}, true, false));
}

}  // namespace
}  // namespace leveltest
