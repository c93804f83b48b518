#pragma once

namespace engine {
class World;
}

namespace Quillfern::AdCommon {

class AdWindow;

// The program's ad window template: a full-screen overlay laid out for a
// landscape screen of 1920 x 1080 reference pixels, with every part the
// window, its video player, controls and popups need.
class AdWindowLayout {
public:
    static constexpr int SortingOrder = 30000;
    static AdWindow* Build(engine::World& world);
};

}  // namespace Quillfern::AdCommon
