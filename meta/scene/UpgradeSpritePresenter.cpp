#include "meta/scene/UpgradeSpritePresenter.h"

#include <algorithm>

#include "core/state/GameState.h"
#include "engine/core/GameObject.h"
#include "engine/render/SpriteRenderer.h"
#include "upgrades/manager/UpgradeManager.h"

namespace Dozered::Meta::Scene {

void UpgradeLevelSprites::Show(engine::Component& owner, const std::vector<SpritePtr>& sprites, int level) {
    if (sprites.empty() || !owner.Object()) return;
    auto* renderer = owner.Object()->GetComponent<engine::render::SpriteRenderer>();
    if (!renderer) return;
    const int last = static_cast<int>(sprites.size()) - 1;
    renderer->SetSprite(sprites[static_cast<size_t>(std::clamp(level, 0, last))]);
}

int UpgradeLevelSprites::BoughtLevel(const std::string& upgrade) {
    const auto upgrades = Core::State::GameState::TryGetManager<Manager::UpgradeManager>(false);
    return upgrades ? upgrades->GetCurrentUpgradeLevel(upgrade) : -1;
}

void UpgradeSpritePresenter::SetCurLevel(int level) {
    _curLevel = level;
    UpgradeLevelSprites::Show(*this, LevelSprites, level);
}

void UpgradeSpritePresenter::Init(Kitchen::KitchenStarterBase&) { SetCurLevel(UpgradeLevelSprites::BoughtLevel(Upgrade)); }

void UpgradeSpritePresenter::ChangeUpgrade() {
    const int count = static_cast<int>(LevelSprites.size());
    // From the last picture (or past it, where the last one shows) back to the first.
    SetCurLevel(count == 0 || std::clamp(_curLevel, 0, count - 1) + 1 >= count ? 0 : std::clamp(_curLevel, 0, count - 1) + 1);
}

void SpriteByUpgradeSelector::SetCurLevel(int level) {
    _curLevel = level;
    UpgradeLevelSprites::Show(*this, LevelSprites, level);
}

}  // namespace Dozered::Meta::Scene
