/*
 * Checks how changes in a player's outside identifiers and network address are noticed, and how
 * they are remembered. The tracker tests feed property values to a UserIdTracker and read the
 * outcome from the state manager and from two recording callbacks; a second manager made on the
 * same settings stands for the next run. The resolver tests let an IpResolver ask a local HTTP
 * server, with a fake address list as its view of the network. Time there moves by the seconds
 * handed to Update, so a minute passes without waiting.
 */
#include "analytics/client/IpResolver.h"
#include "tests/analytics/AnalyticsTestSupport.h"

namespace analytics_test {
namespace {

struct DirtyMark {
    std::string name;
    std::optional<std::string> value;
};

class UserIdTrackerTest : public AnalyticsFixture {
protected:
    void SetUp() override {
        AnalyticsFixture::SetUp();
        settings = MakeAnalyticsSettings("http://127.0.0.1:1");
        manager = std::make_unique<AnalyticsStateManager>(*settings);
        tracker = std::make_unique<UserIdTracker>(
            *settings, *manager, [this](const Guid& id) { changed.push_back(id); },
            [this](const std::string& name, const std::optional<std::string>& value, const std::optional<Guid>&) {
                marks.push_back({name, value});
            });
    }
    // The tracker was built on the manager and calls back into this fixture, so it is destroyed
    // first, while both still exist.
    void TearDown() override {
        tracker.reset();
        manager.reset();
        AnalyticsFixture::TearDown();
    }

    std::unique_ptr<AnalyticsStateManager> manager;
    std::unique_ptr<UserIdTracker> tracker;
    std::vector<DirtyMark> marks;
    std::vector<Guid> changed;
};

// The revision follows the accepted marks: the advertising id and the crash id bring it to 2, and
// the first facebook value, although none, brings it to 3. The repeated values and the names "ip"
// and "level" leave both the revision and the list of marks at 3.
TEST_F(UserIdTrackerTest, NewOutsideIdsMarkTheUserIdDirtyAndRepeatsOrOtherNamesDoNot) {
    tracker->TryMarkUserIdAsDirty("advertising_id", "ad-1");
    tracker->TryMarkUserIdAsDirty("crashlytics_id", "crash-1");
    EXPECT_EQ(manager->RuntimeState()->UserIdRevision, 2);
    EXPECT_TRUE(manager->PersistentState()->IsUserIdDirty);
    ASSERT_EQ(marks.size(), 2u);
    EXPECT_EQ(marks[1].name, "crashlytics_id");

    tracker->TryMarkUserIdAsDirty("facebook_id", std::nullopt);  // first value ever seen, even none
    tracker->TryMarkUserIdAsDirty("facebook_id", std::nullopt);
    tracker->TryMarkUserIdAsDirty("advertising_id", "ad-1");
    tracker->TryMarkUserIdAsDirty("ip", "10.0.0.1");
    tracker->TryMarkUserIdAsDirty("level", "3");
    EXPECT_EQ(manager->RuntimeState()->UserIdRevision, 3);
    EXPECT_EQ(marks.size(), 3u);

    // Stored: the next run starts at revision 1 with the dirty marker.
    AnalyticsStateManager next(*settings);
    EXPECT_EQ(next.RuntimeState()->UserIdRevision, 1);
    EXPECT_EQ(next.PersistentState()->PermanentUserProperties.at("advertising_id"), "ad-1");
}

// The first mark and the assignment each raise the revision, which gives 2. Assigning the id
// already in use still clears the dirty flag and still calls the change callback. The second
// manager reads the same id and the cleared flag, which shows that both were stored.
TEST_F(UserIdTrackerTest, AnAssignedIdIsAdoptedEvenWhenUnchanged) {
    tracker->TryMarkUserIdAsDirty("apple_id", "a");
    Guid current = *manager->PersistentState()->UserId;
    tracker->AssignNewUserId(current);
    EXPECT_FALSE(manager->PersistentState()->IsUserIdDirty);
    EXPECT_EQ(manager->RuntimeState()->UserIdRevision, 2);
    EXPECT_EQ(changed, std::vector<Guid>{current});
    AnalyticsStateManager next(*settings);
    EXPECT_EQ(next.PersistentState()->UserId, current);
    EXPECT_FALSE(next.PersistentState()->IsUserIdDirty);
}

// Reports a network environment the test controls.
class FakeAddressResolver : public IpAddressResolver {
public:
    using IpAddressResolver::IpAddressResolver;
    std::optional<std::vector<std::string>> GetAddressList(const std::string&) const override { return addresses; }
    std::string HostName() const override { return "kitchen"; }
    std::vector<std::string> addresses{"192.168.1.5"};
};

class IpResolverTest : public AnalyticsFixture {
protected:
    void SetUp() override {
        AnalyticsFixture::SetUp();
        server.Server().Get("/ip", [this](const httplib::Request&, httplib::Response& response) {
            ++lookups;
            response.set_content(answer, "text/plain");
        });
        server.Start();
        settings = MakeAnalyticsSettings("http://127.0.0.1:1");
        settings->IpEchoUrl = server.BaseUrl() + "/ip";
        auto addresses = std::make_unique<FakeAddressResolver>(*settings);
        // Taken before the move below hands ownership to the resolver. It stays usable only while
        // the resolver lives, and lets a test change the address list in the middle of a run.
        environment = addresses.get();
        resolver = std::make_unique<IpResolver>(*settings, std::move(addresses),
                                                [this](const std::string& ip) { resolved.push_back(ip); });
    }
    void TearDown() override {
        resolver.reset();
        server.Stop();
        AnalyticsFixture::TearDown();
    }
    // Advances the resolver by one update and then pumps until no lookup is in progress, so a
    // caller can check the outcome of a request at once. A failed ASSERT here leaves Tick but not
    // the test that called it.
    void Tick(float seconds) {
        resolver->Update(seconds);
        ASSERT_TRUE(PumpUntil([&] { return resolver->CurrentState() != IpResolver::State::InProgress; }));
    }

    testkit::LocalHttpServer server;
    std::string answer = "203.0.113.7\n";
    // Incremented in the server's request handler and read by the test body, hence atomic.
    std::atomic<int> lookups{0};
    FakeAddressResolver* environment = nullptr;
    std::unique_ptr<IpResolver> resolver;
    std::vector<std::string> resolved;
};

// The line break at the end of the answer is trimmed before the address is reported. After 59 + 1
// seconds the address list is the same and the count stays at 1. With a new address the next 60
// second step only turns the state to Dirty, and the update after it sends the second lookup.
TEST_F(IpResolverTest, TrimmedAnswerIsAcceptedAndAskedAgainOnlyWhenTheNetworkChanges) {
    Tick(0.016f);
    EXPECT_EQ(resolved, std::vector<std::string>{"203.0.113.7"});
    Tick(59.0f);
    Tick(1.0f);
    EXPECT_EQ(lookups, 1) << "same environment a minute later";
    environment->addresses = {"192.168.1.6"};
    Tick(60.0f);
    EXPECT_EQ(resolver->CurrentState(), IpResolver::State::Dirty);
    Tick(0.016f);
    EXPECT_EQ(lookups, 2);
    EXPECT_TRUE(Logged("IpResolver.IsEnvironmentChanged: addressList now contains 192.168.1.6"));
}

TEST_F(IpResolverTest, AnswerThatIsNoAddressIsRetriedAMinuteLater) {
    answer = "<html>busy</html>";
    Tick(0.016f);
    EXPECT_TRUE(resolved.empty());
    EXPECT_TRUE(Logged("IpResolver.HandleRequestResult: text = '<html>busy</html>' does not contain valid IP address"));
    answer = "203.0.113.8";
    // Half of the minute has passed, so the corrected answer is not fetched yet. The second half
    // and one more short update bring the second lookup.
    Tick(30.0f);
    EXPECT_EQ(lookups, 1);
    Tick(30.0f);
    Tick(0.016f);
    EXPECT_EQ(lookups, 2);
    EXPECT_EQ(resolved, std::vector<std::string>{"203.0.113.8"});
}

TEST_F(IpResolverTest, NothingIsAskedWhileDisabledOrOffline) {
    enabled = false;
    Tick(0.016f);
    enabled = true;
    reachability = engine::NetworkReachability::NotReachable;
    Tick(0.016f);
    EXPECT_EQ(resolver->CurrentState(), IpResolver::State::Idle);
    // Leaves time for a request sent by mistake to reach the server, as the count of 0 would
    // otherwise prove little.
    PumpFor(std::chrono::milliseconds(100));
    EXPECT_EQ(lookups, 0);
}

class InterfaceAddressTest : public AnalyticsFixture {};

TEST_F(InterfaceAddressTest, AnIphoneReadsItsInterfacesFirstAndSkipsLoopback) {
    struct Case {
        engine::RuntimePlatform platform;
        bool readsInterfaces;
    };
    const Case cases[] = {{engine::RuntimePlatform::IPhonePlayer, true}, {engine::RuntimePlatform::Android, false}};
    for (const Case& c : cases) {
        UseIdentity({c.platform, engine::StoreFlavour::Desktop, engine::BuildType::Production});
        RecreateEngine();
        // Drops what was logged for the previous platform and while the engine was made again. The
        // Android case expects a message to be absent, so an old iPhone line would fail it.
        messages.clear();
        auto settings = MakeAnalyticsSettings("http://127.0.0.1:1");
        const IpAddressResolver resolver(*settings);
        resolver.GetAddressList("localhost");
        EXPECT_EQ(Logged("Quillfern.IpAddressResolver.GetAddressListByNetworkInterfaces: called"), c.readsInterfaces);
        if (!c.readsInterfaces) continue;
        EXPECT_TRUE(Logged("Quillfern.IpAddressResolver.HandleNetworkInterface: type = Loopback, id = '"));
        EXPECT_TRUE(Logged("Quillfern.IpAddressResolver.GetAddressListByNetworkInterfaces: addressList.Count = "));
        for (const auto& m : messages)
            EXPECT_EQ(m.text.find("add ipAddress = 127."), std::string::npos) << m.text;
    }
}

}  // namespace
}  // namespace analytics_test
