#pragma once

#include <string>
#include <vector>

#include "engine/core/Transform.h"

namespace engine::input {

// Keys beyond the back key and the confirm keys are the text fields' editing keys.
enum class KeyCode { Escape, Return, Space, Backspace, Delete, Left, Right, Home, End };

// One raw input of the platform, in the order it happened.
struct InputEvent {
    enum class Kind { PointerDown, PointerMove, PointerUp, KeyDown, KeyUp, Scroll, Text };
    InputEvent(Kind kind, int pointerId = 0, Vector2 position = {}, KeyCode key = KeyCode::Escape,
               Vector2 scrollDelta = {})
        : kind(kind), pointerId(pointerId), position(position), key(key), scrollDelta(scrollDelta) {}
    Kind kind;
    int pointerId = 0;
    Vector2 position;  // screen pixels, pointer and scroll events only
    KeyCode key = KeyCode::Escape;
    Vector2 scrollDelta{};  // wheel steps, up and right positive (Scroll)
    std::string text;       // typed characters, UTF-8 (Text)
};

// Where input comes from: the desktop window, or a headless queue.
class InputBackend {
public:
    virtual ~InputBackend() = default;
    // Hands over what arrived since the last call.
    virtual std::vector<InputEvent> Poll() = 0;
};

// Input that tests and scripted runs put in; it reaches the game at the start
// of the next frame.
class HeadlessInputBackend : public InputBackend {
public:
    void Press(Vector2 position, int pointerId = 0) { Push({InputEvent::Kind::PointerDown, pointerId, position}); }
    void Move(Vector2 position, int pointerId = 0) { Push({InputEvent::Kind::PointerMove, pointerId, position}); }
    void Release(Vector2 position, int pointerId = 0) { Push({InputEvent::Kind::PointerUp, pointerId, position}); }
    // Press and release in the same frame.
    void Tap(Vector2 position, int pointerId = 0) {
        Press(position, pointerId);
        Release(position, pointerId);
    }
    // A mouse wheel turned over a point.
    void Scroll(Vector2 position, Vector2 delta) { Push({InputEvent::Kind::Scroll, 0, position, KeyCode::Escape, delta}); }
    void KeyDown(KeyCode key) { Push({InputEvent::Kind::KeyDown, 0, {}, key}); }
    void KeyUp(KeyCode key) { Push({InputEvent::Kind::KeyUp, 0, {}, key}); }
    // A key pressed and let go in one frame.
    void KeyPress(KeyCode key) {
        KeyDown(key);
        KeyUp(key);
    }
    // Characters typed on the keyboard (UTF-8), as the platform's text input sends them.
    void Type(std::string text) {
        InputEvent event{InputEvent::Kind::Text};
        event.text = std::move(text);
        Push(std::move(event));
    }
    // The device's back key: down and up in one frame, as Android sends it.
    void BackKey() {
        KeyDown(KeyCode::Escape);
        KeyUp(KeyCode::Escape);
    }

    std::vector<InputEvent> Poll() override {
        auto events = std::move(_queue);
        _queue.clear();
        return events;
    }

private:
    void Push(InputEvent event) { _queue.push_back(std::move(event)); }
    std::vector<InputEvent> _queue;
};

}  // namespace engine::input
