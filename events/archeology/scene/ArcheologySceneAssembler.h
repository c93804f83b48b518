#pragma once

#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "events/archeology/scene/ArcheologyFieldView.h"

namespace engine {
class Scene;
}
namespace engine::ui {
class Image;
class Text;
}
namespace QF::Bundles {
class IBundleWrapper;
}
namespace QF::Archeology::View {
class BaseArcheologyViewComponent;
}
namespace QF::Utils::GraphicsOrderers {
class GraphicsOrderer;
}

namespace Dozered::Behaviour::Archeology {

class ArcheologyViewDirector;
class ArcheologyItemsView;
class ArcheologyRewardsPanel;

// What the event scene is made of, for its starter and its tests.
class ArcheologySceneView : public engine::Component {
public:
    engine::Handle<ArcheologyViewDirector> Director;
    // Numbers the sprites of the whole scene (the ice cells number their own).
    engine::Handle<QF::Utils::GraphicsOrderers::GraphicsOrderer> GraphicsOrderer;
    engine::Handle<ArcheologyFieldView> Fields[2];
    engine::Handle<engine::ui::Text> PickaxesText;
    engine::Handle<engine::ui::Text> TimerText;
    engine::Handle<engine::ui::Text> StageText;
    engine::Handle<ArcheologyItemsView> ItemsView;
    engine::Handle<ArcheologyRewardsPanel> RewardsPanel;
    engine::Handle<engine::ui::Image> PickaxeIcon;
    engine::Handle<engine::ui::Image> Background;
    // Every view of the scene that takes the archeology core, in scene order.
    std::vector<engine::Handle<QF::Archeology::View::BaseArcheologyViewComponent>> Views;
    // The common art's pictures for the cells and the rewards; set by ApplyArt.
    SpritePtr CellSprite;
    SpritePtr IceSprite;
    SpritePtr ShardSprite;
    SpritePtr PickaxeSprite;
    std::vector<SpritePtr> RewardSprites;
};

// Builds the event scene, drawn from the event's art: the two fields in their
// fridges with their ice cells, the pickaxe counter with its hint, the timer,
// the event's name and stage line, the stage's items with their notepad, the
// stage rewards on their bar and the way back.
class ArcheologySceneAssembler {
public:
    static constexpr float ReferenceWidth = 1280;
    static constexpr float ReferenceHeight = 720;
    static constexpr const char* CommonBundleName = "archeology_common";

    static ArcheologySceneView& Build(engine::Scene* scene);
    // The scene built last, if it still stands.
    static ArcheologySceneView* Current();
    // The common bundle's pictures on the cells, fields, pickaxe and rewards.
    static void ApplyArt(QF::Bundles::IBundleWrapper& bundle);
    // The field setups of every field size the scene lays out.
    static std::vector<ArcheologyFieldSetup> FieldSetups(SpritePtr back);
};

}  // namespace Dozered::Behaviour::Archeology
