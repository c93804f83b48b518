/*
 * Connects the game to player support: the Helpshift SDK on Android and iOS, a web page in the
 * browser elsewhere. PostLoad installs the SDK, and _helpshift stays null until that has
 * succeeded, so the calls that need it do nothing before then. Opening the FAQ or a conversation
 * on a phone sends a freshly built set of player and device fields along. In the other direction,
 * the SDK reports events to a listener, and the start of a conversation switches on the upload of
 * the player's state.
 */
#include "account/controller/HelpshiftController.h"

#include "account/cloud/AccountGameServices.h"
#include "account/controller/CloudController.h"
#include "account/support/SystemBrowser.h"
#include "analytics/client/GameAnalytics.h"
#include "auth/braincloud/BrainCloudAuthService.h"
#include "config/controller/AbTestController.h"
#include "config/controller/GeoInformationController.h"
#include "core/context/Configs.h"
#include "core/context/HearthmereContext.h"
#include "core/controller/VersionController.h"
#include "core/state/GameState.h"
#include "engine/core/Engine.h"
#include "foundation/logging/Log.h"
#include "foundation/util/CompositeFormat.h"

namespace Dozered::Core::Controller {

using QF::Utils::Logger::Log;

namespace {

bool IsPhone() { return Context::Configs::IsAndroid() || Context::Configs::IsIos(); }

// The value is a string whatever the type says: Field("boolean", "True") gives {"type": "boolean",
// "value": "True"}.
nlohmann::json Field(const char* type, std::string value) { return {{"type", type}, {"value", std::move(value)}}; }

// Two active tests give "group 'a' name 'x', group 'b' name 'y'"; without the controller or active
// tests the text is empty.
std::string ActiveTestsText() {
    auto* abTests = Core::State::GameState::TryGet<AbTestController>();
    std::string text;
    if (!abTests) return text;
    for (const auto& [group, name] : abTests->ActiveTests()) {
        if (!text.empty()) text += ", ";
        text += "group '" + group + "' name '" + name + "'";
    }
    return text;
}

// Google Play is the fallback for every platform the three tests do not match.
std::string StoreName() {
    if (Context::Configs::IsIos()) return "App Store";
    if (Context::Configs::IsUWP()) return "Microsoft Store";
    if (Context::Configs::IsAmazon()) return "Amazon";
    return "Google Play";
}

std::string OsName() {
    if (Context::Configs::IsAndroid()) return "Android";
    if (Context::Configs::IsIos()) return "iOS";
    return "PC";
}

}  // namespace

// Event names other than this one are ignored. The owner is tested because the SDK can still call
// the listener after the controller's destructor has detached it.
void HelpshiftEventsListener::HandleHelpshiftEvent(const std::string& eventName, const nlohmann::json&) {
    if (eventName == "conversationStart" && _owner) _owner->TryEnableStateUpload();
}

HelpshiftController::HelpshiftController(Core::State::GameState& owner) : BaseStateController(owner) {}

HelpshiftController::~HelpshiftController() {
    // The SDK may outlive this controller: its listener stops reaching it.
    if (_eventsListener) _eventsListener->Forget();
}

bool HelpshiftController::IsAvailable() { return !Context::Configs::IsEditor(); }

// A phone needs the installed SDK, other platforms just the browser; in the editor the answer is
// false in both cases.
bool HelpshiftController::IsActive() const { return IsAvailable() && (_helpshift || !IsPhone()); }

void HelpshiftController::PostLoad() {
    BaseStateController::PostLoad();
    InitHelpshift();
}

// Logs the player out but keeps the SDK, so a following PostLoad does not install it a second
// time.
void HelpshiftController::Reset() {
    BaseStateController::Reset();
    if (_helpshift) _helpshift->Logout();
}

void HelpshiftController::InitHelpshift() {
    if (!IsPhone() || !IsAvailable() || _helpshift) return;
    auto sdk = platform::support::HelpshiftSdk::Instance();
    // With no instance the problem is logged and _helpshift stays null: on phones IsActive is then
    // false and the Show methods do nothing.
    if (!sdk) {
        Log::TraceException(HelpshiftException("HelpshiftX SDK is available but instance is null"), true);
        return;
    }
    const auto& settings = Context::Configs::Current();
    sdk->Install(settings.HelpshiftAppId.Reveal(), settings.HelpshiftDomainName,
                 {{"enableInAppNotification", "yes"}, {"enableLogging", "yes"}});
    // Ownership is shared because the SDK gets the listener too; the controller keeps its own
    // pointer to be able to detach itself later.
    _eventsListener = std::make_shared<HelpshiftEventsListener>(this);
    sdk->SetHelpshiftEventsListener(_eventsListener);
    // Set last, so a non-null _helpshift means that both the installation and the listener
    // registration are done.
    _helpshift = std::move(sdk);
}

// Built anew for each request, so the fields show the current state. Any source may be missing,
// for instance before sign-in or without a running engine; its field is still sent, with a neutral
// value such as "0", "False" or an empty text.
nlohmann::json HelpshiftController::CreateConfig() {
    const auto& services = Account::AccountGameServices::Current();
    const bool payer = services.isPayer && services.isPayer();
    const float spent = services.totalMoneySpent ? services.totalMoneySpent() : 0.0f;
    auto* engine = engine::Engine::TryCurrent();
    auto* geo = Core::State::GameState::TryGet<GeoInformationController>();
    auto* configs = Core::State::GameState::TryGet<VersionController>();
    const auto version = Context::HearthmereContext::Version();
    const auto analyticsId = Analytics::GameAnalytics::Instance().UserId();
    nlohmann::json fields = nlohmann::json::object();
    fields["paid"] = Field("boolean", payer ? "True" : "False");
    fields["total_spent"] = Field("number", QF::Utils::ToInvariantString(spent));
    fields["system_total_ram"] = Field("number", std::to_string(engine ? engine->Device().SystemMemorySizeMb() : 0));
    fields["country"] = Field("singleline", geo ? geo->UserCountryCode() : std::string());
    fields["a_b_tests"] = Field("multiline", ActiveTestsText());
    fields["build_version"] = Field("singleline", version ? version->ClientVerString() : std::string());
    fields["config_version"] = Field("singleline", configs ? configs->Version() : std::string());
    fields["apps_list"] = Field("dropdown", AppsListTitle);
    fields["os_list"] = Field("dropdown", OsName());
    fields["id"] = Field("singleline", QF::Auth::BrainCloud::BrainCloudAuthService::ProfileId().value_or(""));
    fields["store_name"] = Field("dropdown", StoreName());
    fields["analytics_id"] = Field("singleline", analyticsId ? analyticsId->ToString() : std::string());
    // The double braces make an object with the single key customIssueFields, to which callers can
    // add further keys.
    return {{"customIssueFields", std::move(fields)}};
}

void HelpshiftController::ShowFaq() {
    if (!IsPhone()) {
        Account::OpenInBrowser(HelpshiftDesktopUrl);
        return;
    }
    if (_helpshift) _helpshift->ShowFAQs(CreateConfig());
}

// Off the phones the configuration is dropped, since the web page takes none.
void HelpshiftController::ShowConversation(nlohmann::json configuration) {
    if (!IsPhone()) {
        Account::OpenInBrowser(HelpshiftDesktopUrl);
        return;
    }
    if (_helpshift) _helpshift->ShowConversation(configuration);
}

// Off the phones the fields would go unused, so they are not collected.
void HelpshiftController::ShowDefaultConversation() {
    if (!IsPhone()) return ShowConversation({});
    ShowConversation(CreateConfig());
}

void HelpshiftController::ShowReviewConversation() {
    if (!IsPhone()) return ShowConversation({});
    auto configuration = CreateConfig();
    // The tag sits beside customIssueFields at the top level and tells these conversations from
    // the default ones.
    configuration["tags"] = nlohmann::json::array({"feedback_button"});
    ShowConversation(std::move(configuration));
}

// A token that arrives before the SDK is installed is dropped, not stored for later.
void HelpshiftController::RegisterPushToken(const std::string& token) {
    if (_helpshift) _helpshift->RegisterPushToken(token);
}

void HelpshiftController::HandlePushNotification(const std::map<std::string, std::string>& data) {
    if (_helpshift) _helpshift->HandlePushNotification(data);
}

void HelpshiftController::TryEnableStateUpload() {
    auto* cloud = Core::State::GameState::TryGet<CloudController>();
    // If uploading is already enabled, neither the override nor an extra save is needed.
    if (!cloud || cloud->IsStateUploadEnabled()) return;
    // The override has to be set before the save, so that the saved state contains it and the
    // upload that follows already sees it.
    cloud->SetIsAnonymousStateUploadOverrideEnabled(true);
    Owner().SaveAndUpload(true);
}

}  // namespace Dozered::Core::Controller
