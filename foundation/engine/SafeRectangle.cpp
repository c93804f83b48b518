/*
 * Turns the screen's safe area into relative anchors for the object's rectangle. Refresh is called
 * each frame but sets anchors only until it first succeeds and after an orientation change. The
 * safe area kept by SafeScreen is static, so all instances share it.
 */
#include "foundation/engine/SafeRectangle.h"

#include "engine/core/GameObject.h"

namespace QF::Utils {

engine::Rect SafeRectangle::SafeScreen() {
    const int width = engine::Screen::Width();
    const int height = engine::Screen::Height();
    // Kept while the screen keeps its size, turned or not.
    const bool sameScreen = (width == _cachedForWidth && height == _cachedForHeight) ||
                            (width == _cachedForHeight && height == _cachedForWidth);
    // A default rectangle stands for nothing kept yet, which is also the state after
    // ResetCachedSafeArea.
    if (_cachedSafeArea == engine::Rect{} || !sameScreen) {
        _cachedSafeArea = engine::Screen::SafeArea();
        _cachedForWidth = width;
        _cachedForHeight = height;
    }
    return _cachedSafeArea;
}

engine::Rect SafeRectangle::FullScreen() {
    return {0, 0, static_cast<float>(engine::Screen::Width()), static_cast<float>(engine::Screen::Height())};
}

// On a 2000 by 1000 screen, a safe area at x 100 with width 1800 gives 0.05 here and 0.95 for the
// maximum.
engine::Vector2 SafeRectangle::GetMinAnchor(const engine::Rect& screen, const engine::Rect& safeArea) {
    return {safeArea.x / screen.width, safeArea.y / screen.height};
}

engine::Vector2 SafeRectangle::GetMaxAnchor(const engine::Rect& screen, const engine::Rect& safeArea) {
    return {(safeArea.x + safeArea.width) / screen.width, (safeArea.y + safeArea.height) / screen.height};
}

void SafeRectangle::Refresh() {
    const engine::ScreenOrientation orientation = engine::Screen::Orientation();
    if (_isInit && orientation == _prevOrientation) return;
    _prevOrientation = orientation;
    if (!_rectTransform) {
        if (auto* found = Object()->GetComponent<engine::RectTransform>())
            _rectTransform = found->HandleAs<engine::RectTransform>();
    }
    // Returning before _isInit is set makes the next frame try again, so a RectTransform added
    // later is still found.
    if (!_rectTransform) return;
    const engine::Rect safeArea = SafeScreen();
    const engine::Rect screen = FullScreen();
    _rectTransform->SetAnchorMin(GetMinAnchor(screen, safeArea));
    _rectTransform->SetAnchorMax(GetMaxAnchor(screen, safeArea));
    _isInit = true;
}

}  // namespace QF::Utils
