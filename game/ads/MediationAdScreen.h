#pragma once

#include <functional>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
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

    // Shows the SDK stand-in's ads through this screen.
    static void Install();
    // Opens the screen for one ad; `closed(watchedToEnd)` runs once when it closes.
    static void Present(platform::ads::AdFormat format, const platform::ads::AdInfo& info,
                        std::function<void(bool watchedToEnd)> closed);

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
