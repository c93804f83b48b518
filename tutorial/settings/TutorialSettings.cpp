/*
 * Turns a JSON document into the steps of one tutorial, all or nothing. Read checks size and
 * shape, then walks the steps and hands holes and bubbles to small readers that overwrite a
 * default only when a member is present. A value of the wrong type generally throws BadSettings,
 * which Read catches, logs and answers with null, so a half-read tutorial is never returned.
 */
#include "tutorial/settings/TutorialSettings.h"

#include <nlohmann/json.hpp>

#include "engine/io/BoundedJson.h"
#include "engine/io/InputLimits.h"
#include "foundation/logging/Log.h"
#include "values/DarividIvuDov.h"

namespace Dozered::Tutorial {

// The pointer must point into this object's own TutorialSteps: a copy of a step gives -1 even when
// its contents are equal. Adding steps may move the vector's storage, after which earlier pointers
// no longer match.
int TutorialSettings::GetStepIndex(const Settings::TutorialStep* step) const {
    for (size_t i = 0; i < TutorialSteps.size(); ++i)
        if (&TutorialSteps[i] == step) return static_cast<int>(i);
    return -1;
}

namespace {

using Json = nlohmann::json;
using QF::Utils::Logger::Log;

// Carries the reason from the nested readers up to the catch in Read, so they need no error result
// of their own.
struct BadSettings : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// An absent member, an explicit null and a parent that is no object all look the same to callers:
// null, meaning the default stays. A Bubble given as 5 therefore reads as a default bubble and
// raises no error.
const Json* Member(const Json& json, const char* name) {
    if (!json.is_object()) return nullptr;
    const auto it = json.find(name);
    return it == json.end() || it->is_null() ? nullptr : &*it;
}

void ReadBool(const Json& json, const char* name, bool& out) {
    if (const Json* v = Member(json, name)) {
        // There is no conversion: 1 or "true" is refused, and the whole document with it.
        if (!v->is_boolean()) throw BadSettings(std::string(name) + " is no boolean");
        out = v->get<bool>();
    }
}

void ReadFloat(const Json& json, const char* name, float& out) {
    if (const Json* v = Member(json, name)) {
        if (!v->is_number()) throw BadSettings(std::string(name) + " is no number");
        out = v->get<float>();
    }
}

void ReadVector(const Json& json, const char* name, engine::Vector2& out) {
    if (const Json* v = Member(json, name)) {
        // Exactly two numbers are needed, so [1] and [1, 2, 3] are both refused. When the member
        // is absent the target keeps its value, for example 0.5, 0.5 for AnchorMin.
        if (!v->is_array() || v->size() != 2 || !(*v)[0].is_number() || !(*v)[1].is_number())
            throw BadSettings(std::string(name) + " is no pair of numbers");
        out = {(*v)[0].get<float>(), (*v)[1].get<float>()};
    }
}

Settings::TutorialHoleScreenState ReadHole(const Json& json) {
    Settings::TutorialHoleScreenState hole;
    ReadVector(json, "HoleScale", hole.HoleScale);
    ReadVector(json, "DesktopHoleScale", hole.DesktopHoleScale);
    ReadVector(json, "HoleOffset", hole.HoleOffset);
    ReadVector(json, "DesktopHoleOffset", hole.DesktopHoleOffset);
    ReadBool(json, "IgnoreCanvasScale", hole.IgnoreCanvasScale);
    if (const Json* cursor = Member(json, "Cursor")) {
        ReadBool(*cursor, "Enable", hole.Cursor.Enable);
        ReadVector(*cursor, "Offset", hole.Cursor.Offset);
        ReadBool(*cursor, "MirrorX", hole.Cursor.MirrorX);
    }
    return hole;
}

Settings::TutorialBubbleState ReadBubble(const Json& json) {
    Settings::TutorialBubbleState bubble;
    ReadBool(json, "Enable", bubble.Enable);
    ReadVector(json, "AnchoredPosition", bubble.AnchoredPosition);
    ReadVector(json, "AnchorMin", bubble.AnchorMin);
    ReadVector(json, "AnchorMax", bubble.AnchorMax);
    ReadVector(json, "BubbleSize", bubble.BubbleSize);
    ReadBool(json, "MirrorX", bubble.MirrorX);
    ReadBool(json, "MirrorY", bubble.MirrorY);
    ReadBool(json, "CustomCharacterSprite", bubble.CustomCharacterSprite);
    // Unlike the other members, a value of the wrong type is skipped here without an error, and
    // the name stays empty.
    if (const Json* sprite = Member(json, "CharacterSprite"); sprite && sprite->is_string())
        bubble.CharacterSprite = sprite->get<std::string>();
    ReadBool(json, "BubbleHint", bubble.BubbleHint);
    if (const Json* hint = Member(json, "BubbleHintState")) {
        ReadVector(*hint, "Offset", bubble.BubbleHintState.Offset);
        ReadFloat(*hint, "ShowDelay", bubble.BubbleHintState.ShowDelay);
    }
    return bubble;
}

}  // namespace

std::shared_ptr<TutorialSettings> TutorialSettingsReader::Read(const std::string& name, const std::string& text) {
    auto fail = [&](const std::string& why) -> std::shared_ptr<TutorialSettings> {
        Log::TraceError(DarividIvuDov::Tutorial, "Tutorial settings for " + name + " are damaged: " + why);
        return nullptr;
    };
    // The size is checked before parsing, so an oversized text costs no parsing work.
    if (text.size() > engine::InputLimits::MaxTutorialSettingsBytes) return fail("the document is too large");
    std::string error;
    const auto json = engine::BoundedJson<Json>::TryParse(text, error);
    if (!json) return fail(error);
    const Json* steps = Member(*json, "TutorialSteps");
    // The list itself is required, but it may be empty: the result is then a valid settings object
    // without steps.
    if (!steps || !steps->is_array()) return fail("TutorialSteps is no list");
    if (steps->size() > engine::InputLimits::MaxTutorialSteps) return fail("too many steps");
    auto settings = std::make_shared<TutorialSettings>(name);
    try {
        // CustomTutorialView is not read from the document; it stays empty here even when
        // UseCustomView is true.
        for (const Json& entry : *steps) {
            if (!entry.is_object()) throw BadSettings("a step is no object");
            Settings::TutorialStep step;
            ReadBool(entry, "UseCustomView", step.UseCustomView);
            ReadBool(entry, "EnableDarkBackground", step.EnableDarkBackground);
            if (const Json* holes = Member(entry, "HoleScreens")) {
                if (!holes->is_array()) throw BadSettings("HoleScreens is no list");
                // The count is checked before the first hole is read, so a step over the limit
                // fails without filling the list.
                if (holes->size() > engine::InputLimits::MaxTutorialHolesPerStep) throw BadSettings("too many holes");
                for (const Json& hole : *holes) step.HoleScreens.push_back(ReadHole(hole));
            }
            if (const Json* bubble = Member(entry, "Bubble")) step.Bubble = ReadBubble(*bubble);
            settings->TutorialSteps.push_back(std::move(step));
        }
    } catch (const std::exception& e) {
        return fail(e.what());
    }
    return settings;
}

}  // namespace Dozered::Tutorial
