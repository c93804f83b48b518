/*
 * Starts a local ad server and builds the network's basics and remote side against it, so a test
 * can send real requests through remote and read the outcome from server and log. Setup runs from
 * the engine to the server to the network objects, and teardown undoes it in reverse.
 */
#pragma once

#include <memory>

#include "adnetwork/AdNetworkBasics.h"
#include "adnetwork/AdNetworkRemote.h"
#include "tests/adnetwork/AdNetworkTestSupport.h"
#include "tests/support/EngineFixture.h"
#include "tools/adserver/SimulatedAdServer.h"

namespace adnetwork_test {

// The network's way to its ads, on the QA platform, against the project's own
// ad server and creatives on 127.0.0.1.
class SimulatedAdServerFixture : public testkit::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        // Must come before BaseUrl is read for the endpoint below. If it fails, the ASSERT leaves
        // basics and remote null, which the resets in TearDown tolerate.
        ASSERT_TRUE(server.Start());
        auto settings = std::make_shared<const Quillfern::VelloranAdNetwork::AdNetworkSettings>("QA");
        Quillfern::VelloranAdNetwork::AdNetworkBasics::Options options;
        options.productName = "Hearthmere";
        options.productVersion = "1.4.2";
        basics = Quillfern::VelloranAdNetwork::AdNetworkBasics::Create(log.Settings(), settings, std::move(options));
        Quillfern::VelloranAdNetwork::AdNetworkRemote::Options remoteOptions;
        remoteOptions.endpoint = server.BaseUrl();
        remoteOptions.applicationIdentifier = "com.dozered.hearthmere";
        remote = Quillfern::VelloranAdNetwork::AdNetworkRemote::Create(*basics, std::move(remoteOptions));
    }
    void TearDown() override {
        // The remote was created from the basics, so it goes first, and both go while the server
        // and the engine still run.
        remote.reset();
        basics.reset();
        server.Stop();
        EngineFixture::TearDown();
    }

    RecordedLog log;
    adserver::SimulatedAdServer server{adserver::SimulatedAdServer::DefaultCreativesFolder()};
    std::shared_ptr<Quillfern::VelloranAdNetwork::AdNetworkBasics> basics;
    std::shared_ptr<Quillfern::VelloranAdNetwork::AdNetworkRemote> remote;
};

}  // namespace adnetwork_test
