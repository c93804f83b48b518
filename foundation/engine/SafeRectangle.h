#pragma once

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Rect.h"
#include "engine/core/Transform.h"
#include "engine/device/Screen.h"
#include "engine/render/RectTransform.h"


namespace QF::Utils {

// Fits its object's user-interface rectangle into the screen's safe area,
// again whenever the screen orientation changes. The safe area is read once
// and kept; only the anchors follow the screen size, turned or not. A screen
// of another size (a resized desktop window, another window) has a safe area
// of its own: that is read again.
class SafeRectangle : public engine::Component {
public:
    static engine::Rect SafeScreen();
    static engine::Rect FullScreen();
    static engine::Vector2 GetMinAnchor(const engine::Rect& screen, const engine::Rect& safeArea);
    static engine::Vector2 GetMaxAnchor(const engine::Rect& screen, const engine::Rect& safeArea);

    // Forgets the kept safe area (tests of another device).
    static void ResetCachedSafeArea() {
        _cachedSafeArea = {};
        _cachedForWidth = _cachedForHeight = 0;
    }

protected:
    void Awake() override { Refresh(); }
    void Update() override { Refresh(); }

private:
    void Refresh();

    static inline engine::Rect _cachedSafeArea{};
    // The screen size the kept safe area was read at.
    static inline int _cachedForWidth = 0;
    static inline int _cachedForHeight = 0;
    engine::Handle<engine::RectTransform> _rectTransform;
    engine::ScreenOrientation _prevOrientation = engine::ScreenOrientation::LandscapeLeft;
    bool _isInit = false;
};

}  // namespace QF::Utils
