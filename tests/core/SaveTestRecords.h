/*
 * Supplies the records and the controller that the save tests put into a game state, and a program
 * version they can choose. A NoteState passes through the JSON functions here on its way into and
 * out of a document, and it can hold an ExtraState behind a base pointer, whose type
 * NoteController's constructor registers. VersionContext changes registries shared by the whole
 * process, so each Use is paired with a Forget once the test is done.
 */
#pragma once

#include <map>
#include <memory>
#include <optional>
#include <string>

#include "values/LevelId.h"
#include "core/state/GameState.h"
#include "core/state/StateTypes.h"
#include "core/utils/json/LevelIdConverter.h"
#include "foundation/util/ProjectContextResolver.h"
#include "foundation/util/TypeProvider.h"

// Records and a controller for the save tests, shared with the crash test's
// helper program.
namespace savetest {

using Dozered::Core::Controller::State::BaseState;
using Dozered::Core::State::BaseStateController;
using Dozered::Core::State::GameState;
using Json = QF::Utils::Serializers::Json;

// The program's version, as the application context would give it.
class VersionContext : public QF::Context::IProjectContext {
public:
    static std::shared_ptr<const QF::Context::VersionInfo> Version() { return Current; }
    static inline std::shared_ptr<const QF::Context::VersionInfo> Current;

    static void Use(int major, int minor, int revision, int qa) {
        Current = std::make_shared<QF::Context::VersionInfo>(major, minor, revision, qa);
        // Earlier registrations are dropped first, so the test context is the one to be found. The
        // resolver is reset last, so that a context it resolved before is not kept.
        QF::Utils::Reflection::TypeProvider::Reset();
        QF::Utils::Reflection::TypeProvider::Register(
            QF::Context::ProjectContextType<VersionContext>("Tests.VersionContext", "Tests"));
        QF::Context::ProjectContextResolver::Reset();
    }
    // Removes the registration and the resolved context but leaves Current holding the last
    // version.
    static void Forget() {
        QF::Utils::Reflection::TypeProvider::Reset();
        QF::Context::ProjectContextResolver::Reset();
    }
};

// Orders levels by their text, which gives the map a fixed order. It is not numeric: "10" comes
// before "2". Two ids with equal text are one key.
struct LevelOrder {
    bool operator()(const Dozered::Common::LevelId& a, const Dozered::Common::LevelId& b) const {
        return a.ToString() < b.ToString();
    }
};
using StarsByLevel = std::map<Dozered::Common::LevelId, int, LevelOrder>;

// A record with members of every kind the documents care about.
struct NoteState : BaseState {
    static constexpr std::string_view FullName = "Tests.State.NoteState";
    bool ShouldSerialize() const override { return true; }
    std::string_view TypeFullName() const override { return FullName; }

    std::string Text;
    std::optional<int> Missing;
    Dozered::Common::LevelId Level;
    StarsByLevel Stars;
    std::shared_ptr<BaseState> Extra;  // stored under the base type
    int Counter = 0;
};

struct ExtraState : BaseState {
    static constexpr std::string_view FullName = "Tests.State.ExtraState";
    bool ShouldSerialize() const override { return true; }
    int32_t CfgVer() const override { return 2; }
    std::string_view TypeFullName() const override { return FullName; }
    int Value = 0;
};

inline void to_json(Json& j, const ExtraState& s) {
    // The cast picks the overload for the base; without it the call would go to this same function
    // and never end.
    to_json(j, static_cast<const BaseState&>(s));
    j["Value"] = s.Value;
}
inline void from_json(const Json& j, ExtraState& s) {
    from_json(j, static_cast<BaseState&>(s));
    // A record without the key reads as 0.
    s.Value = j.value("Value", 0);
}
inline void to_json(Json& j, const NoteState& s) {
    to_json(j, static_cast<const BaseState&>(s));
    j["Text"] = s.Text;
    // An empty value is written as an explicit null, so the key is always there. Both branches are
    // wrapped in Json because the conditional needs one common type.
    j["Missing"] = s.Missing ? Json(*s.Missing) : Json(nullptr);
    j["Level"] = s.Level;
    j["Stars"] = s.Stars;
    j["Extra"] = s.Extra;
    j["Counter"] = s.Counter;
}
inline void from_json(const Json& j, NoteState& s) {
    from_json(j, static_cast<BaseState&>(s));
    s.Text = j.value("Text", std::string());
    // An absent key and a null both leave the member untouched; get<int> on a null would throw.
    if (j.contains("Missing") && !j.at("Missing").is_null()) s.Missing = j.at("Missing").get<int>();
    // Level, Stars and Extra keep their present value when the key is absent, while Text and
    // Counter are set to empty and 0.
    if (j.contains("Level")) s.Level = j.at("Level").get<Dozered::Common::LevelId>();
    if (j.contains("Stars")) s.Stars = j.at("Stars").get<StarsByLevel>();
    if (j.contains("Extra")) s.Extra = j.at("Extra").get<std::shared_ptr<BaseState>>();
    s.Counter = j.value("Counter", 0);
}

// A controller with a note record on both sides.
class NoteController : public BaseStateController<NoteState, NoteState> {
public:
    explicit NoteController(GameState& owner) : BaseStateController(owner) {
        // Has to happen before a record is loaded, so that an Extra stored under the base type can
        // come back as an ExtraState.
        Dozered::Core::State::StateTypes::Register<ExtraState>();
    }
    // The reference belongs to this controller's present record, so fetch it again after a restart
    // of the game state.
    NoteState& Global() { return *_state; }
    NoteState& Local() { return *_localState; }
};

}  // namespace savetest
