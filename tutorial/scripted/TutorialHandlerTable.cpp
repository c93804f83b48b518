/*
 * Builds the fixed list of handler makers and registers each under a number taken from its
 * position. No handler is constructed while registering; that happens when a maker is called.
 */
#include "tutorial/scripted/TutorialHandlerTable.h"

#include <functional>
#include <memory>

namespace Dozered::Tutorial::Handler::Implementation {

namespace {
template <class T, class... Args>
TutorialHandlersBox::Maker Make(Args... args) {
    // The arguments are captured by value, so the maker can outlive this call and run repeatedly,
    // each run giving a new handler owned by the caller.
    return [args...] { return std::make_unique<T>(args...); };
}
}  // namespace

void RegisterTutorialHandlers() {
    // The order of the entries decides their numbers. The three PreLevelBoosters handlers are
    // listed twice, and only the flag passed to the constructor tells the two entries apart.
    const std::vector<TutorialHandlersBox::Maker> table{
        Make<Common::SponsorRewardTutorialHandler>(),
        Make<Common::PositiveFreezeTutorialHandler>(),
        Make<Common::TrashCanTutorialHandler>(),
        Make<Common::UpgradeShopTutorialHandler>(),
        Make<Common::HardDifficultyTutorial>(),
        Make<Common::PreLevelBoosters::KitchenKnightTutorialHandler>(false),
        Make<Common::PreLevelBoosters::KingsFeastTutorialHandler>(false),
        Make<Common::PreLevelBoosters::NonStickShieldTutorialHandler>(false),
        Make<Common::PreLevelBoosters::KitchenKnightTutorialHandler>(true),
        Make<Common::PreLevelBoosters::KingsFeastTutorialHandler>(true),
        Make<Common::PreLevelBoosters::NonStickShieldTutorialHandler>(true),
        Make<Common::CompleteAllOrdersTutorialHandler>(),
        Make<TipsTutorialHandler>(),
        Make<GoodMorning::MuffinsTutorialHandler>(),
        Make<GoodMorning::EggsTutorialHandler>(),
        Make<BurgerAndSodaTutorialHandler>(),
        Make<BurgerOnlyTutorialHandler>(),
        Make<BurgerCheeseTutorialHandler>(),
        Make<FrenchFriesTutorialHandler>(),
        Make<MeatSauceTutorialHandler>(),
        Make<GoodMorning::PavlovaTutorialHandler>(),
        Make<HealthyDay::MatchaMilkAdditionTutorialHandler>(),
        Make<PizzaTutorialHandler>(),
        Make<GoodMorning::PekingDuckTutorialHandler>(),
        Make<PancakesFirstPlayTutorialHandler>(),
        Make<PancakesAddonTutorialHandler>(),
        Make<Sushi::GyozaTutorialHandler>(),
        Make<SushiTutorialHandler>(),
        Make<Shawarma::KebabTutorialHandler>(),
        Make<Kebab::GrillCornTutorialHandler>(),
        Make<Bagels::IceJuiceTutorialHandler>(),
    };
    // Numbers start at 1: index 0 becomes 1, and TipsTutorialHandler at index 12 becomes 13.
    // Inserting or removing an entry in the middle renumbers all those after it.
    for (size_t i = 0; i < table.size(); ++i) TutorialHandlersBox::RegisterMaker(static_cast<int>(i + 1), table[i]);
}

}  // namespace Dozered::Tutorial::Handler::Implementation
