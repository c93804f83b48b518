#include <httplib.h>

#include <gtest/gtest.h>

#include <sys/socket.h>

#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <mutex>

#include "adnetwork/AdNetworkBasics.h"
#include "adnetwork/user/IpResolver.h"
#include "tests/adnetwork/AdNetworkTestSupport.h"
#include "tests/support/EngineFixture.h"
#include "tests/support/LocalHttpServer.h"

namespace adnetwork_test {
namespace {

using Quillfern::VelloranAdNetwork::AdNetworkSettings;
using Quillfern::VelloranAdNetwork::Internal::User::GeoResolver;
using Quillfern::VelloranAdNetwork::Internal::User::IpResolver;
using Quillfern::VelloranAdNetwork::Internal::User::NetworkEnvironmentQueries;
using Quillfern::VelloranAdNetwork::Internal::User::NetworkInterfaceInfo;
using Quillfern::VelloranAdNetwork::Internal::Utils::AdNetworkHelper;

// A real echo and country service on 127.0.0.1, and a local host the test controls.
class IpAndCountryTest : public testkit::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        server.Server().Get("/", [this](const httplib::Request&, httplib::Response& response) {
            ++ipLookups;
            std::lock_guard lock(mutex);
            response.status = ipStatus;
            response.set_content(ipAnswer, "text/plain");
        });
        server.Server().Get("/self", [this](const httplib::Request&, httplib::Response& response) {
            ++countryLookups;
            std::lock_guard lock(mutex);
            response.set_content(countryAnswer, "text/plain");
        });
        server.Server().Get("/stall", [this](const httplib::Request&, httplib::Response& response) {
            std::unique_lock lock(mutex);
            released.wait(lock, [this] { return release; });
            response.set_content("203.0.113.9", "text/plain");
        });
        server.Start();
    }
    void TearDown() override {
        {
            std::lock_guard lock(mutex);
            release = true;
        }
        released.notify_all();
        ip.reset();
        geo.reset();
        if (auto* driver = helper.Get()) GetWorld().Destroy(*driver->Object());
        server.Stop();
        EngineFixture::TearDown();
    }

    std::shared_ptr<AdNetworkSettings> Settings(std::string platform, bool alwaysResolveIp = true,
                                                std::optional<float> timeout = std::nullopt) {
        return std::make_shared<AdNetworkSettings>(std::move(platform), nullptr, nullptr, std::nullopt, nullptr, nullptr,
                                                   nullptr, nullptr, std::nullopt, timeout, nullptr, std::nullopt, nullptr,
                                                   nullptr, alwaysResolveIp);
    }

    void Build(std::shared_ptr<AdNetworkSettings> settings, const std::string& ipPath = "/") {
        helper = AdNetworkHelper::Create(log.Settings());
        NetworkEnvironmentQueries queries;
        queries.hostName = [this] { return hostName; };
        queries.addressesOf = [this](const std::string&) { return addresses; };
        queries.interfaces = [this] {
            if (interfacesFail) throw std::runtime_error("no interfaces today");
            return interfaces;
        };
        ip = IpResolver::Create(log.Settings(), settings, helper, server.BaseUrl() + ipPath, queries);
        ip->AddOnIpResolved([this](const std::string& address) { resolved.push_back(address); });
        geo = GeoResolver::Create(log.Settings(), settings, helper, server.BaseUrl() + "/self");
    }

    // Steps frames until both lookups are over (each frame is a 60th of a second).
    void Settle() {
        ASSERT_TRUE(RunUntilWithin([&] {
            return ip->CurrentState() != IpResolver::State::InProgress &&
                   geo->CurrentState() != GeoResolver::State::InProgress;
        }));
    }

    RecordedLog log;
    testkit::LocalHttpServer server;
    std::mutex mutex;
    std::condition_variable released;
    bool release = false;
    std::string ipAnswer = "203.0.113.7\r\n";
    int ipStatus = 200;
    std::string countryAnswer = "203.0.113.7;DE;DEU;Germany";
    std::atomic<int> ipLookups{0};
    std::atomic<int> countryLookups{0};
    std::string hostName = "kitchen";
    std::vector<std::string> addresses{"192.168.1.5"};
    std::vector<NetworkInterfaceInfo> interfaces;
    bool interfacesFail = false;
    engine::Handle<AdNetworkHelper> helper;
    std::shared_ptr<IpResolver> ip;
    std::shared_ptr<GeoResolver> geo;
    std::vector<std::string> resolved;
};

TEST_F(IpAndCountryTest, TheTrimmedEchoIsTheIpAndEverySuccessIsAnnounced) {
    Build(Settings("Amazon"));
    Step(1);
    Settle();
    EXPECT_EQ(ip->IP(), "203.0.113.7");
    EXPECT_EQ(resolved, std::vector<std::string>{"203.0.113.7"});
    EXPECT_TRUE(log.Has("Quillfern.IpResolver.FireOnIpResolved: ip = '203.0.113.7'"));

    // Wi-Fi to mobile data: asked again within a minute, announced again though unchanged.
    log.reachability = InternetReachability::ReachableViaCarrierDataNetwork;
    ip->Update(60.0f);
    EXPECT_TRUE(log.Has("Quillfern.IpResolver.IsEnvironmentChanged: internetReachability: was "
                        "ReachableViaLocalAreaNetwork, now ReachableViaCarrierDataNetwork"));
    Step(1);
    Settle();
    EXPECT_EQ(ipLookups.load(), 2);
    EXPECT_EQ(resolved.size(), 2u);

    // An unchanged environment is not asked again.
    ip->Update(120.0f);
    Step(2);
    EXPECT_EQ(ipLookups.load(), 2);

    // A new local address is a new environment.
    addresses.push_back("10.0.0.2");
    ip->Update(60.0f);
    EXPECT_TRUE(log.Has("Quillfern.IpResolver.IsEnvironmentChanged: addressList length: was 1, now 2"));
    Step(1);
    Settle();
    EXPECT_EQ(ipLookups.load(), 3);
}

TEST_F(IpAndCountryTest, AnAnswerThatIsNoAddressKeepsTheOldIp) {
    Build(Settings("Amazon"));
    Step(1);
    Settle();
    ASSERT_EQ(ip->IP(), "203.0.113.7");
    const std::pair<std::string, int> answers[] = {
        {"<html>busy</html>", 200}, {"", 200}, {std::string(8000, '1'), 200}, {"oops", 503}};
    for (const auto& [answer, status] : answers) {
        {
            std::lock_guard lock(mutex);
            ipAnswer = answer;
            ipStatus = status;
        }
        hostName += "x";  // a new environment, so it is asked again
        ip->Update(60.0f);
        Step(1);
        Settle();
        EXPECT_EQ(ip->IP(), "203.0.113.7") << answer.substr(0, 20);
    }
    EXPECT_TRUE(log.Has(LogType::Error, "Quillfern.IpResolver.OnRequestDone: invalid IP found = '<html>busy</html>'"));
    EXPECT_TRUE(log.Has(LogType::Warning, "Quillfern.IpResolver.HandleRequestResult: protocol error, responseCode = 503, text = 'oops'"));
    EXPECT_EQ(resolved.size(), 1u);

    // The environment was saved with the invalid answer: no new lookup until it changes.
    const int asked = ipLookups.load();
    {
        std::lock_guard lock(mutex);
        ipAnswer = "not an address";
        ipStatus = 200;
    }
    hostName += "y";
    ip->Update(60.0f);
    Step(1);
    Settle();
    ip->Update(60.0f);
    ip->Update(60.0f);
    Step(2);
    EXPECT_EQ(ipLookups.load(), asked + 1);
}

TEST_F(IpAndCountryTest, WithoutAPlatformOnlyAnAlwaysResolvedIpIsLookedUp) {
    Build(Settings("", false));
    Step(5);
    ip->Update(3600.0f);
    geo->Update(3600.0f);
    Step(3);
    EXPECT_EQ(ipLookups.load(), 0);
    EXPECT_EQ(countryLookups.load(), 0);
    ip.reset();
    geo.reset();
    GetWorld().Destroy(*helper->Object());

    Build(Settings("", true));
    Step(1);
    Settle();
    geo->Update(3600.0f);
    Step(2);
    EXPECT_EQ(ip->IP(), "203.0.113.7");
    EXPECT_EQ(countryLookups.load(), 0);
    EXPECT_EQ(geo->CountryCode(), "");
}

TEST_F(IpAndCountryTest, WithoutServiceAddressesNothingIsAsked) {
    helper = AdNetworkHelper::Create(log.Settings());
    ip = IpResolver::Create(log.Settings(), Settings("Amazon"), helper, "");
    geo = GeoResolver::Create(log.Settings(), Settings("Amazon"), helper, "");
    Step(3);
    ip->Update(3600.0f);
    geo->Update(3600.0f);
    Step(2);
    EXPECT_EQ(ip->CurrentState(), IpResolver::State::Dirty);
    EXPECT_EQ(geo->CurrentState(), GeoResolver::State::Idle);
    EXPECT_TRUE(log.Has("Quillfern.IpResolver: no service address given"));
    EXPECT_FALSE(log.Has(LogType::Error, "Quillfern."));
}

TEST_F(IpAndCountryTest, TheCountryIsTheThirdFieldFixedOnceWithAHalfHourRetry) {
    struct Case {
        std::string text;
        std::optional<std::string> code;
    };
    const Case cases[] = {{"a;b;DEU;Germany", "DEU"}, {"a;b;DEU", "DEU"}, {"a;b;", std::nullopt},
                          {"a;b", std::nullopt},     {"", std::nullopt},  {";;X;", "X"}};
    for (const Case& c : cases) EXPECT_EQ(GeoResolver::TryExtractThreeLetterCountryCode(c.text), c.code) << c.text;

    countryAnswer = "203.0.113.7;DE;;Germany";
    Build(Settings("Amazon"));
    Step(1);
    Settle();
    EXPECT_EQ(countryLookups.load(), 1);
    EXPECT_EQ(geo->CountryCode(), "");
    EXPECT_TRUE(log.Has(LogType::Warning, "is invalid response"));

    {
        std::lock_guard lock(mutex);
        countryAnswer = "203.0.113.7;DE;DEU;Germany";
    }
    geo->Update(29.0f * 60.0f);
    Step(2);
    EXPECT_EQ(countryLookups.load(), 1);
    geo->Update(60.0f);
    Step(1);
    Settle();
    EXPECT_EQ(countryLookups.load(), 2);
    EXPECT_EQ(geo->CountryCode(), "DEU");
    EXPECT_TRUE(log.Has("Quillfern.GeoResolver.OnCountryCodeChanged: countryCode = 'DEU'"));
    EXPECT_EQ(geo->CurrentState(), GeoResolver::State::Done);

    {
        std::lock_guard lock(mutex);
        countryAnswer = "203.0.113.7;FR;FRA;France";
    }
    geo->Update(3600.0f);
    Step(2);
    EXPECT_EQ(countryLookups.load(), 2);
    EXPECT_EQ(geo->CountryCode(), "DEU");
}

TEST_F(IpAndCountryTest, WithoutANetworkTheCountryWaitsForTheFirstReachableFrame) {
    log.reachability = InternetReachability::NotReachable;
    Build(Settings("Amazon"));
    Step(5);
    EXPECT_EQ(countryLookups.load(), 0);
    EXPECT_EQ(ipLookups.load(), 0);
    log.reachability = InternetReachability::ReachableViaLocalAreaNetwork;
    Step(1);
    Settle();
    EXPECT_EQ(countryLookups.load(), 1);
    EXPECT_EQ(geo->CountryCode(), "DEU");
}

TEST_F(IpAndCountryTest, AStalledLookupEndsAtItsTimeOut) {
    Build(Settings("Amazon", true, 0.2f), "/stall");
    Step(1);
    Settle();
    EXPECT_EQ(ip->IP(), std::nullopt);
    EXPECT_TRUE(log.Has(LogType::Warning, "Quillfern.IpResolver.HandleRequestResult: error (connection? True)"));
    EXPECT_EQ(ip->Failure(), "connection error");
}

// A service that fails every lookup (asked again each minute, as the failed
// lookup saved no environment) is one warning, not an error a minute; an
// answer ends the run of failures, and the next failure warns again.
TEST_F(IpAndCountryTest, ARunOfFailedLookupsIsOneWarning) {
    const std::string failed = "Quillfern.IpResolver.HandleRequestResult: protocol error, responseCode = 503";
    const auto lookUp = [&](int status, int times) {
        {
            std::lock_guard lock(mutex);
            ipStatus = status;
        }
        for (int i = 0; i < times; ++i) {
            ip->Update(60.0f);
            Step(1);
            Settle();
        }
    };
    ipStatus = 503;
    Build(Settings("Amazon"));
    Step(1);
    Settle();
    lookUp(503, 3);
    // At least one a minute (the driver's own frames may ask once more).
    const int failedLookups = ipLookups.load();
    EXPECT_GE(failedLookups, 4);
    EXPECT_EQ(ip->Failure(), "status 503");
    EXPECT_EQ(ip->IP(), std::nullopt);
    const auto count = [&](LogType type) {
        return std::count_if(log.lines.begin(), log.lines.end(), [&](const RecordedLog::Line& line) {
            return line.type == type && line.text.find(failed) != std::string::npos;
        });
    };
    EXPECT_EQ(count(LogType::Warning), 1);
    EXPECT_EQ(count(LogType::Log), failedLookups - 1);
    EXPECT_EQ(count(LogType::Error), 0);

    lookUp(200, 1);
    EXPECT_EQ(ip->IP(), "203.0.113.7");
    EXPECT_EQ(ip->Failure(), "");
    hostName += "x";  // a new environment: asked again, and it fails again
    lookUp(503, 1);
    EXPECT_EQ(count(LogType::Warning), 2);
}

NetworkInterfaceInfo Interface(const std::string& name, NetworkInterfaceInfo::Type type,
                               std::vector<NetworkInterfaceInfo::Address> addresses) {
    return {name, type, std::move(addresses)};
}

TEST(NetworkInterfaceAddressesTest, OnlyIpv4AddressesOfEthernetAndWirelessInterfacesOutsideLoopbackCount) {
    using Type = NetworkInterfaceInfo::Type;
    const struct {
        NetworkInterfaceInfo networkInterface;
        std::vector<std::string> kept;
    } cases[] = {
        {Interface("en0", Type::Wireless80211, {{AF_INET, "192.168.1.20"}, {AF_INET6, "fe80::1"}}), {"192.168.1.20"}},
        {Interface("eth0", Type::Ethernet, {{AF_INET, "10.0.0.3"}, {AF_INET, "127.0.0.2"}}), {"10.0.0.3"}},
        {Interface("lo0", Type::Loopback, {{AF_INET, "127.0.0.1"}}), {}},
        {Interface("utun0", Type::Other, {{AF_INET, "100.64.0.1"}}), {}},
        {Interface("en1", Type::Ethernet, {{AF_INET, "not an address"}, {AF_INET6, "::1"}}), {}},
    };
    for (const auto& c : cases) {
        std::vector<std::string> kept;
        IpResolver::HandleNetworkInterface(c.networkInterface, kept);
        EXPECT_EQ(kept, c.kept) << c.networkInterface.name;
    }
    EXPECT_TRUE(IpResolver::UsesNetworkInterfaces(engine::RuntimePlatform::IPhonePlayer));
    EXPECT_FALSE(IpResolver::UsesNetworkInterfaces(engine::RuntimePlatform::Android));
    EXPECT_FALSE(IpResolver::UsesNetworkInterfaces(engine::RuntimePlatform::Desktop));
}

// This system's own interfaces, read with getifaddrs: the loopback one is there and named so.
TEST(NetworkInterfaceAddressesTest, TheSystemsInterfacesIncludeItsLoopback) {
    const auto interfaces = NetworkEnvironmentQueries::System().interfaces();
    const auto loopback = std::find_if(interfaces.begin(), interfaces.end(), [](const NetworkInterfaceInfo& i) {
        return std::any_of(i.addresses.begin(), i.addresses.end(), [](const auto& a) { return a.text == "127.0.0.1"; });
    });
    ASSERT_NE(loopback, interfaces.end());
    EXPECT_EQ(loopback->type, NetworkInterfaceInfo::Type::Loopback);
    std::vector<std::string> kept;
    IpResolver::HandleNetworkInterface(*loopback, kept);
    EXPECT_TRUE(kept.empty());
}

// As an iPhone the local addresses are the interfaces', DNS only when they have none.
class IpAndCountryOnIosTest : public IpAndCountryTest {
protected:
    void Configure(engine::EngineSettings& settings) const override {
        settings.identity.platform = engine::RuntimePlatform::IPhonePlayer;
    }
};

TEST_F(IpAndCountryOnIosTest, TheLocalAddressesAreTheInterfacesAndDnsOnlyWithoutThem) {
    using Type = NetworkInterfaceInfo::Type;
    interfaces = {Interface("en0", Type::Wireless80211, {{AF_INET, "192.168.1.20"}})};
    addresses = {"192.168.1.5"};
    Build(Settings("iOS"));
    Step(1);
    Settle();
    ASSERT_EQ(ip->IP(), "203.0.113.7");

    // DNS changes go unseen while the interfaces answer.
    addresses = {"192.168.1.5", "10.9.9.9"};
    ip->Update(60.0f);
    Step(2);
    EXPECT_EQ(ipLookups.load(), 1);

    // A new interface address is a new environment.
    interfaces[0].addresses.push_back({AF_INET, "192.168.1.21"});
    ip->Update(60.0f);
    EXPECT_TRUE(log.Has("Quillfern.IpResolver.IsEnvironmentChanged: addressList length: was 1, now 2"));
    Step(1);
    Settle();
    EXPECT_EQ(ipLookups.load(), 2);

    // Without interface addresses, and when the interfaces cannot be read, the DNS addresses count.
    interfaces = {Interface("lo0", Type::Loopback, {{AF_INET, "127.0.0.1"}})};
    ip->Update(60.0f);
    EXPECT_TRUE(log.Has("Quillfern.IpResolver.IsEnvironmentChanged: addressList now contains 192.168.1.5"));
    Step(1);
    Settle();
    interfacesFail = true;
    ip->Update(60.0f);
    EXPECT_TRUE(log.Has("Quillfern.IpResolver.GetAddressListByNetworkInterfaces: exception = no interfaces today"));
}

}  // namespace
}  // namespace adnetwork_test
