#pragma once

#include <string>

#include "engine/core/Component.h"

namespace engine {
class GameObject;
}
namespace engine::input {
class HeadlessInputBackend;
}
namespace Dozered::Common::UI {
class WindowManager;
}

namespace Dozered::Meta::UI {

// For scripted runs (the program's --autoplay): on the meta screen, with no
// window shown, it taps the play button every `Interval` frames through the
// engine's headless input, so a scripted player goes on to the next level.
class MetaAutoPlayer : public engine::Component {
public:
    int Interval = 120;
    // Taps nothing once this many levels were started from the meta screen (0: no limit).
    int MaxPlays = 0;

    int Plays() const { return _plays; }

    // Taps the middle of the object when a tap there reaches it (it may still be sliding in).
    static bool TapWhenReachable(engine::GameObject& target, engine::input::HeadlessInputBackend& input);
    // The reward window on top, once its items are shown: its collect button.
    static engine::GameObject* RewardCollectButton(Common::UI::WindowManager& windows);

protected:
    void Update() override;

private:
    int _frames = 0;
    int _plays = 0;
};

// For scripted runs (the program's --autoplay-profile): on the meta screen it
// opens the profile through the profile button, types the name into the name
// popup when that comes first, picks the second avatar of the grid and saves
// it (or, holding, leaves the window open with the choice shown).
class ProfileAutoPlayer : public engine::Component {
public:
    std::string Name;
    bool HoldOpen = false;
    int Interval = 30;

    bool IsDone() const { return _step == Step::Done; }

protected:
    void Update() override;

private:
    enum class Step { OpenProfile, ChooseAvatar, Save, Done };
    int _frames = 0;
    Step _step = Step::OpenProfile;
    bool _typed = false;
};

}  // namespace Dozered::Meta::UI

namespace Dozered::Meta::UI {

// For scripted runs of the dig (the program's --autoplay-dig): it opens the dig
// from the meta screen's dig button, presses the start window's play button,
// collects the reward windows and in the dig taps a closed cell every
// `Interval` frames, at most `MaxTaps` times, so a run can stop mid-dig.
class ArcheologyAutoPlayer : public engine::Component {
public:
    int Interval = 45;
    int MaxTaps = 8;
    int Taps() const { return _taps; }

protected:
    void Update() override;

private:
    int _frames = 0;
    int _taps = 0;
};

// For scripted runs (the program's --autoplay-settings): on the meta screen it
// opens the settings window; given a language code, it taps the sound and the
// music switch once each, opens the language window, picks that language and
// applies it. The settings window stays open. Given "help", it taps the help
// button instead.
class SettingsAutoPlayer : public engine::Component {
public:
    static constexpr const char* HelpCode = "help";
    // Empty: only open the settings.
    std::string LanguageCode;
    int Interval = 30;

    bool IsDone() const { return _step == Step::Done; }

protected:
    void Update() override;

private:
    enum class Step { OpenSettings, Sound, Music, OpenLanguages, PickLanguage, Apply, Done };
    int _frames = 0;
    Step _step = Step::OpenSettings;
};

// Goes through the settings' save-progress button to the login window and
// takes one step there (see --autoplay-signin): a provider's login, a logout
// or the deletion with their confirmation, or only a look.
class SignInAutoPlayer : public engine::Component {
public:
    std::string Script;
    int Interval = 30;

    bool IsDone() const { return _step == Step::Done; }

protected:
    void Update() override;

private:
    enum class Step { OpenSettings, SaveProgress, Act, Confirm, Notice, Done };
    int _frames = 0;
    Step _step = Step::OpenSettings;
};

}  // namespace Dozered::Meta::UI
