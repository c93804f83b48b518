#pragma once

#include <memory>
#include <string>

#include "adnetwork/remote/brellix/BrellixRemote.h"
#include "tests/adnetwork/NativeAdTestSupport.h"

namespace adnetwork_test {

// A country the test sets as it goes.
class SettableGeoResolver final : public Quillfern::VelloranAdNetwork::IGeoResolver {
public:
    const std::string& CountryCode() const override { return code; }
    std::string code;
};

class FixedResolution final : public Quillfern::AdCommon::ResolutionProvider {
public:
    FixedResolution(float width, float height) : _rect{0, 0, width, height} {}
    engine::Rect CurrentResolution() const override { return _rect; }

private:
    engine::Rect _rect;
};

inline const char* ExchangeConfigText = R"({"Apps": {
  "QA": {"Name": "hearthmere_qa", "Bundle": "com.dozered.hearthmere.qa", "ExchangeId": "exch-7",
         "DefaultInterstitialPlacementKey": "qa_interstitial", "DefaultRewardedPlacementKey": "qa_rewarded"}}})";

// The network's standing parts and its exchange path over a local server,
// whose three regions answer under "/eu", "/us" and "/ap", and whose ad CDN
// folder is "/quillfern-ads-qa".
class ExchangeFixture : public NativeAdFixture {
protected:
    static constexpr const char* Cdn = "/quillfern-ads-qa";

    void BuildExchange(Setup setup = Setup(), float width = 1280, float height = 720) {
        setup.geo = geo;
        if (setup.configText == std::optional<std::string>(AppConfigText)) setup.configText = ExchangeConfigText;
        Build(setup);
        namespace Brellix = Quillfern::VelloranAdNetwork::Internal::Remote::Brellix;
        Quillfern::VelloranAdNetwork::BrellixRemote::Options options;
        options.origins = {{Brellix::EndpointRegion::Europe, server.BaseUrl() + "/eu"},
                           {Brellix::EndpointRegion::America, server.BaseUrl() + "/us"},
                           {Brellix::EndpointRegion::Asia, server.BaseUrl() + "/ap"}};
        options.cdnOrigin = server.BaseUrl();
        options.resolutionProvider = std::make_shared<FixedResolution>(width, height);
        options.clock = [this] { return now; };
        exchange = Quillfern::VelloranAdNetwork::BrellixRemote::Create(*basics, remote->cachedRequestManager, options);
    }

    void TearDown() override {
        exchange.reset();
        NativeAdFixture::TearDown();
    }

    int Posts(const std::string& path) const {
        int count = 0;
        for (const auto& method : server.Methods()) count += method == "POST " + path;
        return count;
    }

    std::shared_ptr<SettableGeoResolver> geo = std::make_shared<SettableGeoResolver>();
    std::shared_ptr<Quillfern::VelloranAdNetwork::BrellixRemote> exchange;
};

}  // namespace adnetwork_test
