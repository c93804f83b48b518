/*
 * Exercises the simulated backend through its client, comparing reason codes and JSON answers and
 * sometimes looking into the service's store. The fixture's helpers wrap asynchronous calls in
 * Await, so each reads as one synchronous step, while tests about timing use Start and count
 * frames themselves. Most requests need a session, which is why most tests log in first. The store
 * test stands apart and runs without an engine.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/io/FileSystem.h"
#include "platform/backend/ReasonCodes.h"
#include "platform/backend/SimulatedBackendStore.h"
#include "tests/support/TempDir.h"

#include <cerrno>
#include "tests/platform/BackendTestSupport.h"

namespace {

using namespace platform::backend;
using backendtest::BackendFixture;
using backendtest::Outcome;
using nlohmann::json;

class SimulatedBackendTest : public BackendFixture {
protected:
    Outcome LoginAnonymous() {
        return Await([&](auto s, auto f) { Client().AuthenticateAnonymous(s, f); });
    }
    // With forceCreate an unknown identity gets a new profile; without it the login fails with
    // MissingProfileError.
    Outcome Login(AuthenticationType type, const std::string& id, const std::string& token, bool forceCreate = true) {
        return Await([&](auto s, auto f) { Client().Authenticate(type, id, token, forceCreate, s, f); });
    }
    // The version is the one the caller expects to replace, and -1 turns the check off. The type
    // is fixed to "Main", so all uploads of a profile go to the same singleton.
    Outcome Upload(const std::string& data, int version) {
        return Await([&](auto s, auto f) {
            Client().EntityService().UpdateSingleton("Main", data, AclNoneJson, version, s, f);
        });
    }
    Outcome GetMain() {
        return Await([&](auto s, auto f) { Client().EntityService().GetSingleton("Main", s, f); });
    }
    Outcome Attach(AuthenticationType type, const std::string& id, const std::string& token) {
        return Await([&](auto s, auto f) { Client().IdentityService().AttachIdentity(type, id, token, s, f); });
    }
    Outcome Identities() {
        return Await([&](auto s, auto f) { Client().IdentityService().GetIdentities(s, f); });
    }
};

// Every step of the state file's write is checked: a failed one (a close that
// reports a lost write among them) is a failed save with its diagnostic, and
// the stored state stays as it was.
TEST(SimulatedBackendStoreTest, AFailedWriteStepIsAFailedSaveAndKeepsTheStoredState) {
    testkit::TempDir folder;
    const auto file = folder.Path() / "state.json";
    std::vector<std::string> diagnostics;
    SimulatedBackendStore store(file, [&](const std::string& line) { diagnostics.push_back(line); });
    // This first successful save gives the failing rounds a known file content to be compared
    // with.
    store.CreateProfile("app", "first", 1);
    ASSERT_TRUE(store.Save());
    const auto saved = engine::FileSystem::ReadAllText(file);
    for (const char* failing : {"open", "write", "flush", "close", "rename"}) {
        SCOPED_TRACE(failing);
        // Each round changes the store in memory before saving. Otherwise the file would match the
        // saved text even if the failed save had written it.
        store.CreateProfile("app", std::string("p-") + failing, 2);
        // The hook returns an errno value to fail the named step and 0 to let the others run, so
        // each round reaches one step further into the write.
        engine::FileSystem::SetFaultHookForTests([failing](std::string_view step, const std::filesystem::path&) {
            return step == failing ? EIO : 0;
        });
        // Cleared per round, so the count below proves one diagnostic for this step and not a
        // running total.
        diagnostics.clear();
        EXPECT_FALSE(store.Save());
        // The hook is global to the file system, so it is removed before the file is read back and
        // before other tests run.
        engine::FileSystem::SetFaultHookForTests(nullptr);
        EXPECT_EQ(diagnostics.size(), 1u);
        EXPECT_EQ(engine::FileSystem::ReadAllText(file), saved);
    }
    // The failed rounds left their five profiles in memory, so a save without faults now writes
    // them and the file finally differs.
    EXPECT_TRUE(store.Save());
    EXPECT_NE(engine::FileSystem::ReadAllText(file), saved);
}

TEST_F(SimulatedBackendTest, AnswersArriveOnALaterFrameInTheOrderSent) {
    std::vector<int> order;
    Client().AuthenticateAnonymous([&](const std::string&) { order.push_back(1); }, {});
    // Sent before the login has answered, so there is no session yet and the call ends in its
    // failure callback. The order must hold between a success and a failure too.
    Client().IdentityService().GetIdentities({}, [&](int, int, const std::string&) { order.push_back(2); });
    EXPECT_TRUE(order.empty());
    Step(Server().LatencyFrames() + 1);
    EXPECT_EQ(order, (std::vector<int>{1, 2}));
}

TEST_F(SimulatedBackendTest, AnonymousLoginCreatesAProfileAndStoresTheDeviceIds) {
    const Outcome login = LoginAnonymous();
    ASSERT_TRUE(login.success) << login.body;
    const json data = login.Json()["data"];
    // The service sends this flag as a string, not as a JSON boolean.
    EXPECT_EQ(data["newUser"], "true");
    EXPECT_TRUE(data["server_time"].is_number_integer());
    EXPECT_TRUE(Client().IsAuthenticated());
    EXPECT_EQ(Client().ProfileId(), data["profileId"]);
    EXPECT_EQ(Client().GetStoredProfileId(), data["profileId"]);
    EXPECT_FALSE(Client().GetStoredAnonymousId().empty());
}

TEST_F(SimulatedBackendTest, CloudCopySurvivesARestartOfServiceAndClient) {
    ASSERT_TRUE(LoginAnonymous().success);
    ASSERT_TRUE(Upload(R"({"client_ver":1,"states":{"b":1,"a":2}})", -1).success);
    const std::string profileId = Client().ProfileId();

    // With both sides replaced, what is left is the service's state file and the ids stored on the
    // device. Reconnect has to find the profile from these alone.
    RestartServer();
    RestartClient();
    EXPECT_FALSE(Client().IsAuthenticated());
    const Outcome reconnect = Await([&](auto s, auto f) { Client().Reconnect(s, f); });
    ASSERT_TRUE(reconnect.success) << reconnect.body;
    EXPECT_EQ(Client().ProfileId(), profileId);

    // The version can be read from parsed JSON, but member order can't: nlohmann::json sorts keys,
    // so "b","a" would come back as "a","b". The check after it therefore searches the raw body.
    const json entity = GetMain().Json()["data"];
    EXPECT_EQ(entity["version"], 1);
    // The stored document keeps its members in the order written.
    EXPECT_NE(GetMain().body.find(R"("states":{"b":1,"a":2})"), std::string::npos);
}

TEST_F(SimulatedBackendTest, SessionsDoNotSurviveARestartOfTheService) {
    ASSERT_TRUE(LoginAnonymous().success);
    RestartServer();
    // Just the service was replaced, so the client sends its old session. Once NoSession has come
    // back, the client no longer counts as authenticated either.
    const Outcome read = GetMain();
    EXPECT_FALSE(read.success);
    EXPECT_EQ(read.reasonCode, ReasonCodes::NoSession);
    EXPECT_FALSE(Client().IsAuthenticated());
}

TEST_F(SimulatedBackendTest, SingletonVersionsAreEnforced) {
    ASSERT_TRUE(LoginAnonymous().success);
    struct Step {
        int expectedVersion;
        bool success;
        int versionAfter;
    };
    // The rows run in order on one entity, each starting from the version the row before left.
    // Expecting 5 creates version 1, expecting 1 moves it to 2, the same 1 is then stale, 3 is
    // ahead, and -1 moves it to 3.
    const std::vector<Step> steps{
        {5, true, 1},    // a new entity takes any expected version
        {1, true, 2},    // the current version
        {1, false, 2},   // a stale one
        {3, false, 2},   // a future one
        {-1, true, 3},   // no check
    };
    for (const auto& step : steps) {
        const Outcome upload = Upload(R"({"n":1})", step.expectedVersion);
        EXPECT_EQ(upload.success, step.success) << step.expectedVersion;
        if (upload.success) {
            EXPECT_EQ(upload.Json()["data"]["version"], step.versionAfter);
        } else {
            EXPECT_EQ(upload.reasonCode, ReasonCodes::EntityVersionMismatch);
        }
        // Read back after refusals as well, to show that a refused upload left the version alone.
        EXPECT_EQ(GetMain().Json()["data"]["version"], step.versionAfter);
    }

    const std::string id = GetMain().Json()["data"]["entityId"];
    // The steps above ended at version 3, so deleting with 2 is stale and deleting with 3 goes
    // through.
    const Outcome staleDelete =
        Await([&](auto s, auto f) { Client().EntityService().DeleteEntity(id, 2, s, f); });
    EXPECT_EQ(staleDelete.reasonCode, ReasonCodes::EntityVersionMismatch);
    EXPECT_TRUE(Await([&](auto s, auto f) { Client().EntityService().DeleteEntity(id, 3, s, f); }).success);
    // Reading a singleton that doesn't exist answers with null data.
    EXPECT_TRUE(GetMain().Json()["data"].is_null());
}

TEST_F(SimulatedBackendTest, RefusesEntityDataThatIsNotAJsonObject) {
    ASSERT_TRUE(LoginAnonymous().success);
    // Covers empty text, valid JSON that is an array, and malformed JSON. The version is -1, so a
    // version mismatch can't be what refuses them.
    for (const char* data : {"", "[1]", "{broken"}) {
        const Outcome upload = Upload(data, -1);
        EXPECT_FALSE(upload.success) << data;
        EXPECT_EQ(upload.reasonCode, ReasonCodes::InvalidRequest) << data;
    }
}

TEST_F(SimulatedBackendTest, ListsEntitiesOfATypeMadeByTheOperators) {
    ASSERT_TRUE(LoginAnonymous().success);
    // Created on the service itself, not by the client, and the client then finds it by type in
    // its own profile.
    const std::string id = Server().CreateEntity(backendtest::AppId, Client().ProfileId(), "Compensation",
                                                 nlohmann::ordered_json{{"coins", 50}});
    ASSERT_FALSE(id.empty());
    const Outcome list = Await([&](auto s, auto f) { Client().EntityService().GetEntitiesByType("Compensation", s, f); });
    const json entities = list.Json()["data"]["entities"];
    ASSERT_EQ(entities.size(), 1u);
    EXPECT_EQ(entities[0]["entityId"], id);
    EXPECT_EQ(entities[0]["entityType"], "Compensation");
    EXPECT_EQ(entities[0]["data"]["coins"], 50);
    // A delete of what is gone already succeeds.
    EXPECT_TRUE(Await([&](auto s, auto f) { Client().EntityService().DeleteEntity(id, -1, s, f); }).success);
    EXPECT_TRUE(Await([&](auto s, auto f) { Client().EntityService().DeleteEntity(id, -1, s, f); }).success);
}

TEST_F(SimulatedBackendTest, IdentityRulesOfAttachAndDetach) {
    // Gives "fb-other" to a separate profile. Logout(true) also forgets the device's ids, so the
    // anonymous login after it starts a new profile instead of returning to this one.
    ASSERT_TRUE(Login(AuthenticationType::Facebook, "fb-other", "tok").success);
    ASSERT_TRUE(Await([&](auto s, auto f) { Client().Logout(true, s, f); }).success);
    ASSERT_TRUE(LoginAnonymous().success);

    struct Case {
        AuthenticationType type;
        std::string id;
        int reasonCode;  // 0: success
    };
    // The order matters: "fb-second" is refused because "fb-mine" already fills the Facebook
    // place, while "fb-other" is refused earlier because another profile owns it.
    const std::vector<Case> attaches{
        {AuthenticationType::Facebook, "fb-other", ReasonCodes::MergeProfiles},
        {AuthenticationType::Facebook, "fb-mine", 0},
        {AuthenticationType::Facebook, "fb-second", ReasonCodes::DuplicateIdentityType},
        {AuthenticationType::Universal, "user", 0},
    };
    for (const auto& c : attaches) {
        const Outcome attach = Attach(c.type, c.id, "pw");
        EXPECT_EQ(attach.success, c.reasonCode == 0) << c.id;
        // A success leaves the outcome's reason code at its default 0, which is why 0 can stand
        // for success in the table.
        EXPECT_EQ(attach.reasonCode, c.reasonCode) << c.id;
    }
    // The two refused attaches must leave nothing behind. The text can be compared exactly because
    // dump() writes sorted keys without spaces.
    EXPECT_EQ(Identities().Json()["data"]["identities"].dump(), R"({"Facebook":"fb-mine","Universal":"user"})");

    auto detach = [&](AuthenticationType type, const std::string& id, bool continueAnonymous) {
        return Await([&](auto s, auto f) {
            Client().IdentityService().DetachIdentity(type, id, continueAnonymous, s, f);
        });
    };
    EXPECT_EQ(detach(AuthenticationType::Google, "g", true).reasonCode, ReasonCodes::MissingIdentityError);
    // Allowed without continueAnonymous because the Universal identity still remains. Detaching
    // that last one would leave an anonymous profile, so it is refused until the flag is true.
    EXPECT_TRUE(detach(AuthenticationType::Facebook, "fb-mine", false).success);
    EXPECT_EQ(detach(AuthenticationType::Universal, "user", false).reasonCode,
              ReasonCodes::DowngradingToAnonymousError);
    EXPECT_TRUE(detach(AuthenticationType::Universal, "user", true).success);
}

TEST_F(SimulatedBackendTest, ProviderLoginsCheckCredentialsAndProfiles) {
    // Makes a token valid for one id: "g1" needs "token-of-g1", so "forged" fails.
    Server().SetTokenVerifier([](AuthenticationType, const std::string& id, const std::string& token) {
        return token == "token-of-" + id;
    });
    // The token is good here but no profile exists and creation is off. This has to run before the
    // login that creates the profile.
    EXPECT_EQ(Login(AuthenticationType::Google, "g1", "token-of-g1", false).reasonCode,
              ReasonCodes::MissingProfileError);
    // Creation is on by default in this call, and a token that doesn't match must still not
    // produce a profile.
    EXPECT_EQ(Login(AuthenticationType::Google, "g1", "forged").reasonCode, ReasonCodes::TokenDoesNotMatchUser);
    ASSERT_TRUE(Login(AuthenticationType::Google, "g1", "token-of-g1").success);
    const std::string profileId = Client().ProfileId();
    ASSERT_TRUE(Await([&](auto s, auto f) { Client().Logout(true, s, f); }).success);
    // With creation off, success proves that the login found the existing profile, as the "false"
    // flag and the equal id confirm.
    const Outcome again = Login(AuthenticationType::Google, "g1", "token-of-g1", false);
    ASSERT_TRUE(again.success);
    EXPECT_EQ(again.Json()["data"]["newUser"], "false");
    EXPECT_EQ(Client().ProfileId(), profileId);
}

TEST_F(SimulatedBackendTest, UniversalPasswordsAreCheckedAndNeverStoredInClear) {
    // The first login creates the user and sets its password, which the later logins are compared
    // with.
    ASSERT_TRUE(Login(AuthenticationType::Universal, "tester", "hunter2").success);
    ASSERT_TRUE(Await([&](auto s, auto f) { Client().Logout(true, s, f); }).success);
    EXPECT_EQ(Login(AuthenticationType::Universal, "tester", "wrong").reasonCode, ReasonCodes::TokenDoesNotMatchUser);
    EXPECT_TRUE(Login(AuthenticationType::Universal, "tester", "hunter2").success);
    // Reads the state file as plain text, so the password would be found wherever it was stored.
    // Finding "tester" shows that the user really was written and the search didn't pass on a file
    // without it.
    const auto state = engine::FileSystem::ReadAllText(Server().Store().File());
    ASSERT_TRUE(state);
    EXPECT_EQ(state->find("hunter2"), std::string::npos);
    EXPECT_NE(state->find("tester"), std::string::npos);
}

TEST_F(SimulatedBackendTest, AnonymousLoginWithAStaleProfileIdIsASwitchOfProfiles) {
    // Plants a profile id that this device's anonymous login doesn't belong to. The service
    // reports a switch of profiles instead of quietly creating one.
    Client().SetStoredProfileId("profile-of-someone-else");
    EXPECT_EQ(LoginAnonymous().reasonCode, ReasonCodes::SwitchingProfiles);
    // With both device ids cleared, the same call is a first login again and succeeds.
    Client().ResetStoredProfileId();
    Client().ResetStoredAnonymousId();
    EXPECT_TRUE(LoginAnonymous().success);
}

TEST_F(SimulatedBackendTest, ReconnectCreatesNothing) {
    ASSERT_TRUE(LoginAnonymous().success);
    // Logout(false) ends the session but keeps the device's ids, which Reconnect needs to find the
    // profile.
    ASSERT_TRUE(Await([&](auto s, auto f) { Client().Logout(false, s, f); }).success);
    EXPECT_FALSE(Client().GetStoredAnonymousId().empty());
    EXPECT_TRUE(Await([&](auto s, auto f) { Client().Reconnect(s, f); }).success);

    // A device whose profile is gone from the service can't reconnect.
    Server().Store().DeleteProfile(backendtest::AppId, Client().ProfileId());
    // Deleting through the store left the device's ids in place, so the client still asks for the
    // old profile and must get an error, not a new profile.
    EXPECT_EQ(Await([&](auto s, auto f) { Client().Reconnect(s, f); }).reasonCode, ReasonCodes::MissingProfileError);
}

TEST_F(SimulatedBackendTest, DeletedUserIsGoneWithItsDeviceIds) {
    ASSERT_TRUE(LoginAnonymous().success);
    // Copied before the deletion, since the client's stored id is cleared along with the user and
    // the store lookup below still needs it.
    const std::string profileId = Client().ProfileId();
    ASSERT_TRUE(Await([&](auto s, auto f) { Client().PlayerStateService().DeleteUser(s, f); }).success);
    EXPECT_FALSE(Client().IsAuthenticated());
    EXPECT_TRUE(Client().GetStoredProfileId().empty());
    EXPECT_TRUE(Client().GetStoredAnonymousId().empty());
    EXPECT_EQ(Server().Store().FindProfile(backendtest::AppId, profileId), nullptr);
}

TEST_F(SimulatedBackendTest, ProviderLoginTakesTheDeviceAlongForLaterReconnects) {
    ASSERT_TRUE(Login(AuthenticationType::Apple, "apple-1", "tok").success);
    const std::string profileId = Client().ProfileId();
    // The new client has no session and is given no Apple credentials, so Reconnect can succeed
    // only if the provider login had stored ids on the device.
    RestartClient();
    ASSERT_TRUE(Await([&](auto s, auto f) { Client().Reconnect(s, f); }).success);
    EXPECT_EQ(Client().ProfileId(), profileId);
}

TEST_F(SimulatedBackendTest, MergeJoinsTheOtherProfileIntoTheCurrentOne) {
    // Builds the profile to be merged, with an entity in it, and then logs out with the ids
    // forgotten so the next login gets a different profile.
    ASSERT_TRUE(Login(AuthenticationType::Facebook, "fb", "tok").success);
    ASSERT_TRUE(Upload(R"({"who":"facebook"})", -1).success);
    const std::string otherProfile = Client().ProfileId();
    ASSERT_TRUE(Await([&](auto s, auto f) { Client().Logout(true, s, f); }).success);

    ASSERT_TRUE(LoginAnonymous().success);
    const std::string current = Client().ProfileId();
    const Outcome merge = Await([&](auto s, auto f) {
        Client().IdentityService().MergeIdentity(AuthenticationType::Facebook, "fb", "tok", s, f);
    });
    ASSERT_TRUE(merge.success);
    // The profile that is signed in survives. It takes over the Facebook identity and the "Main"
    // entity, and the other profile disappears from the store.
    EXPECT_EQ(merge.Json()["data"]["profileId"], current);
    EXPECT_EQ(Identities().Json()["data"]["identities"]["Facebook"], "fb");
    EXPECT_EQ(GetMain().Json()["data"]["data"]["who"], "facebook");
    EXPECT_EQ(Server().Store().FindProfile(backendtest::AppId, otherProfile), nullptr);
    // Merging needs an existing owner of the identity; an unknown one is an error and creates
    // nothing to merge.
    EXPECT_EQ(Await([&](auto s, auto f) {
                  Client().IdentityService().MergeIdentity(AuthenticationType::Google, "nobody", "tok", s, f);
              }).reasonCode,
              ReasonCodes::MissingProfileError);
}

TEST_F(SimulatedBackendTest, SmartSwitchLeavesTheAnonymousLogin) {
    ASSERT_TRUE(LoginAnonymous().success);
    const std::string anonymous = Client().ProfileId();
    const Outcome sw = Await([&](auto s, auto f) {
        Client().SmartSwitchAuthenticate(AuthenticationType::GameCenter, "gc-1", "", true, s, f);
    });
    ASSERT_TRUE(sw.success);
    EXPECT_NE(Client().ProfileId(), anonymous);
    // The test itself never logs out, so the one request counted was sent by the smart switch
    // while leaving the anonymous profile.
    EXPECT_EQ(Server().CountRequests(BackendOperations::Logout), 1);
}

TEST_F(SimulatedBackendTest, RejectsAWrongAppSecret) {
    // Replaces the credentials given in SetUp. The secret is judged at the login, so that is where
    // the refusal shows.
    Client().Init(backendtest::Url, "not-the-secret", backendtest::AppId, "1.0.0");
    const Outcome login = LoginAnonymous();
    EXPECT_EQ(login.status, StatusCodes::Forbidden);
    EXPECT_EQ(login.reasonCode, ReasonCodes::AppCredentialsRejected);
}

TEST_F(SimulatedBackendTest, ClientWithoutSetUpOrServiceFails) {
    // The three cases fail in different ways: a client without set-up answers with its own reason
    // code, an address with no service behind it ends like a timeout, and an empty address throws
    // directly from Init.
    Client().ResetWrapper(false);
    EXPECT_EQ(LoginAnonymous().reasonCode, ReasonCodes::ClientNotInitialized);
    Client().Init("sim://nowhere", backendtest::Secret, backendtest::AppId, "1.0.0");
    EXPECT_EQ(LoginAnonymous().reasonCode, ReasonCodes::ClientNetworkErrorTimeout);
    EXPECT_THROW(Client().Init("", "s", "a", "v"), std::invalid_argument);
}

TEST_F(SimulatedBackendTest, ScriptedFailuresReplacedAnswersAndDelays) {
    // A scripted failure is used up by one request, so the login after the checks succeeds without
    // any reset.
    Server().FailNext(BackendOperations::Authenticate, 12345, 500);
    const Outcome failed = LoginAnonymous();
    EXPECT_EQ(failed.status, 500);
    EXPECT_EQ(failed.reasonCode, 12345);
    EXPECT_FALSE(Client().IsAuthenticated());

    ASSERT_TRUE(LoginAnonymous().success);
    Server().RespondNext(BackendOperations::GetIdentities, "not json");
    // The replaced answer isn't JSON, so the raw body is compared; Json() would throw on it.
    EXPECT_EQ(Identities().body, "not json");

    // "*" matches whichever operation comes next. The delay is the whole wait and not an addition
    // to the usual latency: nothing after 29 frames, the answer on the 30th.
    Server().DelayNext("*", 30);
    auto delayed = Start([&](auto s, auto f) { Client().IdentityService().GetIdentities(s, f); });
    Step(29);
    EXPECT_FALSE(delayed->done);
    Step(1);
    EXPECT_TRUE(delayed->done);
}

TEST_F(SimulatedBackendTest, HeldAnswersWaitForTheirRelease) {
    // A held answer ignores the frame count, so 50 steps leave it pending. After the release it
    // still needs one frame to be delivered.
    Server().HoldNext(BackendOperations::Authenticate);
    auto held = Start([&](auto s, auto f) { Client().AuthenticateAnonymous(s, f); });
    Step(50);
    EXPECT_FALSE(held->done);
    EXPECT_EQ(Client().PendingCount(), 1u);
    Server().ReleaseHeld();
    Step(1);
    EXPECT_TRUE(held->done);
    EXPECT_TRUE(held->success);
}

TEST_F(SimulatedBackendTest, UnreachableNetworkTimesOut) {
    Server().SetReachable(false);
    auto call = Start([&](auto s, auto f) { Client().AuthenticateAnonymous(s, f); });
    // Pins the timeout to its exact frame: one step before the limit the call is open, and the
    // next step fails it.
    Step(Server().TimeoutFrames() - 1);
    EXPECT_FALSE(call->done);
    Step(1);
    EXPECT_EQ(call->reasonCode, ReasonCodes::ClientNetworkErrorTimeout);
    // The service counted no login, so the failure came about without the request ever reaching
    // it.
    EXPECT_EQ(Server().CountRequests(BackendOperations::Authenticate), 0);
}

TEST_F(SimulatedBackendTest, DamagedStateFileFallsBackToItsBackup) {
    // The login causes the first write and the upload the second, so the backup holds a state from
    // before the upload. That is why the check at the end asks for profiles and not for the
    // entity.
    ASSERT_TRUE(LoginAnonymous().success);
    ASSERT_TRUE(Upload(R"({"n":1})", -1).success);  // a second write leaves a backup
    const auto file = Server().Store().File();
    ASSERT_TRUE(engine::FileSystem::WriteAllText(file, "{ truncated"));
    RestartServer();
    EXPECT_FALSE(Server().Store().Profiles(backendtest::AppId).empty());
}

TEST_F(SimulatedBackendTest, DamagedStateFileWithoutBackupIsKeptAside) {
    // A folder and address of its own keep this service apart from the fixture's, and there is no
    // earlier write that could have left a backup.
    const auto file = DataDir() / "broken" / "state.json";
    ASSERT_TRUE(engine::FileSystem::WriteAllText(file, "{ truncated"));
    std::vector<std::string> messages;
    SimulatedBrainCloudServer server("sim://other", file, [&](const std::string& m) { messages.push_back(m); });
    // The message arrives during construction, because the state file is loaded there.
    EXPECT_EQ(messages.size(), 1u);
    auto aside = file;
    // Appends to the whole name, giving "state.json.damaged". The damaged text must be kept there
    // unchanged.
    aside += ".damaged";
    EXPECT_EQ(engine::FileSystem::ReadAllText(aside), "{ truncated");
}

TEST_F(SimulatedBackendTest, ProfanityCheckFindsWordsAndFlaggedContacts) {
    ASSERT_TRUE(LoginAnonymous().success);
    // One flag switches all three contact checks together, so a case runs either with word
    // matching alone or with contacts counted as well.
    auto check = [&](const std::string& text, bool flags) {
        return Await([&](auto s, auto f) {
                   Client().ProfanityService().ProfanityCheck(text, std::nullopt, flags, flags, flags, s, f);
               })
            .Json()["data"]["foundCount"]
            .get<int>();
    };
    // Contact checks are on here, so an ordinary name must not be mistaken for a contact.
    EXPECT_EQ(check("Chef Anna", true), 0);
    EXPECT_EQ(check("a BadWord here", false), 1);
    // The same text is checked twice: the mail address counts for nothing with the flags off and
    // for one with them on.
    EXPECT_EQ(check("mail me at a@b.io", false), 0);
    EXPECT_EQ(check("mail me at a@b.io", true), 1);
    // The web address and the phone number are counted separately, which gives 2.
    EXPECT_EQ(check("see www.example.com or +1 555 123 4567", true), 2);
}

}  // namespace
