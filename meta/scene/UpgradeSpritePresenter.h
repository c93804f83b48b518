#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "kitchen/play/common/BaseKitchenComponent.h"

namespace engine {
class Sprite;
}

namespace Dozered::Meta::Scene {

using SpritePtr = std::shared_ptr<const engine::Sprite>;

// The picture of an upgrade's level drawn by the sprite renderer on the same
// object: -1 and levels below show the first picture, levels past the last the last one.
struct UpgradeLevelSprites {
    std::string Upgrade;
    std::vector<SpritePtr> LevelSprites;

    static void Show(engine::Component& owner, const std::vector<SpritePtr>& sprites, int level);
    // The first level's picture on a renderer of the owner's object (made when it has none), so the
    // object carries its own picture from the moment it is made, before any level is known.
    static void ShowFirst(engine::Component& owner, const std::vector<SpritePtr>& sprites);
    // Lets a kitchen layout carry both pictures: "upgrade" and "levelSprites", the
    // pictures' names in the layout's bundle, one a level.
    static void RegisterTemplateTypes();
    // The upgrade's bought level; -1 when the scene has no upgrade manager.
    static int BoughtLevel(const std::string& upgrade);
};

// A kitchen picture that follows an upgrade's bought level when the kitchen starts.
class UpgradeSpritePresenter : public Kitchen::BaseKitchenComponent {
public:
    std::string Upgrade;
    std::vector<SpritePtr> LevelSprites;

    int CurLevel() const { return _curLevel; }
    void SetCurLevel(int level);
    // The next level's picture, back to the first after the last.
    void ChangeUpgrade();
    void Reset() { SetCurLevel(0); }

    void Init(Kitchen::KitchenStarterBase& starter) override;
    void PostInit(Kitchen::KitchenStarterBase&) override {}

    std::shared_ptr<engine::Component> Clone() const override { return std::make_shared<UpgradeSpritePresenter>(*this); }

protected:
    void Awake() override;

private:
    int _curLevel = 0;
};

// The same picture choice for a scene object outside the kitchen's start, set when it starts.
class SpriteByUpgradeSelector : public engine::Component {
public:
    std::string Upgrade;
    std::vector<SpritePtr> LevelSprites;

    int CurLevel() const { return _curLevel; }
    void SetCurLevel(int level);

    std::shared_ptr<engine::Component> Clone() const override { return std::make_shared<SpriteByUpgradeSelector>(*this); }

protected:
    void Awake() override { UpgradeLevelSprites::ShowFirst(*this, LevelSprites); }
    void Start() override { SetCurLevel(UpgradeLevelSprites::BoughtLevel(Upgrade)); }

private:
    int _curLevel = 0;
};

}  // namespace Dozered::Meta::Scene
