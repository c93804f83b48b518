#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Signal.h"
#include "engine/ui/LayoutGroup.h"
#include "ui/texts/TextLayerSettings.h"

namespace engine::ui {
class Text;
}
namespace engine::text {
class Label;
}

namespace QF::Utils::MultilayerTexts {

class MultilayerText;

// One drawn copy of a multilayer text: a child label that follows its owner.
class TextLayer : public engine::Component {
public:
    // A child of the owner named "[TextLayer]_{index}", last among its
    // siblings, stretched over the owner.
    static TextLayer& Create(MultilayerText& owner, int index);
    // Every layer below the owner, inactive ones too, now owned by it.
    static std::vector<engine::Handle<TextLayer>> FindLayers(MultilayerText& owner);

    engine::ui::Text* Text();
    MultilayerText* Owner() const { return _owner.Get(); }
    void Destroy();

    void Update() override;
    std::shared_ptr<engine::Component> Clone() const override { return std::make_shared<TextLayer>(*this); }

private:
    engine::Handle<MultilayerText> _owner;
    engine::Handle<engine::ui::Text> _text;
};

// Draws the label on its object several times, one child layer per entry of
// Layers (the first at the back), each with its own face, gradient, outline
// and offset; the base label hides while there are layers. Layers follow the
// base label and the entries every frame. TextRightSideOffset shears every
// layer's glyphs so each line rises towards its right side. While the base
// label hides, the text answers the layout for it from its layers' labels:
// the smallest minimum, the largest preferred and flexible sizes and priority.
class MultilayerText : public engine::Component, public engine::ui::ILayoutElement {
public:
    std::vector<TextLayerSettings> Layers;
    float TextRightSideOffset = 0;

    // The five layers a new text starts with: shadow, outlines, gradient face.
    static std::vector<TextLayerSettings> DefaultLayers();
    void Reset() { Layers = DefaultLayers(); }

    void ApplyTransformsToLayers();
    const std::vector<engine::Handle<TextLayer>>& TextLayers() const { return _textsLayers; }
    engine::ui::Text* BaseText() const { return _baseText.Get(); }

    // Layout queries (axis 0 horizontal, 1 vertical); without layers they ask nothing (-1).
    void CalculateLayoutInput(int axis) override;
    float LayoutMinSize(int axis) const override;
    float LayoutPreferredSize(int axis) const override;
    float LayoutFlexibleSize(int axis) const override;
    int LayoutPriority() const override;

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDisable() override;
    void OnDestroy() override;
    std::shared_ptr<engine::Component> Clone() const override;

private:
    void ApplySettings();
    void RemoveExtraLayers();
    void ApplyShear();
    bool LayersRebuiltSinceShear();
    void OnLabelTextChanged(const engine::text::Label& label);
    void OnLabelPropertiesChanged(const engine::text::Label& label);
    void Unsubscribe();
    std::vector<engine::ui::Text*> LayerLabels() const;

    std::vector<engine::Handle<TextLayer>> _textsLayers;
    engine::Handle<engine::ui::Text> _baseText;
    bool _isModifyingMesh = false;
    float _lastAppliedTextRightSideOffset = 0;
    std::vector<uint64_t> _shearedRebuilds;  // each layer label's rebuild the shear was made on
    uint64_t _textChanged = 0, _propertiesChanged = 0;  // subscriptions to the labels' notifications
};

}  // namespace QF::Utils::MultilayerTexts
