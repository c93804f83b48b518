#pragma once

#include <functional>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/render/Color.h"
#include "platform/ads/MediationSdk.h"

namespace engine::ui {
class Text;
}

namespace Dozered::Game::Ads {

// The mediation stand-in's ad on screen: a full-screen card over every window
// with the ad's name, a countdown and, once it ran out, a close button. A
// rewarded video closed before the end earns nothing.
class MediationAdScreen final : public engine::Component {
public:
    static constexpr float RewardedSeconds = 5.0f;
    static constexpr float InterstitialSeconds = 3.0f;
    static constexpr const char* ObjectName = "MediationAdScreen";

    // Closes each ad itself when its countdown ends (the scripted player's runs).
    static inline bool CloseWhenWatched = false;
    // Once the ad adapters are up, the provider loads the bottom banner and shows it.
    static inline bool BannerAtStart = false;
    static constexpr const char* BannerObjectName = "MediationBanner";
    // Over the tutorial's overlay (900) and every window.
    static constexpr int BannerSortingOrder = 1000;
    static constexpr engine::Color BannerCardColor{0.16f, 0.52f, 0.58f, 1.0f};
    static constexpr engine::Color BannerBadgeColor{0.98f, 0.78f, 0.28f, 1.0f};

    // Shows the SDK stand-in's ads through this screen.
    static void Install();
    // Opens the screen for one ad; `closed(watchedToEnd)` runs once when it closes.
    static void Present(platform::ads::AdFormat format, const platform::ads::AdInfo& info,
                        std::function<void(bool watchedToEnd)> closed);

    // Puts the stand-in's banner on the window canvas at its position, or takes it off.
    static void PresentBanner(const platform::ads::BannerView& view);

    void Update() override;
    void Close();
    float Remaining() const { return _remaining; }

private:
    void Build(platform::ads::AdFormat format, const platform::ads::AdInfo& info);

    std::function<void(bool)> _closed;
    float _remaining = 0;
    bool _rewarded = false;
    engine::Handle<engine::ui::Text> _countdown;
    engine::Handle<engine::GameObject> _closeButton;
};

}  // namespace Dozered::Game::Ads
