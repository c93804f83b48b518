/*
 * Declares the no-connection window, whose child handles stay empty until Build fills them. Setup
 * may be called before or after Awake, since both make sure that the card is built.
 */
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "engine/core/Handle.h"
#include "ui/windows/BaseWindow.h"
#include "ui/windows/WindowSetUps.h"

namespace engine {
class GameObject;
}
namespace engine::ui {
class Text;
}
namespace Dozered::Utils::ComponentWrappers {
class ButtonWrapper;
}

namespace Dozered::Economy::Dialogs {

// No connection, or no ad to show. In play-only-online mode it cannot be
// closed, only retried until a connection is back.
class NoInternetConnectionWindow : public Common::UI::BaseWindow, public Common::UI::INoInternetConnectionWindow {
public:
    static constexpr const char* ComponentName = "NoInternetConnectionWindow";
    // In seconds; the longest time one retry shows the loading panel.
    static constexpr float LoadingRootDuration = 5.0f;
    static constexpr const char* NetworkUnavailableTitleId = "Windows.ErrorWindow.NetworkUnavailable";
    static constexpr const char* NetworkUnavailableDescriptionId = "Windows.ErrorWindow.NetworkUnavailableDescription";
    static constexpr const char* NoAdTitleId = "Windows.ErrorWindow.NoAd";
    static constexpr const char* NoAdDescriptionId = "Windows.ErrorWindow.NoAdDescription";

    engine::Handle<engine::ui::Text> TitleTextBackground;
    engine::Handle<engine::ui::Text> TitleText;
    engine::Handle<engine::ui::Text> DescText;
    engine::Handle<Utils::ComponentWrappers::ButtonWrapper> RetryButton;
    engine::Handle<Utils::ComponentWrappers::ButtonWrapper> CloseButton;
    // Hidden when built, and active only while a retry waits.
    engine::Handle<engine::GameObject> LoadingRoot;

    // An empty `hideAction` is allowed and registers nothing. `errorDetails` is used only together
    // with `useNoAdLocalization`.
    void Setup(std::function<void()> hideAction, bool useNoAdLocalization, const std::string& errorDetails) override;
    void OnRetryButtonClicked();
    void DeInit() override {}
    // Whether the retry waits for a connection now.
    bool IsRetrying() const { return _retrying && *_retrying; }

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    void Build();

    std::function<void()> _hideAction;
    // Held by shared pointer because the retry coroutine can outlive the window. It exists from
    // construction, so the click handler can read it without a null check, and Awake replaces it
    // with a fresh one.
    std::shared_ptr<bool> _retrying = std::make_shared<bool>(false);
};

}  // namespace Dozered::Economy::Dialogs
