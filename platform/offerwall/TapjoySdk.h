#pragma once

#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "platform/common/StandInInstance.h"

namespace platform::offerwall {

// A list of handlers of one SDK event. Handlers may be added and removed while
// it fires; each fire calls the handlers attached when it began.
template <class... Args>
class SdkEvent {
public:
    using Handler = std::function<void(Args...)>;
    int Add(Handler handler) {
        _handlers.emplace_back(++_nextId, std::move(handler));
        return _nextId;
    }
    void Remove(int id) {
        std::erase_if(_handlers, [id](const auto& entry) { return entry.first == id; });
    }
    void Fire(Args... args) const {
        const auto snapshot = _handlers;
        for (const auto& [id, handler] : snapshot)
            if (handler) handler(args...);
    }
    size_t Count() const { return _handlers.size(); }

private:
    std::vector<std::pair<int, Handler>> _handlers;
    int _nextId = 0;
};

enum class TJStatus { False = 0, True = 1 };

// The offerwall SDK as the game calls it. Its events arrive on the main thread.
class ITapjoySdk {
public:
    virtual ~ITapjoySdk() = default;

    virtual void Connect(const std::string& sdkKey) = 0;
    virtual bool IsConnected() const = 0;
    SdkEvent<> OnConnectSuccess;
    SdkEvent<int, const std::string&> OnConnectFailed;  // code, message

    virtual void SetSubjectToGDPR(TJStatus status) = 0;
    virtual void SetUserConsent(TJStatus status) = 0;
    virtual void ClearUserTags() = 0;
    virtual void AddUserTag(const std::string& tag) = 0;

    virtual void GetCurrencyBalance() = 0;
    SdkEvent<const std::string&, int32_t> OnGetCurrencyBalanceResponse;  // currency name, balance
    SdkEvent<const std::string&> OnGetCurrencyBalanceResponseFailure;
    virtual void SpendCurrency(int32_t amount) = 0;
    SdkEvent<const std::string&, int32_t> OnSpendCurrencyResponse;
    SdkEvent<const std::string&> OnSpendCurrencyResponseFailure;

    // Placements, by name.
    virtual void RequestContent(const std::string& placement) = 0;
    virtual bool IsContentReady(const std::string& placement) const = 0;
    virtual void ShowContent(const std::string& placement) = 0;
    SdkEvent<const std::string&> OnRequestSuccess;
    SdkEvent<const std::string&, const std::string&> OnRequestFailure;  // placement, error
    SdkEvent<const std::string&> OnContentReady;
    SdkEvent<const std::string&> OnContentShow;
    SdkEvent<const std::string&> OnContentDismiss;
};

// How the stand-in puts its offerwall on screen: called on the main thread
// with the placement; `dismissed` once when the player closed it.
using OfferwallPresenter = std::function<void(const std::string& placement, std::function<void()> dismissed)>;

// The stand-in for the offerwall SDK: it answers every call in a later frame
// on the main thread (through the engine's main-thread dispatcher), keeps the
// currency balance in memory and shows its offerwall through the presenter
// (shown and closed at once without one). Tests script failures and silences.
class SimulatedTapjoySdk final : public ITapjoySdk {
public:
    // What the next call of a kind does.
    enum class Answer { Succeed, Fail, Silent };

    SimulatedTapjoySdk();
    ~SimulatedTapjoySdk() override;

    void Connect(const std::string& sdkKey) override;
    bool IsConnected() const override { return _connected; }
    void SetSubjectToGDPR(TJStatus status) override { SubjectToGdpr = status; }
    void SetUserConsent(TJStatus status) override { UserConsent = status; }
    void ClearUserTags() override { UserTags.clear(); }
    void AddUserTag(const std::string& tag) override { UserTags.push_back(tag); }
    void GetCurrencyBalance() override;
    void SpendCurrency(int32_t amount) override;
    void RequestContent(const std::string& placement) override;
    bool IsContentReady(const std::string& placement) const override;
    void ShowContent(const std::string& placement) override;

    void SetPresenter(OfferwallPresenter presenter) { _presenter = std::move(presenter); }
    // The offers completed on the service side: currency the next balance reads.
    void Credit(int32_t amount);
    int32_t Balance() const { return _balance; }

    // Scripts: the next calls of a kind take these answers in turn, then succeed.
    std::deque<Answer> ConnectAnswers, BalanceAnswers, SpendAnswers, RequestAnswers, ShowAnswers;
    // Calls made, for tests.
    int ConnectCalls = 0, BalanceCalls = 0, SpendCalls = 0, RequestCalls = 0, ShowCalls = 0;
    TJStatus SubjectToGdpr = TJStatus::False;
    TJStatus UserConsent = TJStatus::False;
    std::vector<std::string> UserTags;

private:
    static Answer Next(std::deque<Answer>& answers);
    void Later(std::function<void(SimulatedTapjoySdk&)> answer);

    bool _connected = false;
    int32_t _balance = 0;
    std::map<std::string, bool> _ready;
    OfferwallPresenter _presenter;
    // Answers posted for a later frame are dropped when the SDK is gone.
    std::shared_ptr<SimulatedTapjoySdk*> _self;
};

using TapjoySdk = platform::StandInInstance<ITapjoySdk, SimulatedTapjoySdk>;

}  // namespace platform::offerwall
