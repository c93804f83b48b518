/*
 * Runs the game against a local HTTP server that answers its country lookup. SetUp points the
 * game's geo-IP URL at that server, so a test sets answer before it starts the game or asks for
 * another lookup. WaitForSources then runs the game until the answer has been taken in.
 */
#pragma once

#include <httplib.h>

#include <atomic>
#include <chrono>
#include <thread>

#include "config/controller/GeoInformationController.h"
#include "tests/config/AbTestWorld.h"
#include "tests/support/LocalHttpServer.h"

// The country lookup: the game over a local geo-IP service whose answer the test sets.
namespace abtesttest {

using Dozered::Core::Controller::GeoInformationController;
using Dozered::Core::Controller::StoreCountryDetector;
using Dozered::Core::Controller::UserCountrySource;

class GeoInformation : public AbTestWorld {
protected:
    void SetUp() override {
        AbTestWorld::SetUp();
        server.Server().Get("/geo", [this](const httplib::Request&, httplib::Response& res) {
            res.set_content(answer, "application/json");
            ++hits;
        });
        server.Start();
        Dozered::Core::Controller::AbTestServices::Current().GeoIpUrl = server.BaseUrl() + "/geo";
    }
    GeoInformationController& Geo() { return Game().Require<GeoInformationController>(); }
    // Both sources answered (the simulated store answers within a frame).
    void WaitForSources(int expectedHits = 1) {
        // hits is not reset here, so expectedHits counts requests since it was last zero: 2 after
        // a second lookup. IsLookingUp is checked too, because the server counts a hit before the
        // game has handled the answer.
        ASSERT_TRUE(RunUntil(
            [&] {
                std::this_thread::sleep_for(std::chrono::milliseconds(1));
                return hits >= expectedHits && !Geo().IsLookingUp();
            },
            5000));
        Step(2);
    }

    testkit::LocalHttpServer server;
    std::string answer = R"({"country_code":"DE","country_name":"Germany"})";
    std::atomic<int> hits = 0;
};

}  // namespace abtesttest
