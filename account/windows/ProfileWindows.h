/*
 * Declares the profile window, the cells of its avatar grid, the name popup and the colours they
 * are drawn with. The window keeps a list of handles to its cells and the id of the selected
 * avatar, while a cell keeps a handle back to its window, so a tap on a cell and a change of
 * selection can travel both ways. The window and the popup each hold a profanity checker and a
 * cancellation source of their own for a name change that runs as a task; neither sees the
 * other's.
 */
#pragma once

#include <functional>
#include <optional>
#include <memory>
#include <string>
#include <vector>

#include "account/profile/IProfanityChecker.h"
#include "core/starter/GameComponent.h"
#include "engine/async/CancellationTokenSource.h"
#include "engine/async/Task.h"
#include "engine/core/Handle.h"
#include "engine/render/Color.h"
#include "ui/windows/BaseWindow.h"
#include "ui/windows/WindowSetUps.h"

namespace engine {
// Forward declarations are enough because Handle only needs the names of these types here. Code
// that calls through such a handle must include the full header itself.
class GameObject;
class Sprite;
}  // namespace engine
namespace engine::ui {
class Image;
class InputField;
class ScrollRect;
class Text;
}  // namespace engine::ui
namespace Dozered::Utils::ComponentWrappers {
class ButtonWrapper;
}

// The player's profile on screen: the profile window (current avatar, the
// avatar grid, the name field, save, the achievements button) and the name
// popup, both drawn by the program.
namespace Dozered::Account::Windows {

using ButtonHandle = engine::Handle<Utils::ComponentWrappers::ButtonWrapper>;
using ObjectHandle = engine::Handle<engine::GameObject>;

struct ProfileLook {
    static constexpr engine::Color Card{0.99f, 0.95f, 0.88f, 1};
    static constexpr engine::Color Header{0.36f, 0.55f, 0.82f, 1};
    static constexpr engine::Color Field{1, 1, 1, 1};
    static constexpr engine::Color Save{0.30f, 0.72f, 0.30f, 1};
    static constexpr engine::Color Cell{0.90f, 0.86f, 0.80f, 1};
    static constexpr engine::Color NormalBorder{0.80f, 0.74f, 0.70f, 1};
    static constexpr engine::Color SelectedBorder{0.98f, 0.70f, 0.12f, 1};
    static constexpr engine::Color Facebook{0.23f, 0.35f, 0.60f, 1};
    // Black with an alpha of 0.45, so what lies beneath still shows through; the other colours of
    // this set are opaque.
    static constexpr engine::Color Busy{0, 0, 0, 0.45f};
};

class ProfileWindow;

// One cell of the avatar grid.
class ProfileWindowAvatarContainer : public Utils::GameComponent {
public:
    ObjectHandle Root;
    engine::Handle<engine::ui::Image> AvatarBorderImage;
    // The two border colours are members with defaults rather than direct uses of the constants,
    // so one cell can be given other colours without touching the rest.
    engine::Color NormalAvatarBorderSprite = ProfileLook::NormalBorder;
    engine::Color SelectedAvatarBorderSprite = ProfileLook::SelectedBorder;
    engine::Handle<engine::ui::Image> AvatarImage;
    ObjectHandle FacebookAvatarPlaceholderRoot;
    ObjectHandle FacebookRoot;
    ObjectHandle CheckmarkRoot;
    ButtonHandle SelectButton;
    ObjectHandle LoginRewardIndicatorRoot;
    // Optional, so that a cell without an avatar can be told apart from one whose id is an empty
    // string; test it before reading it.
    std::optional<std::string> AvatarId;

    void Init(const std::string& avatarId, bool isSelected, ProfileWindow* owner);
    void InitDisabled();
    void Deinit();
    void UpdateFacebookAvatar();
    void UpdateIsSelectedView(bool isSelected);
    void OnSelectClick();
    bool IsFacebook() const { return _isFacebook; }

private:
    // A handle, unlike the raw pointer Init takes, so each use goes through Get and has to cope
    // with null.
    engine::Handle<ProfileWindow> _owner;
    bool _isFacebook = false;
};

class ProfileWindow : public Common::UI::BaseWindow, public Common::UI::IPlainInitWindow {
public:
    static constexpr const char* ComponentName = "ProfileWindow";

    engine::Handle<engine::ui::Image> CurrentAvatarImage;
    engine::Handle<engine::ui::InputField> PlayerNameInputField;
    engine::Handle<engine::ui::ScrollRect> AvatarContainersScrollRect;
    ObjectHandle AvatarContainersParent;
    ButtonHandle SaveButton;
    ButtonHandle AchievementButton;
    ObjectHandle LoadingRoot;

    void Init() override;
    void DeInit() override;
    void OnSaveClick();
    void TrySelectAvatar(const std::string& avatarId);
    void UpdateCurrentAvatar();
    void UpdateAvatarContainersIsSelectedView();
    void UpdateFacebookAvatar();
    void HideAllWindowsAndGoToEntryPoint();
    void OnPlayerNameInputFieldSelect();
    void OnPlayerNameEndEdit(const std::string& text);

    // Returns a reference to the member, not a copy: the text changes with the selection and must
    // not be kept beyond the window's life.
    const std::string& SelectedAvatarId() const { return _selectedAvatarId; }
    const std::vector<engine::Handle<ProfileWindowAvatarContainer>>& AvatarContainers() const { return _avatarContainers; }
    // The source doubles as the busy flag. Whatever ends a request, success, failure or
    // cancellation, has to reset the pointer, or the window goes on reporting a running request.
    bool IsRequestRunning() const { return _cancellationTokenSource != nullptr; }

protected:
    void Awake() override;

private:
    void Build();
    void InitAvatarContainers();
    // The name is taken by value because the task can outlive the call that started it, and a
    // reference to the caller's string could then dangle.
    engine::Task<> TrySetNewNameAsync(std::string newName);
    engine::Task<> FacebookFlow();
    void TryCreateProfanityChecker();
    void ShowName();

    std::vector<engine::Handle<ProfileWindowAvatarContainer>> _avatarContainers;
    std::shared_ptr<Profile::IProfanityChecker> _profanityChecker;
    std::string _selectedAvatarId;
    std::shared_ptr<engine::CancellationTokenSource> _cancellationTokenSource;
};

class UserNamePopupWindow : public Common::UI::BaseWindow, public Common::UI::IUserNamePopupWindow {
public:
    static constexpr const char* ComponentName = "UserNamePopupWindow";

    engine::Handle<engine::ui::InputField> PlayerNameInputField;
    ButtonHandle ContinueButton;
    ObjectHandle LoadingRoot;

    void Init(std::function<void(Common::UI::UserNamePopupCloseReason)> onCloseCallback) override;
    void DeInit() override;
    void OnContinueClick();
    void Close(Common::UI::UserNamePopupCloseReason reason);

protected:
    void Awake() override;

private:
    void Build();
    void RefreshProfanityChecker();
    engine::Task<> TrySetNewNameAsync(std::string newName);

    std::shared_ptr<Profile::IProfanityChecker> _profanityChecker;
    std::shared_ptr<engine::CancellationTokenSource> _cancellationTokenSource;
    // Holds the callback given to Init for as long as the popup needs it; a std::function can be
    // empty, so it must be tested before it is called.
    std::function<void(Common::UI::UserNamePopupCloseReason)> _onCloseCallback;
};

// The checker both windows want now: the back-end's when its switch is on and
// the platform logs in to the back-end, the local stand-in otherwise.
bool WantsBraincloudProfanityChecker();
std::shared_ptr<Profile::IProfanityChecker> CreateWantedProfanityChecker();

struct ProfileViewTypes {
    static void Register();
};

}  // namespace Dozered::Account::Windows
