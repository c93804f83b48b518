/*
 * Runs the privacy flow against a simulated mediation SDK while the test plays the user who
 * answers the consent form. Starting the ad adapters registers a listener, initializes the SDK and
 * waits until that listener raises initialized; a form request only adds a line to calls and parks
 * its callback in answer. A test therefore starts the flow, steps the engine until answer is set,
 * invokes it and then reads the preferences and logged events. The SDK instance, the service table
 * and the analytics singleton are process-wide, so set-up installs or resets them and tear-down
 * puts them back.
 */
#pragma once

#include <atomic>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "account/privacy/CmpUtils.h"
#include "account/privacy/PrivacyFlow.h"
#include "analytics/client/GameAnalytics.h"
#include "core/context/Configs.h"
#include "engine/async/Waits.h"
#include "engine/core/Engine.h"
#include "engine/io/InputLimits.h"
#include "engine/io/Preferences.h"
#include "platform/ads/MediationSdk.h"
#include "platform/device/AdvertisingIdPlatform.h"
#include "tests/account/AccountFixture.h"
#include "tests/account/AccountWindowsPlayer.h"
#include "tests/foundation/LogCapture.h"
#include "tests/ui/MetaSceneFixture.h"

namespace accounttest {

using Dozered::Manager::Room::AttUtils;
using Dozered::Manager::Room::CmpUtils;
using Dozered::Manager::Room::PrivacyFlow;
using Dozered::Manager::Room::PrivacyFlowServices;
using platform::ads::SimulatedMediationSdk;

// The privacy flow over the mediation stand-in's consent platform, whose form
// the test answers, on an Android device, with the real windows.
class PrivacyFlowTest : public AccountWindowsPlayer {
protected:
    void SetUp() override {
        AccountWindowsPlayer::SetUp();
        Dozered::Analytics::GameAnalytics::Instance().Reset();
        sdk = std::make_shared<SimulatedMediationSdk>();
        sdk->SetLoadDelay(std::chrono::milliseconds(0));
        platform::ads::MediationSdk::SetInstance(sdk);
        // Held by reference so that the hooks below land in the shared table the flow works with;
        // a copy would leave that table untouched.
        auto& services = PrivacyFlowServices::Current();
        // The ad provider as the game wires it: up once the SDK reported, GDPR as it said.
        services.initializeAdAdapters = [this]() -> engine::Task<void> {
            // The listener is registered before Initialize, or a report made during that call
            // would reach nobody and the wait below could not end.
            auto listener = std::make_shared<Listener>(this);
            sdk->SetListener(listener);
            sdk->Initialize();
            auto up = engine::WaitUntil([this] { return initialized.load(); });
            co_await up;
        };
        // Both flags count: until the SDK has reported, the answer is false even when the
        // configuration already says GDPR.
        services.isGdpr = [this] { return initialized && gdpr; };
        // The form is not answered here. The callback moves into the member so that the test picks
        // the moment and the text of the answer.
        sdk->SetConsentForm([this](bool existing, std::function<void(std::optional<std::string>)> answered) {
            calls.push_back(existing ? "form for an existing user" : "form");
            answer = std::move(answered);
        });
    }
    void TearDown() override {
        // The listener holds a raw pointer to this fixture, so it is detached first; a late report
        // would otherwise write into a destroyed object.
        sdk->SetListener(nullptr);
        PrivacyFlowServices::Current() = {};
        platform::ads::MediationSdk::SetInstance(nullptr);
        Dozered::Analytics::GameAnalytics::Instance().Reset();
        // A test that moved to another platform leaves the fixture's own behind.
        Dozered::Context::Configs::ResetForTests();
        AccountWindowsPlayer::TearDown();
    }
    // Changes one flag and writes the rest of the configuration back as it was. Call it before the
    // flow starts: the listener copies the flag into gdpr at the SDK's report, and a later change
    // does not reach it.
    void SetGdprRegion(bool value) {
        auto configuration = sdk->Configuration();
        configuration.ConsentFlowGdpr = value;
        sdk->SetConfiguration(configuration);
    }
    // The consent events logged so far, as trigger/result.
    std::vector<std::string> ConsentEvents() {
        // Other operations and event names are skipped, but a consent event without a trigger or
        // result, or with one that is no string, throws and so fails the test.
        std::vector<std::string> events;
        for (const auto& call : Dozered::Analytics::GameAnalytics::Instance().DelayedEvents())
            if (call.Operation == "LogEvent" && call.Name == "consent_update")
                events.push_back(std::get<std::string>(call.Properties.at("trigger")) + "/" +
                                 std::get<std::string>(call.Properties.at("result")));
        return events;
    }
    engine::Preferences& Prefs() { return GetEngine().Prefs(); }

    struct Listener final : platform::ads::IMediationListener {
        explicit Listener(PrivacyFlowTest* owner) : owner(owner) {}
        void OnSdkInitialized(const platform::ads::SdkConfiguration& c) override {
            // Stored before initialized, so whoever sees initialized raised also reads the
            // reported region.
            owner->gdpr = c.ConsentFlowGdpr;
            owner->initialized = true;
        }
        void OnAdLoaded(platform::ads::AdFormat, const platform::ads::AdInfo&) override {}
        void OnAdLoadFailed(platform::ads::AdFormat, const platform::ads::ErrorInfo&) override {}
        void OnAdDisplayed(platform::ads::AdFormat, const platform::ads::AdInfo&) override {}
        void OnAdDisplayFailed(platform::ads::AdFormat, const platform::ads::ErrorInfo&, const platform::ads::AdInfo&) override {}
        void OnAdHidden(platform::ads::AdFormat, const platform::ads::AdInfo&) override {}
        void OnAdRevenuePaid(platform::ads::AdFormat, const platform::ads::AdInfo&) override {}
        void OnRewardReceived(const platform::ads::AdInfo&) override {}
        PrivacyFlowTest* owner;
    };

    std::shared_ptr<SimulatedMediationSdk> sdk;
    std::vector<std::string> calls;
    // Empty until a form is requested, which is how a test tells that the form is open. Calling it
    // while empty throws, so wait for it first.
    std::function<void(std::optional<std::string>)> answer;
    std::atomic<bool> initialized{false};
    std::atomic<bool> gdpr{false};
};

}  // namespace accounttest
