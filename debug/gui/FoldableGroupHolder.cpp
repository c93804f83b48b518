/*
 * Draws a title button and, while open, the child element below it. The button is built with two
 * callbacks into the holder: one supplies its text from the current state, the other flips that
 * state when pressed. Visibility of the holder and of its child are separate questions, and the
 * caller asks the first.
 */
#include "debug/gui/FoldableGroupHolder.h"

#include "debug/gui/DebugGuiUtils.h"

namespace Modules::Cheats::DebugGUI {

namespace {
// Space above and below an open child, in pixels.
constexpr float kChildSpacing = 20;
}  // namespace

// Wraps the fixed title in a getter holding its own copy, so both constructors share one path.
FoldableGroupHolder::FoldableGroupHolder(const std::string& title, std::shared_ptr<IDebugElement> child,
                                         VisibilityGetter isVisible)
    : FoldableGroupHolder(TextGetter([title]() -> std::optional<std::string> { return title; }), std::move(child),
                          std::move(isVisible)) {}

FoldableGroupHolder::FoldableGroupHolder(TextGetter title, std::shared_ptr<IDebugElement> child,
                                         VisibilityGetter isVisible)
    : _debugElement(std::move(child)),
      _externalTextSource(std::move(title)),
      _isVisible(std::move(isVisible)),
      _showHideButton(TextGetter([this]() -> std::optional<std::string> { return GetButtonText(); }),
                      [this] { ChangeGroupVisibility(); }) {}

std::string FoldableGroupHolder::GetButtonText() const {
    // A missing getter and a getter without a value both end as "no text", so a closed holder then
    // reads "V no text V".
    std::optional<std::string> text = _externalTextSource ? _externalTextSource() : std::nullopt;
    const std::string shown = text ? *text : "no text";
    return _isExpanded ? "^ " + shown + " ^" : "V " + shown + " V";
}

void FoldableGroupHolder::Apply() {
    // A press toggles the holder for the next pass: this one ends as it began.
    const bool wasExpanded = _isExpanded;
    _showHideButton.Apply();
    // A hidden child leaves just the title button, without the spacing.
    if (!wasExpanded || !_debugElement || !_debugElement->IsVisible()) return;
    DebugGuiUtils::Space(kChildSpacing);
    _debugElement->Apply();
    DebugGuiUtils::Space(kChildSpacing);
}

void FoldableGroupHolder::Deinit() {
    // Passed on even while the holder is closed, since a child may hold subscriptions without
    // being drawn.
    if (_debugElement) _debugElement->Deinit();
}

}  // namespace Modules::Cheats::DebugGUI
