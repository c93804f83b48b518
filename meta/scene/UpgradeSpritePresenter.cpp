/*
 * Shows the picture that belongs to an upgrade's level on an object's sprite renderer. Two
 * components share the helpers here: the template reader fills their Upgrade and LevelSprites, and
 * SetCurLevel remembers a level and draws its sprite. The presenter shows a first picture in Awake
 * and the bought level in Init, while ChangeUpgrade steps through the pictures in a circle.
 */
#include "meta/scene/UpgradeSpritePresenter.h"

#include <algorithm>

#include "core/state/GameState.h"
#include "engine/bundles/AssetReaders.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/io/InputLimits.h"
#include "engine/bundles/Asset.h"
#include "engine/render/SpriteRenderer.h"
#include "upgrades/manager/UpgradeManager.h"

namespace Dozered::Meta::Scene {

void UpgradeLevelSprites::Show(engine::Component& owner, const std::vector<SpritePtr>& sprites, int level) {
    if (sprites.empty() || !owner.Object()) return;
    auto* renderer = owner.Object()->GetComponent<engine::render::SpriteRenderer>();
    if (!renderer) return;
    const int last = static_cast<int>(sprites.size()) - 1;
    // Levels outside the list take the nearest end: with three sprites, 5 shows index 2 and -1
    // shows index 0. A null entry leaves the present picture. The local copy is what gets moved,
    // so the list stays intact.
    if (auto sprite = sprites[static_cast<size_t>(std::clamp(level, 0, last))]) renderer->SetSprite(std::move(sprite));
}

void UpgradeLevelSprites::ShowFirst(engine::Component& owner, const std::vector<SpritePtr>& sprites) {
    if (sprites.empty() || !sprites.front() || !owner.Object()) return;
    auto* renderer = owner.Object()->GetComponent<engine::render::SpriteRenderer>();
    if (!renderer) renderer = &owner.Object()->AddComponent<engine::render::SpriteRenderer>();
    // Only an empty renderer is filled, so a sprite already set on the object is kept.
    if (!renderer->GetSprite()) renderer->SetSprite(sprites.front());
}

namespace {

// The fields both pictures read.
template <class T>
void RegisterPicture(const char* name) {
    auto& registry = engine::ComponentRegistry::Instance();
    // A name already registered is left alone, which makes repeated calls harmless.
    if (registry.Has(name)) return;
    registry.Register<T>(name);
    engine::AssetReaders::Instance().RegisterFields<T>(name, [](T& view, const nlohmann::json& f, engine::AssetReadContext& context) {
        const auto upgrade = f.find("upgrade");
        // The upgrade's name is required, whereas a missing sprite list just leaves the picture
        // without levels.
        if (upgrade == f.end() || !upgrade->is_string()) throw engine::AssetReadError("an upgrade picture names no \"upgrade\"");
        view.Upgrade = upgrade->template get<std::string>();
        const auto sprites = f.find("levelSprites");
        if (sprites == f.end() || !sprites->is_array()) return;
        // The size is checked before the loop, so an oversized list is rejected before any sprite
        // is loaded.
        if (sprites->size() > static_cast<size_t>(engine::InputLimits::MaxKitchenListEntries))
            throw engine::AssetReadError("an upgrade picture lists more than " +
                                         std::to_string(engine::InputLimits::MaxKitchenListEntries) + " level sprites");
        for (const auto& sprite : *sprites) {
            if (!sprite.is_string()) throw engine::AssetReadError("an upgrade picture's level sprite is not a name");
            // A picture the bundle lacks keeps its level's place and draws nothing new.
            view.LevelSprites.push_back(context.template Load<engine::Sprite>(sprite.template get<std::string>()));
        }
    });
}

}  // namespace

void UpgradeLevelSprites::RegisterTemplateTypes() {
    RegisterPicture<UpgradeSpritePresenter>("UpgradeSpritePresenter");
    RegisterPicture<SpriteByUpgradeSelector>("SpriteByUpgradeSelector");
}

int UpgradeLevelSprites::BoughtLevel(const std::string& upgrade) {
    const auto upgrades = Core::State::GameState::TryGetManager<Manager::UpgradeManager>(false);
    // Without a manager the level is -1, which Show clamps to the first picture.
    return upgrades ? upgrades->GetCurrentUpgradeLevel(upgrade) : -1;
}

void UpgradeSpritePresenter::SetCurLevel(int level) {
    // The level is stored as given, not clamped; ChangeUpgrade therefore clamps it again before
    // stepping.
    _curLevel = level;
    UpgradeLevelSprites::Show(*this, LevelSprites, level);
}

void UpgradeSpritePresenter::Awake() {
    BaseKitchenComponent::Awake();
    UpgradeLevelSprites::ShowFirst(*this, LevelSprites);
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
