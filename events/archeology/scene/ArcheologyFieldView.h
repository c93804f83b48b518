/*
 * Declares the diggable field of a stage and the parts it holds: covering cells, item pictures and
 * the lid around them. The field keeps its parts in maps of handles, by grid position or by item
 * id, so a play method can find its target from the key it is given. Cells carry a plain pointer
 * back to their field, through which a tap reaches TryOpenCell. Animations are returned as tasks,
 * so a caller can await one before it starts the next. Cells come from a template function, which
 * lets the scene use its own kind of cell.
 */
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/async/Task.h"
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Transform.h"
#include "events/archeology/core/ArcheologyTypes.h"
#include "util/sound/SoundId.h"

namespace engine {
class GameObject;
class RectTransform;
class Sprite;
}  // namespace engine
namespace engine::tween {
class Tween;
class Sequence;
}  // namespace engine::tween
namespace engine::ui {
class Image;
}
namespace QF::Archeology::Core {
class ArcheologySystem;
class ArcheologyActiveEventManager;
}  // namespace QF::Archeology::Core
namespace Dozered::Core::Controller {
class ArcheologyEventController;
}

namespace Dozered::Behaviour::Archeology {

class ArcheologyViewDirector;
class ArcheologyFieldView;
class ArcheologyNotEnoughPickaxesHint;

using SpritePtr = std::shared_ptr<const engine::Sprite>;
using CellPosition = QF::Archeology::Core::ArcheologyCellPosition;

// The layout of a field of one size.
struct ArcheologyFieldSetup {
    // The grid size this layout belongs to; the view looks its layout up by size.
    CellPosition FieldSize;
    engine::Vector3 FieldOriginLocalPosition;
    float FieldOriginScale = 1;
    SpritePtr FieldBackSprite;
    float FieldLidScale = 1;
    engine::Vector3 FieldLidLocalPosition;
};

// A covering cell: a tap asks the field to open it; opening removes it at once.
class ArcheologyFieldIcedCellView : public engine::Component {
public:
    // Has to run before the cell is used: until then Owner() is null and the position is the
    // default one.
    void Init(ArcheologyFieldView* owner, CellPosition position);
    ArcheologyFieldView* Owner() const { return _owner; }
    CellPosition Position() const { return _position; }

    virtual void OnPointerClick();
    // Virtual because cell kinds end differently: this one is removed on opening, while the ice
    // cell plays its break and stays in the field.
    virtual engine::Task<> PlayOpenAnimation();

private:
    // A plain pointer that does not own the field, so it must not be used once the field is gone.
    ArcheologyFieldView* _owner = nullptr;
    CellPosition _position;
};

// An item's or additional reward's picture on the field, with its glow.
class ArcheologyFieldItemView : public engine::Component {
public:
    void Init(std::string itemId, SpritePtr glowSprite, std::shared_ptr<Common::SoundId> unlockSoundId);
    const std::string& ItemId() const { return _itemId; }
    std::shared_ptr<engine::tween::Sequence> GetItemUnlockAnimation(float timeScale = 1);

private:
    std::string _itemId;
    engine::Handle<engine::RectTransform> _rect;
    engine::Handle<engine::ui::Image> _image;
    engine::Handle<engine::RectTransform> _glowRect;
    engine::Handle<engine::ui::Image> _glow;
    std::shared_ptr<Common::SoundId> _unlockSoundId;
};

// The fridge lid that frames the field: open, opening and closing looks.
class ArcheologyFridgeLidAnimationManager : public engine::Component {
public:
    engine::Handle<engine::GameObject> Root;
    engine::Handle<engine::RectTransform> Lid;
    engine::Handle<engine::GameObject> VaporAnimationRoot;
    std::shared_ptr<Common::SoundId> FridgeOpenSound;
    std::shared_ptr<Common::SoundId> FridgeCloseSound;
    // Where the lid rests when the fridge is open, and when it is shut.
    engine::Vector2 OpenedPosition;
    engine::Vector2 ClosedPosition;
    float OpenDuration = 0.8f;
    float CloseDuration = 0.6f;

    void SetupOpened();
    engine::Task<> PlayOpenAnimation();
    engine::Task<> PlayCloseAnimation();

protected:
    void OnDestroy() override;

private:
    std::shared_ptr<engine::tween::Tween> _tween;
};

// The diggable grid of the current stage.
class ArcheologyFieldView : public engine::Component {
public:
    static constexpr const char* FieldItemsSetupName = "ArcheologyFieldItemsSetup";
    // Builds one covering cell under the parent (the template of the scene).
    using CellTemplate = std::function<ArcheologyFieldIcedCellView&(engine::GameObject& parent)>;

    engine::Handle<ArcheologyViewDirector> ViewDirector;
    std::vector<ArcheologyFieldSetup> FieldSetups;
    engine::Handle<engine::ui::Image> FieldBackSpriteRenderer;
    engine::Handle<engine::GameObject> FieldOriginTransform;
    engine::Handle<engine::GameObject> FieldLidTransform;
    float StageAdvancementScaleAnimationDuration = 0.25f;
    float StageAdvancementAnimationDelay = 0.1f;
    float NotEnoughPickaxesAnimationDuration = 0.25f;
    float NotEnoughPickaxesAnimationAngle = 45;
    int NotEnoughPickaxesAnimationVibrato = 10;
    float NotEnoughPickaxesAnimationElasticity = 1;
    engine::Handle<engine::GameObject> NotEnoughPickaxesAnimationTargetTransform;
    engine::Handle<ArcheologyNotEnoughPickaxesHint> NotEnoughPickaxesHint;
    engine::Handle<engine::GameObject> ItemsParent;
    engine::Handle<engine::GameObject> CellsParent;
    // The ice cell built in code uses the same 200 units for its own size, so the two have to
    // change together.
    float DefaultCellSize = 200;
    // Returns a reference, so it has to build a cell each time it is called. BuildAnimatedIceCell
    // also takes three sprites and so needs a small wrapper that binds them.
    CellTemplate CellViewTemplate;
    SpritePtr GlowSprite;
    std::vector<SpritePtr> AdditionalRewardSprites;
    std::shared_ptr<Common::SoundId> CellOpenSoundId;
    std::shared_ptr<Common::SoundId> ItemUnlockSoundId;
    std::shared_ptr<Common::SoundId> NotEnoughPickaxesSoundId;

    void ReSetup();
    void ResetField();
    void SetupField();
    void TryOpenCell(CellPosition position);
    void TryPlayNotEnoughPickaxesAnimation();
    engine::Task<> PlayCellOpenAnimation(CellPosition cellPosition);
    // Takes the id by value, since a coroutine can outlive the string of its caller and a
    // reference could dangle after the first wait.
    engine::Task<> PlayItemUnlockAnimation(std::string itemId);
    engine::Task<> PlayAdditionalRewardUnlockAnimation(CellPosition position);
    engine::Task<> PlayStageCompletionAnimation();

    Core::Controller::ArcheologyEventController* ArcheologyEventController() const;
    QF::Archeology::Core::ArcheologySystem* ArcheologySystem() const;
    QF::Archeology::Core::ArcheologyActiveEventManager* ActiveEventManager() const;

    // What the field holds now (for its tests and the debug menu).
    const std::map<CellPosition, engine::Handle<ArcheologyFieldIcedCellView>>& CellViews() const { return _cells; }
    const std::map<std::string, engine::Handle<ArcheologyFieldItemView>>& ItemViews() const { return _items; }
    const std::map<CellPosition, engine::Handle<ArcheologyFieldItemView>>& AdditionalRewardViews() const {
        return _additionalRewards;
    }
    bool IsShaking() const;
    // The time scale of the field's tween sequences (the QA speed mode).
    static float AnimationSpeedMultiplier();

protected:
    void OnDestroy() override;

private:
    const ArcheologyFieldSetup* GetFieldSetup(CellPosition size) const;
    SpritePtr GetAdditionalRewardSprite(const std::string& rewardId, int visualType) const;
    ArcheologyFieldItemView& CreatePicture(const std::string& name, SpritePtr sprite, engine::Vector2 size,
                                           engine::Vector2 anchored, float scale);

    // A handle can turn empty while its entry is still in the map, so check Get() before using a
    // view found here.
    std::map<CellPosition, engine::Handle<ArcheologyFieldIcedCellView>> _cells;
    std::map<std::string, engine::Handle<ArcheologyFieldItemView>> _items;
    std::map<CellPosition, engine::Handle<ArcheologyFieldItemView>> _additionalRewards;
    // A member rather than a local, so the shake can still be found after the call that started
    // it.
    std::shared_ptr<engine::tween::Tween> _notEnoughPickaxesTween;
};

}  // namespace Dozered::Behaviour::Archeology
