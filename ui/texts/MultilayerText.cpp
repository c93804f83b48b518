/*
 * Draws one text as a stack of styled copies. MultilayerText keeps one child object with a
 * TextLayer for each entry of Layers, and its Update hides the base label, applies the settings,
 * removes surplus children and then shears the layers' vertices if needed. The shear lives only in
 * the generated mesh, so a rebuild loses it; rebuild counts and label events tell when to apply it
 * again. A TextLayer points back to its owner through a handle and removes its own object once
 * that owner is gone. The layout methods at the end answer from the layers' labels.
 */
#include "ui/texts/MultilayerText.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/render/RectTransform.h"
#include "engine/ui/Text.h"
#include "foundation/util/CompositeFormat.h"

namespace QF::Utils::MultilayerTexts {
namespace {

// Colour channels are bytes from 0 to 255, while alpha is a fraction that replaces whatever
// FromBytes set.
engine::Color Rgb(int r, int g, int b, float alpha) {
    engine::Color c = engine::Color::FromBytes(r, g, b);
    c.a = alpha;
    return c;
}

// Sets the outline and the position offset; the face and everything else keep the defaults of
// TextLayerSettings.
TextLayerSettings OutlinedLayer(engine::Color color, float width, float softness, engine::Vector2 offset) {
    TextLayerSettings layer;
    layer.Outline.Outline = true;
    layer.Outline.Color = color;
    layer.Outline.Width = width;
    layer.Outline.Softness = softness;
    layer.Offset.PositionOffset = offset;
    return layer;
}

// A layer's label laid out now in the box it is drawn in, so drawing keeps the edits.
engine::text::Label& RebuiltLabel(engine::ui::Text& text) {
    engine::text::Label& label = text.Label();
    // The box has to be set before the forced update, or the mesh would be laid out for the old
    // size.
    if (const auto* rect = text.GetRectTransform()) label.SetBox(rect->GetRect());
    label.ForceMeshUpdate();
    return label;
}

}  // namespace

// --- TextLayer

TextLayer& TextLayer::Create(MultilayerText& owner, int index) {
    // The owner must already be attached to an object, because the new layer becomes a child in
    // the same scene.
    engine::GameObject& parent = *owner.Object();
    engine::GameObject& object =
        engine::Engine::Current().GetWorld().CreateObject(QF::Utils::Format("[TextLayer]_{0}", index), parent.GetScene());
    object.SetParent(&parent);
    object.GetTransform().SetLocalScale({1, 1, 1});
    auto& rect = object.AddComponent<engine::RectTransform>();
    // Anchors at the parent's opposite corners with no extra size or shift make the layer cover
    // the parent's rectangle and follow its size.
    rect.SetAnchorMin({0, 0});
    rect.SetAnchorMax({1, 1});
    rect.SetSizeDelta({0, 0});
    rect.SetAnchoredPosition({0, 0});
    object.AddComponent<engine::ui::Text>();
    auto& layer = object.AddComponent<TextLayer>();
    // Must be set before the layer's first Update, which destroys the object when it finds no
    // owner.
    layer._owner = owner.HandleAs<MultilayerText>();
    return layer;
}

// Walks all descendants depth first, so the result follows the hierarchy order, and a layer's
// place in it becomes its index into Layers.
std::vector<engine::Handle<TextLayer>> TextLayer::FindLayers(MultilayerText& owner) {
    std::vector<engine::Handle<TextLayer>> layers;
    // A lambda cannot name itself in its own body, so it receives itself as a parameter in order
    // to recurse.
    const auto visit = [&](auto& self, engine::GameObject& object) -> void {
        for (const auto& child : object.Children()) {
            if (auto* layer = child->GetComponent<TextLayer>()) {
                // Takes the layer over for this owner; with an empty or dead owner handle it would
                // destroy itself in its next Update.
                layer->_owner = owner.HandleAs<MultilayerText>();
                layers.push_back(layer->HandleAs<TextLayer>());
            }
            self(self, *child);
        }
    };
    visit(visit, *owner.Object());
    return layers;
}

// Looks the component up on first use and again if the cached handle has died. Returns null when
// the object has no text component, so callers have to check.
engine::ui::Text* TextLayer::Text() {
    if (!_text && Object())
        if (auto* text = Object()->GetComponent<engine::ui::Text>()) _text = text->HandleAs<engine::ui::Text>();
    return _text.Get();
}

namespace {

// A label's own layout answers: no minimum, its text's size, no flexibility, priority 0.
struct LabelLayout {
    static float Min(const engine::ui::Text&, int) { return 0; }
    static float Preferred(const engine::ui::Text& text, int axis) { return text.PreferredSize(axis); }
    static float Flexible(const engine::ui::Text&, int) { return -1; }
    static constexpr int Priority = 0;
};

}  // namespace

// Destroys the whole child object, including its text component, and not just this component.
void TextLayer::Destroy() {
    if (Object()) engine::Engine::Current().GetWorld().Destroy(*Object());
}

void TextLayer::Update() {
    MultilayerText* owner = _owner.Get();
    if (!owner) {
        Destroy();
        return;
    }
    // Copies the owner's enabled state from the layer's own Update, so the layers follow the owner
    // without being told.
    if (auto* text = Text(); text && text->Enabled() != owner->Enabled()) text->SetEnabled(owner->Enabled());
}

// --- MultilayerText

std::vector<TextLayerSettings> MultilayerText::DefaultLayers() {
    // The outlines get narrower from entry to entry: 1, 0.75, 0.23, 0.2 and 0.06. Only the last
    // entry also styles the face.
    std::vector<TextLayerSettings> layers;
    layers.push_back(OutlinedLayer(Rgb(45, 8, 34, 0.4f), 1, 0.02f, {0.8f, -9}));
    layers.push_back(OutlinedLayer(engine::Color::White(), 0.75f, 0, {0, -4}));
    layers.push_back(OutlinedLayer(Rgb(45, 8, 34, 0.4f), 0.23f, 0, {0, -7}));
    layers.push_back(OutlinedLayer(Rgb(204, 62, 0, 1), 0.2f, 0, {0, -2}));
    TextLayerSettings face = OutlinedLayer(Rgb(255, 210, 24, 1), 0.06f, 0, {0, 0});
    face.Face.Color = engine::Color::White();
    face.Face.Dilate = -0.16f;
    face.Face.Gradient.EnableVertexGradient = true;
    const engine::Color top = Rgb(255, 210, 24, 1), bottom = Rgb(255, 162, 0, 1);
    // The first two entries take the lighter yellow and the last two the orange, which gives the
    // face its colour transition.
    face.Face.Gradient.ColorGradient = {top, top, bottom, bottom};
    layers.push_back(face);
    return layers;
}

// Copies only the settings. Layer handles, the base text, event connections and shear bookkeeping
// belong to the original object; the copy builds its own in Awake and Start.
std::shared_ptr<engine::Component> MultilayerText::Clone() const {
    auto copy = std::make_shared<MultilayerText>();
    copy->Layers = Layers;
    copy->TextRightSideOffset = TextRightSideOffset;
    return copy;
}

void MultilayerText::Awake() {
    // Dead handles go first, so that a list holding nothing else counts as empty and the existing
    // children are searched for.
    std::erase_if(_textsLayers, [](const auto& layer) { return !layer; });
    if (_textsLayers.empty()) _textsLayers = TextLayer::FindLayers(*this);
    if (!_baseText)
        if (auto* text = Object()->GetComponent<engine::ui::Text>()) _baseText = text->HandleAs<engine::ui::Text>();
}

void MultilayerText::Start() {
    // Drops earlier connections, so running Start again does not leave a second pair behind.
    Unsubscribe();
    // The events are shared by all labels and can outlive this component. The callbacks therefore
    // hold a handle, which resolves to null after destruction, instead of this.
    const engine::Handle<MultilayerText> self = HandleAs<MultilayerText>();
    _textChanged = engine::text::Label::TextChanged().Connect([self](const engine::text::Label& label) {
        if (auto* text = self.Get()) text->OnLabelTextChanged(label);
    });
    _propertiesChanged = engine::text::Label::PropertiesChanged().Connect([self](const engine::text::Label& label) {
        if (auto* text = self.Get()) text->OnLabelPropertiesChanged(label);
    });
}

void MultilayerText::Update() {
    if (engine::ui::Text* base = BaseText()) {
        // The base label is visible only while there are no layers; otherwise it would be drawn
        // along with its copies.
        const bool showBase = Layers.empty();
        if (base->Enabled() != showBase) base->SetEnabled(showBase);
    }
    // Adding layers and then removing extra ones brings _textsLayers in line with Layers before
    // the shear is considered.
    ApplySettings();
    RemoveExtraLayers();
    // A return to zero also counts as a change: going from 12 to 0 rebuilds the layers once, which
    // removes the old shear.
    const bool offsetChanged = std::fabs(TextRightSideOffset - _lastAppliedTextRightSideOffset) > 1e-6f;
    // A rebuild of a layer (its box or its text) drops the sheared vertices.
    if (offsetChanged || (TextRightSideOffset != 0 && LayersRebuiltSinceShear())) ApplyTransformsToLayers();
}

void MultilayerText::OnDisable() {
    // Brings the plain text back, since the layers are switched off together with this component.
    if (engine::ui::Text* base = BaseText()) base->SetEnabled(true);
}

void MultilayerText::OnDestroy() {
    OnDisable();
    Unsubscribe();
}

// An id of 0 stands for no connection. Resetting both ids makes repeated calls harmless, which
// Start and OnDestroy rely on.
void MultilayerText::Unsubscribe() {
    if (_textChanged) engine::text::Label::TextChanged().Disconnect(_textChanged);
    if (_propertiesChanged) engine::text::Label::PropertiesChanged().Disconnect(_propertiesChanged);
    _textChanged = _propertiesChanged = 0;
}

void MultilayerText::ApplySettings() {
    for (size_t i = 0; i < Layers.size(); ++i) {
        // A slot whose layer has died is refilled in place, so the other layers keep their
        // indices. When the list is too short, i equals its size, and push_back puts the new layer
        // at exactly that index.
        if (i >= _textsLayers.size() || !_textsLayers[i]) {
            TextLayer& created = TextLayer::Create(*this, static_cast<int>(_textsLayers.size()));
            if (i < _textsLayers.size())
                _textsLayers[i] = created.HandleAs<TextLayer>();
            else
                _textsLayers.push_back(created.HandleAs<TextLayer>());
        }
        Layers[i].Apply(BaseText(), _textsLayers[i]->Text(), Enabled());
    }
}

void MultilayerText::RemoveExtraLayers() {
    if (_textsLayers.size() <= Layers.size()) return;
    // The objects are destroyed before the list shrinks, because their handles are lost
    // afterwards. With 5 layers and 3 settings, indices 3 and 4 go.
    for (size_t i = Layers.size(); i < _textsLayers.size(); ++i)
        if (TextLayer* layer = _textsLayers[i].Get()) layer->Destroy();
    _textsLayers.resize(Layers.size());
    std::erase_if(_textsLayers, [](const auto& layer) { return !layer; });
}

void MultilayerText::ApplyTransformsToLayers() {
    // With no shear now or before there is nothing to move.
    if (_isModifyingMesh || (TextRightSideOffset == 0 && _lastAppliedTextRightSideOffset == 0)) return;
    // ApplyShear rebuilds labels, and a change event raised by that leads back here. The flag
    // makes the nested call return instead of recursing.
    _isModifyingMesh = true;
    ApplyShear();
    _isModifyingMesh = false;
}

bool MultilayerText::LayersRebuiltSinceShear() {
    // A different number of layers means the recorded counts no longer match them one to one.
    if (_shearedRebuilds.size() != _textsLayers.size()) return true;
    for (size_t i = 0; i < _textsLayers.size(); ++i) {
        engine::ui::Text* text = _textsLayers[i] ? _textsLayers[i]->Text() : nullptr;
        // Catches both a rebuild that is still pending and one already done, such as a count of 8
        // where 7 was recorded.
        if (text && (text->Label().HavePropertiesChanged() || text->Label().Rebuilds() != _shearedRebuilds[i]))
            return true;
    }
    return false;
}

// The k-th visible character of a line has its left side raised by
// 2k x s / d and its right side by (2k + 1) x s / d, d being the most visible
// characters on one line.
void MultilayerText::ApplyShear() {
    // With an offset of 12 and at most 4 visible characters on a line, the step is 3. The first
    // character's sides rise by 0 and 3, the second's by 6 and 9, the fourth's by 18 and 21.
    // Shorter lines use the same step, so the slope is equal on all lines.
    const float s = TextRightSideOffset;
    _shearedRebuilds.assign(_textsLayers.size(), 0);
    for (size_t index = 0; index < _textsLayers.size(); ++index) {
        engine::ui::Text* text = _textsLayers[index] ? _textsLayers[index]->Text() : nullptr;
        if (!text) continue;
        // The rebuild restores flat vertices first; without it, each pass would add its shear on
        // top of the previous one.
        engine::text::Label& label = RebuiltLabel(*text);
        // Read after the forced rebuild, so that this rebuild is not later taken for a new one.
        _shearedRebuilds[index] = label.Rebuilds();
        engine::text::TextInfo& info = label.MutableInfo();
        int d = 0;
        for (const auto& line : info.lines) d = std::max(d, line.visibleCharacterCount);
        // Nothing visible to move, and the division below would be by zero.
        if (d == 0) continue;
        const float step = s / static_cast<float>(d);
        int g = 0, previousLine = -1;
        for (const auto& character : info.characters) {
            // A character needs four vertices from its index on. Skipped ones, such as spaces, do
            // not advance g, so they add no height.
            if (!character.visible || character.vertexIndex < 0 ||
                character.vertexIndex + 3 >= static_cast<int>(info.vertices.size()))
                continue;
            // Each line starts again from zero height.
            if (character.line != previousLine) g = 0;
            previousLine = character.line;
            auto* v = &info.vertices[character.vertexIndex];  // bottom-left, top-left, top-right, bottom-right
            const float left = step * static_cast<float>(g), right = step * static_cast<float>(g + 1);
            v[0].position.y += left;
            v[1].position.y += left;
            v[2].position.y += right;
            v[3].position.y += right;
            // Each character uses two steps, one for its left side and one for its right.
            g += 2;
        }
    }
    // Recorded even if no layer had visible text, so Update does not see the same offset as a
    // change again.
    _lastAppliedTextRightSideOffset = s;
}

// The event arrives for any label, so the address decides whether it concerns this text. The first
// layer stands for the rest, because one pass shears them all.
void MultilayerText::OnLabelTextChanged(const engine::text::Label& label) {
    engine::ui::Text* base = BaseText();
    engine::ui::Text* first = !_textsLayers.empty() && _textsLayers[0] ? _textsLayers[0]->Text() : nullptr;
    if ((base && &base->Label() == &label) || (first && &first->Label() == &label)) ApplyTransformsToLayers();
}

// Listens to the base label only; property changes on the layers are noticed by
// LayersRebuiltSinceShear during Update.
void MultilayerText::OnLabelPropertiesChanged(const engine::text::Label& label) {
    if (engine::ui::Text* base = BaseText(); base && &base->Label() == &label) ApplyTransformsToLayers();
}

}  // namespace QF::Utils::MultilayerTexts

namespace QF::Utils::MultilayerTexts {

// Leaves out dead handles and layers without a text component, so the pointers returned are not
// null.
std::vector<engine::ui::Text*> MultilayerText::LayerLabels() const {
    std::vector<engine::ui::Text*> labels;
    for (const auto& handle : _textsLayers)
        if (TextLayer* layer = handle.Get())
            if (engine::ui::Text* text = layer->Text()) labels.push_back(text);
    return labels;
}

void MultilayerText::CalculateLayoutInput(int) {
    // The layers lay their labels out now, so their sizes are current.
    for (engine::ui::Text* text : LayerLabels()) (void)text->Label().Info();
}

float MultilayerText::LayoutMinSize(int axis) const {
    const auto labels = LayerLabels();
    // Without usable layers the answer is -1 rather than a size of 0.
    if (labels.empty()) return -1;
    float smallest = LabelLayout::Min(*labels.front(), axis);
    for (const engine::ui::Text* text : labels) smallest = std::min(smallest, LabelLayout::Min(*text, axis));
    return smallest;
}

// The widest or tallest layer decides: preferred sizes of 120 and 128 give 128. Without layers the
// result stays -1.
float MultilayerText::LayoutPreferredSize(int axis) const {
    float largest = -1;
    for (const engine::ui::Text* text : LayerLabels()) largest = std::max(largest, LabelLayout::Preferred(*text, axis));
    return largest;
}

// Has the same shape as the preferred size, but a label answers -1 here, so the result is -1 with
// or without layers.
float MultilayerText::LayoutFlexibleSize(int axis) const {
    float largest = -1;
    for (const engine::ui::Text* text : LayerLabels()) largest = std::max(largest, LabelLayout::Flexible(*text, axis));
    return largest;
}

// Falls to -1 together with the sizes when there are no layers to answer for.
int MultilayerText::LayoutPriority() const { return LayerLabels().empty() ? -1 : LabelLayout::Priority; }

}  // namespace QF::Utils::MultilayerTexts
