/*
 * Builds two small square marks on a button's face, each a plain coloured shape plus a named
 * picture requested for the same box.
 */
#include "meta/hud/EventButtonLook.h"

#include "engine/ui/Text.h"
#include "ui/common/art/UiArt.h"
#include "ui/views/DrawnViewParts.h"

namespace Dozered::Meta::Hud {

using Parts = Common::UI::DrawnViewParts;

engine::GameObject& NoInternetMark(engine::GameObject& face, engine::Vector2 at, float size) {
    auto& mark = Parts::Box(face, "NoInternet", at, {size, size});
    Parts::Panel(mark, engine::Color::Clear());
    auto& standIn = Parts::Box(mark, "StandIn", {0, 0}, {size * 0.8f, size * 0.8f});
    Parts::Panel(standIn, {0.9f, 0.2f, 0.2f, 1});
    Parts::Label(standIn, "Text", {0, 0}, {size * 0.8f, size * 0.8f}, size * 0.6f).SetText("!");
    Common::UI::UiArtImage::Add(mark, "Icon_NoInternet", 0, 1, {standIn.GetHandle()});
    return mark;
}

engine::GameObject& NotificationDot(engine::GameObject& face, engine::Vector2 at, float size) {
    auto& dot = Parts::Box(face, "Notification", at, {size, size});
    Parts::Panel(dot, {0.92f, 0.25f, 0.25f, 1});
    Common::UI::UiArtImage::Add(dot, "Icon_Notification");
    return dot;
}

}  // namespace Dozered::Meta::Hud
