/*
 * Draws labelled, coloured boxes in place of art. Submit places and shapes the box, then adds its
 * label; SubmitAnimated builds on the screen box Submit returns to lay out a status line and a
 * progress bar. The label text also picks the colour, so two objects with the same label look
 * alike.
 */
#include "engine/render/StandIn.h"

#include <algorithm>
#include <array>
#include <cstdint>

#include "engine/core/GameObject.h"

namespace engine::render {
namespace {

// Soft, well-separated hues that read on the camera's blue background.
constexpr std::array<uint32_t, 12> kPalette = {0xE57373, 0xF06292, 0xBA68C8, 0x9575CD, 0x7986CB, 0x4FC3F7,
                                               0x4DB6AC, 0x81C784, 0xDCE775, 0xFFD54F, 0xFFB74D, 0xA1887F};

Color FromHex(uint32_t rgb) {
    return Color::FromBytes(static_cast<int>((rgb >> 16) & 0xFF), static_cast<int>((rgb >> 8) & 0xFF),
                            static_cast<int>(rgb & 0xFF));
}

}  // namespace

Color StandIn::ColorFor(const std::string& name) {
    // FNV-1a: the same name gets the same colour in every run and build.
    uint32_t hash = 2166136261u;
    // Bytes are read as unsigned so that non-ASCII names hash alike whether or not char is signed,
    // and the 32-bit product is meant to wrap.
    for (unsigned char c : name) hash = (hash ^ c) * 16777619u;
    return FromHex(kPalette[hash % kPalette.size()]);
}

Color StandIn::TextColorOn(Color fill) {
    // Weighted by how bright each channel looks: pure green gives 0.587 and gets dark text, pure
    // red gives 0.299 and gets white.
    const float luminance = 0.299f * fill.r + 0.587f * fill.g + 0.114f * fill.b;
    return luminance > 0.55f ? Color::FromBytes(33, 33, 33) : Color::White();
}

void StandIn::Shape(DrawItem& item, Color fill) {
    item.kind = DrawItem::Kind::FilledQuad;
    item.color = fill;
    // Reads the item's rectangle, so the item must be placed before it is shaped. A 100 by 50 box
    // gets a radius of 9.
    item.cornerRadius = std::min(item.rect.width, item.rect.height) * 0.18f;
    item.outlineWidth = 2;
    item.outlineColor = Color{fill.r * 0.55f, fill.g * 0.55f, fill.b * 0.55f, fill.a};
}

Rect StandIn::Submit(RenderContext& context, const Renderer& renderer, Rect local, const std::string& label,
                     Color tint) {
    const Color fill = ColorFor(label) * tint;
    DrawItem shape = context.ItemFor(renderer);
    if (renderer.Object()) context.Place(shape, renderer.GetTransform(), local);
    Shape(shape, fill);
    // Copied before the item is moved away, as the label and the caller still need it.
    const Rect box = shape.rect;
    context.Submit(std::move(shape));
    SubmitLabel(context, renderer, box, label, TextColorOn(fill).WithAlpha(fill.a));
    return box;
}

void StandIn::SubmitAnimated(RenderContext& context, const Renderer& renderer, Rect local, const std::string& label,
                             const std::string& status, float progress) {
    const Rect box = Submit(context, renderer, local, label, renderer.GetColor());
    // The status and the bar fade with the renderer: a transparent one shows nothing.
    const float alpha = renderer.GetColor().a;
    const float barHeight = std::max(3.0f, box.height * 0.08f);
    const float inset = std::max(4.0f, box.width * 0.08f);
    // Starts where the bar ends. In a 100 by 100 box the bar is 8 high and spans 4 to 12 from the
    // bottom, and the status runs from 12 to 40, both inset by 8 at each side.
    const Rect statusBox{box.x + inset, box.y + barHeight + 4, box.width - 2 * inset, std::max(12.0f, box.height * 0.28f)};
    SubmitLabel(context, renderer, statusBox, status, TextColorOn(ColorFor(label)).WithAlpha(alpha),
                VerticalAlign::Bottom);
    DrawItem bar = context.ItemFor(renderer);
    bar.kind = DrawItem::Kind::FilledQuad;
    bar.rect = Rect{box.x + inset, box.y + 4, box.width - 2 * inset, barHeight};
    bar.pivot = {bar.rect.x, bar.rect.y};
    bar.color = Color::FromBytes(255, 255, 255, 220).WithAlpha(0.86f * alpha);
    bar.fill = std::clamp(progress, 0.0f, 1.0f);
    context.Submit(std::move(bar));
}

void StandIn::SubmitLabel(RenderContext& context, const Renderer& renderer, Rect box, const std::string& text,
                          Color color, VerticalAlign align) {
    // Also keeps the division by the text's length below from dividing by zero.
    if (text.empty()) return;
    DrawItem label = context.ItemFor(renderer);
    label.kind = DrawItem::Kind::Text;
    label.rect = box;
    label.pivot = {box.x + box.width / 2, box.y + box.height / 2};
    label.text = text;
    label.color = color;
    // A long label shrinks to its box's width rather than lose its ends
    // (a glyph of the default font is about 0.6 of its size wide).
    const float fitting = box.width / (0.6f * static_cast<float>(text.size()));
    // The height suggests 9 to 14 and the width can lower that to 7 at the least. In a box 60 wide
    // and 100 high, 10 characters fit at 10; 40 would need 2.5, so they stay at 7 and the clip
    // cuts them. The length is in bytes, so non-ASCII text shrinks sooner.
    label.fontSize = std::min(std::clamp(box.height * 0.3f, 9.0f, 14.0f), std::max(fitting, 7.0f));
    label.vAlign = align;
    label.clip = box;
    context.Submit(std::move(label));
}

}  // namespace engine::render
