#pragma once

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/async/Task.h"
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/render/Color.h"
#include "engine/tween/Ease.h"
#include "events/archeology/core/ArcheologyTypes.h"
#include "events/archeology/scene/ArcheologyFieldView.h"
#include "events/archeology/view/BaseArcheologyViewComponent.h"
#include "foundation/events/Delegate.h"

namespace Dozered::Core::Controller {
class ArcheologyItemsSetup;
}

namespace Dozered::Behaviour::Archeology {

// How a sprite is drawn: the plain look, or the locked item's outline look
// (the picture as a dark silhouette with a light rim).
struct ArcheologySpriteMaterial {
    std::string ShaderName;
    engine::Color Tint = engine::Color::White();
};

// A picture with the material it is drawn with and its shader values.
class ArcheologySpriteRenderer : public engine::Component {
public:
    engine::Handle<engine::ui::Image> Image;
    std::shared_ptr<const ArcheologySpriteMaterial> Material() const { return _material; }
    void SetMaterial(std::shared_ptr<const ArcheologySpriteMaterial> material);
    // The per-renderer shader values (the property block).
    std::map<std::string, float> Properties;

private:
    std::shared_ptr<const ArcheologySpriteMaterial> _material;
};

// The outline shader's settings of an item picture.
class ArcheologyItemOutline : public engine::Component {
public:
    float OutlineWidth = 1;
    float Scale = 0.85f;
    float AlphaThreshold = 0.95f;
    float OutlineWidthMultiplier = 1;
    float OutlineHeightMultiplier = 1;
    float HorizontalOffset = 0;
    float VerticalOffset = 0;

    void UpdateParameters();

protected:
    void Start() override { UpdateParameters(); }
};

// The unlock of a found item: it drops in from above, grows to size and fades in.
class ArcheologyItemViewAnimation : public engine::Component {
public:
    float FadeInDuration = 1;
    float FadeInDelay = 0;
    engine::tween::Ease FadeInEase = engine::tween::Ease::Linear;
    float MoveDuration = 1;
    float MoveHeight = 100;
    float MoveDelay = 0;
    engine::tween::Ease MoveEase = engine::tween::Ease::Linear;
    float ScaleDuration = 1;
    engine::Vector3 ScaleValue{1, 1, 1};
    float ScaleDelay = 0;
    engine::tween::Ease ScaleEase = engine::tween::Ease::Linear;
    engine::Handle<engine::RectTransform> AnimationTransform;
    engine::Handle<engine::ui::Image> SpriteRenderer;

    void SetupAnimation();
    std::shared_ptr<engine::tween::Tween> PlayUnlockAnimation();

protected:
    void OnDestroy() override;

private:
    std::shared_ptr<engine::tween::Tween> _tween;
    std::optional<engine::Vector3> _restPosition;
    std::optional<engine::Vector3> _restScale;
};

// One cell of an item's drawn shape on the notepad.
class ArcheologyItemCellView : public engine::Component {
public:
    CellPosition LocalPosition;
    float AnimationDelay = 0.5f;
    float AnimationDuration = 0.5f;
    engine::Handle<engine::GameObject> CompleteRoot;
    engine::Handle<engine::ui::Image> CompleteSpriteRenderer;

    void SetComplete(bool isComplete, bool withAnimation);
    void ResetAnimation(bool complete);
    bool IsAnimating() const;

protected:
    void OnDestroy() override { ResetAnimation(false); }

private:
    std::shared_ptr<engine::tween::Sequence> _sequence;
};

// One item's shape on the notepad: its cells mapped to the field cells of the
// items it stands for.
class ArcheologyItemCellGroupView : public engine::Component {
public:
    std::vector<std::string> ItemIds;
    std::vector<engine::Handle<ArcheologyItemCellView>> CellViews;
    // The core whose current stage the shape maps (the items view hands it over).
    std::function<QF::Archeology::Core::ArcheologyActiveEventManager*()> ActiveEventManager;

    bool IsInit() const { return _map.has_value(); }
    void TryInit();
    std::vector<CellPosition> GetRelativePositions() const;
    void ResetCellViews();
    bool OnCellOpened(CellPosition position);
    ArcheologyItemCellView* CellViewAt(CellPosition fieldPosition) const;

protected:
    void Start() override { TryInit(); }

private:
    std::optional<std::map<CellPosition, engine::Handle<ArcheologyItemCellView>>> _map;
};

class ArcheologyNotepadView : public engine::Component {
public:
    std::vector<engine::Handle<ArcheologyItemCellGroupView>> CellGroupViews;

    void ResetCellViews();
    void OnCellOpened(CellPosition position);
    ArcheologyItemCellGroupView* GetCellGroupView(const std::string& itemId) const;
};

struct ArcheologyItemSetup {
    std::string ItemId;
    engine::Handle<engine::GameObject> ItemRoot;
    engine::Handle<engine::GameObject> LockedRoot;
    bool UseOutline = false;
};

// One stage's items list: the pictures, locked or found, and the notepad.
class ArcheologyItemsSetup : public engine::Component {
public:
    static constexpr const char* OutlineShaderName = "Outline/Sprites-Outline";
    static constexpr const char* DefaultShaderName = "Sprites/Default";

    std::vector<ArcheologyItemSetup> ItemSetups;
    engine::Handle<ArcheologyNotepadView> NotepadView;

    static std::shared_ptr<const ArcheologySpriteMaterial> OutlineMaterial();
    static std::shared_ptr<const ArcheologySpriteMaterial> DefaultMaterial();

    void DisableAllItems(const std::vector<std::string>& itemIds);
    void EnableItem(const std::string& itemId);
    engine::Task<> EnableItemWithAnimation(std::string itemId);
    void OnCellOpened(CellPosition position);
    bool IsFound(const ArcheologyItemSetup& setup) const;
};

// The hidden-items view: the current stage's items, built from the stage
// art's items list, and their notepad.
class ArcheologyItemsView : public QF::Archeology::View::BaseArcheologyViewComponent {
public:
    static constexpr const char* ArcheologyItemsSetupName = "ArcheologyItemsSetup";
    // The rows the drawn list holds at full size; a stage with more draws them smaller.
    static constexpr size_t FullSizeRows = 4;
    using TemplateSource =
        std::function<std::shared_ptr<const Core::Controller::ArcheologyItemsSetup>(const std::string& assetSetupId)>;

    bool HandleReSetupOnStageAdvance = true;
    engine::Handle<engine::GameObject> ItemsParent;
    // Where the stage's items list comes from; by default the stage art through the controller.
    TemplateSource Templates;
    // The mark of a notepad cell whose field cell is open.
    SpritePtr CellMarkSprite;

    void ReSetup();
    engine::Task<> PlayItemUnlockAnimation(std::string itemId);
    ArcheologyItemsSetup* CurrentItemsSetup() const { return _current.Get(); }

    // Builds the items list of a stage from its art under the parent.
    static ArcheologyItemsSetup& Instantiate(engine::GameObject& parent, const Core::Controller::ArcheologyItemsSetup& art,
                                             const QF::Archeology::Core::ArcheologyActiveEventManager::StageInfo& stage,
                                             std::function<QF::Archeology::Core::ArcheologyActiveEventManager*()> active,
                                             SpritePtr cellMarkSprite = nullptr);

protected:
    const char* ViewName() const override { return "ArcheologyItemsView"; }
    void InitInternal() override;
    void OnDestroy() override;

private:
    void SetupItems();
    void OnCellOpened(const CellPosition& position);
    void OnStageAdvanced();

    engine::Handle<ArcheologyItemsSetup> _current;
    QF::Events::Action<CellPosition> _onCellOpened;
    QF::Events::Action<> _onStageAdvanced;
};

}  // namespace Dozered::Behaviour::Archeology
