#pragma once

#include <memory>
#include <string>
#include <type_traits>

#include "core/controller/BaseState.h"
#include "core/state/StateTypes.h"

namespace Dozered::Core::State {

class GameState;

template <class TState = void, class TLocalState = void>
class BaseStateController;

// The base of every state controller: the persistent side of a feature, owned
// by the game state under a key. The game state calls the operations below on
// every controller in registration order (see GameState); the base does nothing.
// A controller that derives from BaseStateController<> directly keeps no record.
template <>
class BaseStateController<void, void> {
public:
    using BaseState = Controller::State::BaseState;

    explicit BaseStateController(GameState& owner) : _owner(&owner) {}
    BaseStateController(const BaseStateController&) = delete;
    BaseStateController& operator=(const BaseStateController&) = delete;
    virtual ~BaseStateController() = default;

    GameState& Owner() const { return *_owner; }
    // The short class name, for example "CurrencyController".
    const std::string& DebugName() const;

    virtual void Init() {}
    virtual void PostInit() {}
    virtual void Load(std::shared_ptr<BaseState> obj) { (void)obj; }
    virtual void PostLoad() {}
    virtual void LocalLoad(std::shared_ptr<BaseState> obj) { (void)obj; }
    virtual void PostLocalLoad() {}
    virtual std::shared_ptr<BaseState> Save() { return nullptr; }
    virtual std::shared_ptr<BaseState> LocalSave() { return nullptr; }
    virtual int GetStateFormatVersion(bool localState) const {
        (void)localState;
        return 0;
    }
    virtual bool HasSerializableState(bool local) const {
        (void)local;
        return false;
    }
    virtual void TryRefreshConfig() {}
    virtual void Update() {}
    virtual void Reset() {}
    virtual void OnAppFocus(bool inFocus) { (void)inFocus; }
    virtual void OnAppPause(bool inPause) { (void)inPause; }
    virtual void OnAppQuit() {}

private:
    GameState* _owner;
    mutable std::string _debugName;
};

// A controller with a global record TState (saved in "save.json") and a local
// record TLocalState (saved in "localSave.json"). BaseState for either means
// no record of that kind. A derived controller that overrides one of these
// operations calls the base operation first.
template <class TState, class TLocalState>
class BaseStateController : public BaseStateController<> {
    static_assert(std::is_base_of_v<Controller::State::BaseState, TState>);
    static_assert(std::is_base_of_v<Controller::State::BaseState, TLocalState>);

public:
    explicit BaseStateController(GameState& owner) : BaseStateController<>(owner) {
        StateTypes::Register<TState>();
        StateTypes::Register<TLocalState>();
        CreateEmptyState();
    }

    // A record of another type, or none, leaves a fresh empty record.
    void Load(std::shared_ptr<BaseState> obj) override {
        BaseStateController<>::Load(obj);
        _state = Adopt<TState>(std::move(obj));
    }
    void LocalLoad(std::shared_ptr<BaseState> obj) override {
        BaseStateController<>::LocalLoad(obj);
        _localState = Adopt<TLocalState>(std::move(obj));
    }
    void PostLoad() override {
        BaseStateController<>::PostLoad();
        if (_state) _state->PostLoad();
    }
    void PostLocalLoad() override {
        BaseStateController<>::PostLocalLoad();
        if (_localState) _localState->PostLoad();
    }
    // The live record, not a copy: later changes reach the document being written.
    std::shared_ptr<BaseState> Save() override { return HandOut(_state); }
    std::shared_ptr<BaseState> LocalSave() override { return HandOut(_localState); }
    int GetStateFormatVersion(bool localState) const override {
        return localState ? VersionOf(_localState) : VersionOf(_state);
    }
    bool HasSerializableState(bool local) const override {
        return local ? Serializable(_localState) : Serializable(_state);
    }
    void Reset() override {
        BaseStateController<>::Reset();
        CreateEmptyState();
    }

protected:
    std::shared_ptr<TLocalState> _localState;
    std::shared_ptr<TState> _state;

private:
    void CreateEmptyState() {
        _state = std::make_shared<TState>();
        _localState = std::make_shared<TLocalState>();
    }

    template <class T>
    static std::shared_ptr<T> Adopt(std::shared_ptr<BaseState> obj) {
        if (auto typed = std::dynamic_pointer_cast<T>(std::move(obj))) return typed;
        return std::make_shared<T>();
    }
    template <class T>
    static std::shared_ptr<BaseState> HandOut(const std::shared_ptr<T>& record) {
        if (!record || !record->ShouldSerialize()) return nullptr;
        record->PreSave();
        return record;
    }
    template <class T>
    static int VersionOf(const std::shared_ptr<T>& record) {
        return record ? record->CfgVer() : T().CfgVer();
    }
    template <class T>
    static bool Serializable(const std::shared_ptr<T>& record) {
        return record ? record->ShouldSerialize() : T().ShouldSerialize();
    }
};

}  // namespace Dozered::Core::State
