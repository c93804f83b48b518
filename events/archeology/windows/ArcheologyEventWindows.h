/*
 * Declares the three archeology windows shown outside the event scene and the names and text ids
 * they share. The start window and the end warning window are built alike: each has a timer line,
 * a play button, an interval updater and a handler for the event's conclusion, so both can follow
 * an event that is still running. The end window has none of these and works from the view id and
 * finish reason it is given. The start and end windows also implement interfaces, so callers can
 * drive them without the concrete class.
 */
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "engine/async/Task.h"
#include "engine/core/Handle.h"
#include "foundation/engine/IntervalAsyncUpdater.h"
#include "foundation/events/Delegate.h"
#include "ui/windows/BaseWindow.h"
#include "ui/windows/WindowSetUps.h"

namespace engine::ui {
class Text;
}
namespace engine {
class GameObject;
}
namespace Dozered::Utils::ComponentWrappers {
class ButtonWrapper;
}
namespace QF::Archeology::Core {
// Declared without its values, which is enough to pass it by value and use it in Action. The
// int32_t must match the full definition, or files that see both will not compile.
enum class ArcheologyEventFinishReason : int32_t;
}

// The archeology windows outside the event scene, drawn by the program.
namespace Dozered::Windows::Archeology {

using ButtonHandle = engine::Handle<Utils::ComponentWrappers::ButtonWrapper>;
using TextHandle = engine::Handle<engine::ui::Text>;

struct ArcheologyWindowTypes {
    // The three window names repeat the class names below letter for letter, but as plain strings:
    // renaming a class does not change them.
    static constexpr const char* StartWindow = "ArcheologyEventStartWindow";
    static constexpr const char* EndWarningWindow = "ArcheologyEventEndWarningWindow";
    static constexpr const char* EndWindow = "ArcheologyEventEndWindow";
    static constexpr const char* EventSceneName = "Event_Archeology";
    // Shared by the start window and the end warning window through their own TimerTextId, so a
    // changed text shows in both.
    static constexpr const char* TimerTextId = "Windows.ArcheologyEventStartWindow.Timer";
    // Registers the three windows' template types.
    static void Register();
    // The timer line: the time left of a running event, else zero.
    static std::string TimerText();
    static void LoadEventScene();
};

// Announces a new event, grants its free pickaxes and leads into the event scene.
class ArcheologyEventStartWindow : public Common::UI::BaseWindow, public Common::UI::IArcheologyEventStartWindow {
public:
    static constexpr const char* TimerTextId = ArcheologyWindowTypes::TimerTextId;
    TextHandle FreePickaxesCountText;
    TextHandle TimerText;
    ButtonHandle PlayButton;

    void Init(std::function<void()> onTrueFinish) override;
    void OnPlayClick();
    void Hide() override;
    void DeInit() override;
    engine::Task<> ApplyEventStartReward();

protected:
    void Awake() override;

private:
    void Build();
    void UpdateTimer();
    void OnEventConcluded(const QF::Archeology::Core::ArcheologyEventFinishReason& reason);
    void Unsubscribe();
    engine::Task<> RunPlayFlow(bool enterScene);
    std::function<void()> _finish;
    std::shared_ptr<QF::Utils::AsyncUpdater::IntervalAsyncUpdater> _updater;
    QF::Events::Action<QF::Archeology::Core::ArcheologyEventFinishReason> _onConcluded;
    bool _closing = false;
};

// Reminds the player that the event ends soon.
class ArcheologyEventEndWarningWindow : public Common::UI::BaseWindow {
public:
    static constexpr const char* TimerTextId = ArcheologyWindowTypes::TimerTextId;
    TextHandle TimerText;
    ButtonHandle PlayButton;

    // Not an override and takes no finish callback, unlike the start window's Init, so a caller
    // needs this concrete type.
    void Init();
    void OnPlayClick();
    void DeInit() override;
    void UpdateUiState(bool isShown) override;

protected:
    void Awake() override;

private:
    void Build();
    void UpdateTimer();
    void OnEventConcluded(const QF::Archeology::Core::ArcheologyEventFinishReason& reason);
    std::shared_ptr<QF::Utils::AsyncUpdater::IntervalAsyncUpdater> _updater;
    QF::Events::Action<QF::Archeology::Core::ArcheologyEventFinishReason> _onConcluded;
    bool _setUp = false;
};

// Tells how the event ended: by victory, or by time.
class ArcheologyEventEndWindow : public Common::UI::BaseWindow, public Common::UI::IArcheologyEventEndWindow {
public:
    // With {0} replaced by "X" the id reads "ArcheologyEvent.EventNames.X".
    static constexpr const char* EventNameIdTemplate = "ArcheologyEvent.EventNames.{0}";
    static constexpr const char* MessageVictoryTextTemplateId = "Windows.ArcheologyEventEndWindow.MessageVictory";
    static constexpr const char* MessageTimeTextTemplateId = "Windows.ArcheologyEventEndWindow.MessageTime";
    TextHandle TitleText;
    TextHandle MessageText;
    engine::Handle<engine::GameObject> TimerTextRoot;
    ButtonHandle ContinueButton;

    // The interface passes the reason as a plain int32_t, the enum's underlying type, so a cast to
    // the enum that Init takes loses nothing.
    void Setup(const std::string& eventViewId, int32_t finishReason) override;
    void Init(const std::string& eventViewId, QF::Archeology::Core::ArcheologyEventFinishReason finishReason);
    // Empty because this class holds no updater and no event action; a subscription added here
    // would need its release in this method.
    void DeInit() override {}

protected:
    void Awake() override;

private:
    void Build();
};

}  // namespace Dozered::Windows::Archeology
