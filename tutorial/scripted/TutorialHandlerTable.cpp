#include "tutorial/scripted/TutorialHandlerTable.h"

#include <functional>
#include <memory>

namespace Dozered::Tutorial::Handler::Implementation {

namespace {
template <class T, class... Args>
TutorialHandlersBox::Maker Make(Args... args) {
    return [args...] { return std::make_unique<T>(args...); };
}
}  // namespace

void RegisterTutorialHandlers() {
    const std::vector<TutorialHandlersBox::Maker> table{
        Make<SponsorRewardTutorialHandler>(),
        Make<PositiveFreezeTutorialHandler>(),
        Make<TrashCanTutorialHandler>(),
        Make<UpgradeShopTutorialHandler>(),
        Make<HardDifficultyTutorial>(),
        Make<KitchenKnightTutorialHandler>(PreLevelWindow::Start),
        Make<KingsFeastTutorialHandler>(PreLevelWindow::Start),
        Make<NonStickShieldTutorialHandler>(PreLevelWindow::Start),
        Make<KitchenKnightTutorialHandler>(PreLevelWindow::Replay),
        Make<KingsFeastTutorialHandler>(PreLevelWindow::Replay),
        Make<NonStickShieldTutorialHandler>(PreLevelWindow::Replay),
        Make<CompleteAllOrdersTutorialHandler>(),
        Make<TipsTutorialHandler>(),
        Make<MuffinsTutorialHandler>(),
        Make<EggsTutorialHandler>(),
        Make<BurgerAndSodaTutorialHandler>(),
        Make<BurgerOnlyTutorialHandler>(),
        Make<BurgerCheeseTutorialHandler>(),
        Make<FrenchFriesTutorialHandler>(),
        Make<MeatSauceTutorialHandler>(),
        Make<PavlovaTutorialHandler>(),
        Make<MatchaMilkAdditionTutorialHandler>(),
        Make<PizzaTutorialHandler>(),
        Make<PekingDuckTutorialHandler>(),
        Make<PancakesFirstPlayTutorialHandler>(),
        Make<PancakesAddonTutorialHandler>(),
        Make<GyozaTutorialHandler>(),
        Make<SushiTutorialHandler>(),
        Make<KebabTutorialHandler>(),
        Make<GrillCornTutorialHandler>(),
        Make<IceJuiceTutorialHandler>(),
    };
    for (size_t i = 0; i < table.size(); ++i) TutorialHandlersBox::RegisterMaker(static_cast<int>(i + 1), table[i]);
}

}  // namespace Dozered::Tutorial::Handler::Implementation
