/*
 * Imitates the offerwall SDK: each call is counted, picks its answer at once from a scripted
 * queue, and posts the resulting event to the main-thread dispatcher. Balance, spend and content
 * requests need a completed Connect, and showing needs content that a request made ready. A silent
 * answer posts nothing, so the caller hears no event at all.
 */
#include "platform/offerwall/TapjoySdk.h"

#include <algorithm>
#include <limits>

#include "engine/async/MainThreadDispatcher.h"

namespace platform::offerwall {

// Posted work holds this shared cell rather than the object itself. The destructor nulls the
// pointer inside it, which tells work that runs afterwards to do nothing.
SimulatedTapjoySdk::SimulatedTapjoySdk() : _self(std::make_shared<SimulatedTapjoySdk*>(this)) {}

SimulatedTapjoySdk::~SimulatedTapjoySdk() { *_self = nullptr; }

SimulatedTapjoySdk::Answer SimulatedTapjoySdk::Next(std::deque<Answer>& answers) {
    if (answers.empty()) return Answer::Succeed;
    const Answer answer = answers.front();
    answers.pop_front();
    return answer;
}

void SimulatedTapjoySdk::Later(std::function<void(SimulatedTapjoySdk&)> answer) {
    engine::MainThreadDispatcher::Instance().Post([self = _self, answer = std::move(answer)] {
        if (*self) answer(**self);
    });
}

void SimulatedTapjoySdk::Connect(const std::string& sdkKey) {
    ++ConnectCalls;
    // A call refused for its own reasons does not use up a scripted answer; the queue is kept for
    // the next valid call.
    const Answer answer = sdkKey.empty() ? Answer::Fail : Next(ConnectAnswers);
    if (answer == Answer::Silent) return;
    Later([answer](SimulatedTapjoySdk& sdk) {
        if (answer == Answer::Succeed) {
            sdk._connected = true;
            sdk.OnConnectSuccess.Fire();
        } else {
            sdk.OnConnectFailed.Fire(1, "Simulated connection failure");
        }
    });
}

void SimulatedTapjoySdk::GetCurrencyBalance() {
    ++BalanceCalls;
    const Answer answer = _connected ? Next(BalanceAnswers) : Answer::Fail;
    if (answer == Answer::Silent) return;
    Later([answer](SimulatedTapjoySdk& sdk) {
        if (answer == Answer::Succeed)
            sdk.OnGetCurrencyBalanceResponse.Fire("Coins", sdk._balance);
        else
            sdk.OnGetCurrencyBalanceResponseFailure.Fire("Simulated balance failure");
    });
}

void SimulatedTapjoySdk::SpendCurrency(int32_t amount) {
    ++SpendCalls;
    Answer answer = _connected ? Next(SpendAnswers) : Answer::Fail;
    // With a balance of 50, spending 50 passes while 51 or -1 fails. The scripted answer has been
    // used up by then, and a scripted silence stays silent whatever the amount.
    if (answer == Answer::Succeed && (amount < 0 || amount > _balance)) answer = Answer::Fail;
    if (answer == Answer::Silent) return;
    Later([answer, amount](SimulatedTapjoySdk& sdk) {
        if (answer == Answer::Succeed) {
            sdk._balance -= amount;
            sdk.OnSpendCurrencyResponse.Fire("Coins", sdk._balance);
        } else {
            sdk.OnSpendCurrencyResponseFailure.Fire("Simulated spend failure");
        }
    });
}

void SimulatedTapjoySdk::RequestContent(const std::string& placement) {
    ++RequestCalls;
    const Answer answer = _connected ? Next(RequestAnswers) : Answer::Fail;
    if (answer == Answer::Silent) return;
    Later([answer, placement](SimulatedTapjoySdk& sdk) {
        if (answer != Answer::Succeed) {
            sdk.OnRequestFailure.Fire(placement, "Simulated request failure");
            return;
        }
        sdk.OnRequestSuccess.Fire(placement);
        // Set between the two events: on a first request, OnRequestSuccess handlers still see
        // IsContentReady false, while OnContentReady handlers can show the content straight away.
        sdk._ready[placement] = true;
        sdk.OnContentReady.Fire(placement);
    });
}

bool SimulatedTapjoySdk::IsContentReady(const std::string& placement) const {
    const auto it = _ready.find(placement);
    return it != _ready.end() && it->second;
}

void SimulatedTapjoySdk::ShowContent(const std::string& placement) {
    ++ShowCalls;
    const Answer answer = IsContentReady(placement) ? Next(ShowAnswers) : Answer::Fail;
    if (answer != Answer::Succeed) return;
    // Readiness is spent at the call, not when the content appears, so a second ShowContent needs
    // another request first.
    _ready[placement] = false;
    Later([placement](SimulatedTapjoySdk& sdk) {
        sdk.OnContentShow.Fire(placement);
        auto self = sdk._self;
        // A presenter may keep this closure longer than the SDK lives, hence the check of the
        // cell. Going through Later posts the dismissal separately from the show event, even
        // without a presenter.
        auto dismissed = [self, placement] {
            if (*self) (*self)->Later([placement](SimulatedTapjoySdk& again) { again.OnContentDismiss.Fire(placement); });
        };
        if (sdk._presenter)
            sdk._presenter(placement, dismissed);
        else
            dismissed();
    });
}

void SimulatedTapjoySdk::Credit(int32_t amount) {
    // Added in 64 bits so the sum cannot overflow before clamping: 2147483647 plus 1 stays
    // 2147483647, and 10 plus -25 gives 0.
    const int64_t sum = static_cast<int64_t>(_balance) + amount;
    _balance = static_cast<int32_t>(std::clamp<int64_t>(sum, 0, std::numeric_limits<int32_t>::max()));
}

}  // namespace platform::offerwall
