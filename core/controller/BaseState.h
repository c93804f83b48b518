#pragma once

#include <cstdint>
#include <string_view>
#include <nlohmann/json_fwd.hpp>

namespace Dozered::Core::Controller::State {

// The base of every saved controller record. A plain BaseState is never
// written; record types override ShouldSerialize to be saved. Records written
// into a save document name their type with FullName ("$type").
//
// In a document a record is an object: "$type", then "cfg_ver", then the
// record type's own members. A record type with members declares to_json and
// from_json beside itself, each calling the BaseState ones first; a record type
// without members needs nothing. Every record type declares its own FullName.
class BaseState {
public:
    static constexpr std::string_view FullName = "Dozered.Core.Controller.State.BaseState";

    BaseState() = default;
    BaseState(const BaseState&) = default;
    BaseState& operator=(const BaseState&) = default;
    virtual ~BaseState() = default;

    virtual bool ShouldSerialize() const { return false; }
    // The record's format version ("cfg_ver"). Record types with a current
    // version other than 0 override the getter with that constant.
    virtual int32_t CfgVer() const { return _cfgVer; }
    virtual void SetCfgVer(int32_t value) { _cfgVer = value; }
    // Runs right before the record is handed out for writing.
    virtual void PreSave() {}
    // Runs after the document holding the record was loaded.
    virtual void PostLoad() {}

    // The full type name written as "$type".
    virtual std::string_view TypeFullName() const { return FullName; }

private:
    int32_t _cfgVer = 0;
};

// "cfg_ver": the reported version is written; a read one is stored.
void to_json(nlohmann::ordered_json& json, const BaseState& state);
void from_json(const nlohmann::ordered_json& json, BaseState& state);

}  // namespace Dozered::Core::Controller::State
