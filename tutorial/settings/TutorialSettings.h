#pragma once

#include <cstddef>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Transform.h"

namespace engine {
class GameObject;
}

namespace Dozered::Tutorial::Settings {

// Where the pointing cursor of a hole sits and whether it shows.
struct TutorialCursorState {
    bool Enable = false;
    engine::Vector2 Offset{0, 0};
    bool MirrorX = false;
};

// One highlighted target of a step: the hole's size factors and offset (canvas units).
struct TutorialHoleScreenState {
    engine::Vector2 HoleScale{0, 0};
    engine::Vector2 DesktopHoleScale{0, 0};
    engine::Vector2 HoleOffset{0, 0};
    engine::Vector2 DesktopHoleOffset{0, 0};
    bool IgnoreCanvasScale = false;
    TutorialCursorState Cursor;
};

struct TutorialBubbleHintState {
    engine::Vector2 Offset{0, 0};
    float ShowDelay = 0;
};

// The text bubble of a step: placement in the overlay and the size of its body
// ((0, 0) keeps the overlay's own size).
struct TutorialBubbleState {
    bool Enable = false;
    engine::Vector2 AnchoredPosition{0, 0};
    engine::Vector2 AnchorMin{0.5f, 0.5f};
    engine::Vector2 AnchorMax{0.5f, 0.5f};
    engine::Vector2 BubbleSize{0, 0};
    bool MirrorX = false;
    bool MirrorY = false;
    bool CustomCharacterSprite = false;
    std::string CharacterSprite;
    bool BubbleHint = false;
    TutorialBubbleHintState BubbleHintState;
};

// One step of a tutorial: what the overlay shows while it runs. A custom view
// is a template object carrying a BaseCustomTutorialView.
struct TutorialStep {
    bool UseCustomView = false;
    std::shared_ptr<const engine::GameObject> CustomTutorialView;
    bool EnableDarkBackground = true;
    std::vector<TutorialHoleScreenState> HoleScreens;
    TutorialBubbleState Bubble;
};

}  // namespace Dozered::Tutorial::Settings

namespace Dozered::Tutorial {

// The steps of one tutorial, named after it.
class TutorialSettings {
public:
    explicit TutorialSettings(std::string name, std::vector<Settings::TutorialStep> steps = {})
        : _name(std::move(name)), TutorialSteps(std::move(steps)) {}

    const std::string& TutorialName() const { return _name; }
    // The position of a step (compared by address), or -1.
    int GetStepIndex(const Settings::TutorialStep* step) const;

private:
    std::string _name;

public:
    std::vector<Settings::TutorialStep> TutorialSteps;
};

// Reads a settings document (JSON): {"TutorialSteps": [{"EnableDarkBackground": true,
// "HoleScreens": [{"HoleScale": [x, y], "HoleOffset": [x, y], "IgnoreCanvasScale": false,
// "Cursor": {"Enable": true, "Offset": [x, y], "MirrorX": false}}], "Bubble": {...}}]}.
// Bounded by engine::InputLimits; a bad document gives none and a logged error.
class TutorialSettingsReader {
public:
    static std::shared_ptr<TutorialSettings> Read(const std::string& name, const std::string& text);
};

}  // namespace Dozered::Tutorial
