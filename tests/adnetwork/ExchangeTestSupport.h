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

    void BuildExchange(Setup setup = Setup(), float width = 1280, float height = 720);
    void TearDown() override;

    int Posts(const std::string& path) const {
        int count = 0;
        for (const auto& method : server.Methods()) count += method == "POST " + path;
        return count;
    }

    std::shared_ptr<SettableGeoResolver> geo = std::make_shared<SettableGeoResolver>();
    std::shared_ptr<Quillfern::VelloranAdNetwork::BrellixRemote> exchange;
};

}  // namespace adnetwork_test
