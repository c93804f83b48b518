/*
 * Supplies a wrapper whose answers are plain fields, and a loop that steps frames until a task
 * ends. The answers that wait count the call first and read their field after the wait, so a
 * change made while a call is in flight still decides its outcome.
 */
#pragma once

#include <cstdint>
#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include "ads/offerwall/ITapjoyWrapper.h"
#include "engine/async/Waits.h"

namespace adstest {

// A wrapper whose answers the test sets; each answer may take some frames.
class ScriptedTapjoyWrapper final : public Dozered::Core::Controller::Offerwall::ITapjoyWrapper {
public:
    bool connects = true;
    bool connectThrows = false;
    int32_t balance = 0;
    bool spendConfirmed = true;
    bool showResult = true;
    int frames = 0;  // frames every answer takes
    // Raised before the wait, so refused and throwing calls are counted as well.
    int connectCalls = 0, balanceCalls = 0, spendCalls = 0, showCalls = 0, requestCalls = 0;
    // One entry per SetupTags call, the newest last.
    std::vector<std::vector<std::string>> tags;

    engine::Task<bool> Connect(engine::CancellationToken token) override {
        ++connectCalls;
        auto wait = engine::DelayFrame(frames, token);
        co_await wait;
        // Thrown after the wait, so it travels in the task and surfaces where the result is read.
        if (connectThrows) throw std::runtime_error("the SDK failed");
        co_return connects;
    }
    engine::Task<int32_t> GetCurrencyBalance(engine::CancellationToken token) override {
        ++balanceCalls;
        auto wait = engine::DelayFrame(frames, token);
        co_await wait;
        co_return balance;
    }
    engine::Task<bool> SpendCurrency(int32_t amount, engine::CancellationToken token) override {
        ++spendCalls;
        auto wait = engine::DelayFrame(frames, token);
        co_await wait;
        // A refused spend keeps the balance, so a later attempt finds the same coins.
        if (spendConfirmed) balance -= amount;
        co_return spendConfirmed;
    }
    engine::Task<bool> ShowOfferwall(std::string, engine::CancellationToken token) override {
        ++showCalls;
        auto wait = engine::DelayFrame(frames, token);
        co_await wait;
        co_return showResult;
    }
    // Answers without waiting, whatever `frames` holds.
    engine::Task<bool> RequestContent(std::string, engine::CancellationToken) override {
        ++requestCalls;
        co_return true;
    }
    void SetupTags(const std::vector<std::string>& list) override { tags.push_back(list); }
};

// Runs a task to its end over the fixture's frames; false when it did not end in time.
template <class Task, class Step>
bool Finish(Task& task, Step step, int maxFrames = 2000) {
    // Completion is checked before each step, so a finished task costs no frame; the limit keeps a
    // stuck one from hanging the test.
    for (int i = 0; i < maxFrames && !task.IsCompleted(); ++i) step();
    return task.IsCompleted();
}

}  // namespace adstest
