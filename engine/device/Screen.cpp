/*
 * Keeps one set of screen values for the whole process in a function-local static, made on first
 * use; the getters and setters read and write it directly, with no locking.
 */
#include "engine/device/Screen.h"

namespace engine {
namespace {

struct State {
    int width = 1080;
    int height = 1920;
    ScreenOrientation orientation = ScreenOrientation::Portrait;
    Rect safeArea{0, 0, 1080, 1920};
};

State& Current() {
    static State state;
    return state;
}

}  // namespace

int Screen::Width() { return Current().width; }
int Screen::Height() { return Current().height; }
ScreenOrientation Screen::Orientation() { return Current().orientation; }
Rect Screen::SafeArea() { return Current().safeArea; }

void Screen::SetResolution(int width, int height) {
    Current().width = width;
    Current().height = height;
    // A safe area set earlier is lost here, so a caller wanting a custom one sets it after the
    // resolution.
    Current().safeArea = Rect{0, 0, static_cast<float>(width), static_cast<float>(height)};
}

void Screen::SetOrientation(ScreenOrientation orientation) { Current().orientation = orientation; }

void Screen::SetSafeArea(Rect safeArea) { Current().safeArea = safeArea; }

}  // namespace engine
