// The ads' records, their networks' and ad system's inputs, and the analytics
// client's files (FuzzReaders.cpp lists every reader).
#include <chrono>
#include <cstdlib>
#include <exception>
#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/io/BoundedJson.h"
#include "engine/io/Resources.h"
#include "adnetwork/cache/CacheStateManager.h"
#include "adnetwork/config/AppConfigProvider.h"
#include "adnetwork/enable/RemoteConfigLoader.h"
#include "adnetwork/remote/brellix/BrellixSerializers.h"
#include "adnetwork/remote/brellix/MetadataHandler.h"
#include "adnetwork/remote/epom/EpomResponseSerializer.h"
#include "adnetwork/remote/vast/VastParser.h"
#include "adnetwork/state/AdNetworkState.h"
#include "adnetwork/user/IpResolver.h"
#include "adnetwork/utils/SpriteUtils.h"
#include "adnetwork/utils/TextUtils.h"
#include "ads/controller/AdvertisementControllerState.h"
#include "ads/controller/OfferwallController.h"
#include "ads/offerwall/FakeTapjoyWrapper.h"
#include "ads/system/config/AdConfig.h"
#include "ads/system/history/AdSystemDeviceStateManager.h"
#include "ads/system/history/AdSystemGlobalStateManager.h"
#include "ads/system/utils/AdSystemUtils.h"
#include "ads/window/LocalizationManager.h"
#include "analytics/client/AnalyticsEventState.h"
#include "analytics/client/CustomAnalyticsPersistentState.h"
#include "engine/io/FileSystem.h"
#include "tests/fuzz/FuzzReaderGroups.h"

namespace fs = std::filesystem;

namespace hm::fuzz {

// Fills the shared map with one reader per input family, each a pair of callbacks: the first
// returns seed texts, the second feeds one text to the parsers. Assigning through the map's index
// operator replaces a reader already stored under the same name. The callbacks outlive this call,
// so those that need a folder hold a copy of the path rather than the reference parameter.
// Malformed text is expected to end in a caught exception or a refused result; an exception type
// that a catch doesn't name leaves the reader.
void AddAdReaders(std::map<std::string, Reader>& readers, const fs::path& resources, const fs::path& work) {
    // The ads record of the save: placement maps, dates and the ad system's history.
    readers["ads-record"] = {
        [] {
            // The two seeds sit at opposite ends: one fills nested maps, dates and counters, the
            // other carries little more than a version, so most members are absent. AdSystemState
            // holds JSON inside a string, not a nested object.
            return std::vector<Bytes>{
                R"({"cfg_ver":3,"NextRefreshTime":"2024-06-01T10:20:30Z","TotalAdWatchedCount":{"energy_refill":3},"TotalAdWatchStartCount":{"energy_refill":4},"LastWatchTime":{"energy_refill":"2024-06-01T10:00:00Z"},"DayInfo":{"PlacementUsesCount":{"upgrade":1},"AdWatchCount":{"upgrade":1},"LastWatchLevel":{},"AtLeastOneLevelWon":true},"LifeTimeRevenue":0.5,"NoAdsEndTime":"0001-01-01T00:00:00Z","AdSystemState":"{}","LevelsPassedSinceLastRewardVideo":2})",
                R"({"cfg_ver":1,"NeedCheckForNoAds":true})"};
        },
        [](const Bytes& text) {
            std::string error;
            const auto json = engine::BoundedJson<nlohmann::ordered_json>::TryParse(text, error);
            // A valid document can still be an array, a number or null. Those stop here, so
            // from_json is only ever given an object.
            if (!json || !json->is_object()) return;
            try {
                Dozered::Core::Controller::State::AdvertisementControllerState record;
                from_json(*json, record);
                nlohmann::ordered_json again;
                // Writing the record back runs the serializer on whatever values the parser let
                // through, such as odd dates or counts. The result isn't compared with the input;
                // only the act of writing is exercised.
                to_json(again, record);
            } catch (const std::exception&) {
            }
        }};

    // The simulated offerwall's account in the device storage, and the offerwall's record of the save.
    readers["offerwall-account"] = {
        [] {
            // The first two seeds have the shape of the simulated account, the third that of the
            // save's record. Every text goes to both parsers, so each also meets documents meant
            // for the other.
            return std::vector<Bytes>{
                R"({"CoinsDeliveryTimes":[{"Item1":"2024-06-01T10:20:30Z","Item2":25}],"Balance":50})",
                R"({"CoinsDeliveryTimes":[],"Balance":0})",
                R"({"cfg_ver":0,"NoticeWindowLastShowTime":"2024-06-01T10:20:30Z","OfferwallLastShowTime":"0001-01-01T00:00:00Z","TapjoyRewardsReceivedCount":2,"TotalTapjoyRevenue":2.5})"};
        },
        [](const Bytes& text) {
            std::string error;
            // This call stands outside the try block below, so refusal has to come back as an
            // empty result with the reason in error. Only an accepted account is written back.
            if (const auto account = Dozered::Core::Controller::Offerwall::FakeTapjoyWrapper::BalanceState::FromJson(text, error))
                (void)account->ToJson();
            // The text is parsed afresh because FromJson took the raw string and left no document
            // behind. The early return here therefore skips only the controller record, the
            // account having already been tried.
            const auto json = engine::BoundedJson<nlohmann::ordered_json>::TryParse(text, error);
            if (!json || !json->is_object()) return;
            try {
                Dozered::Core::Controller::State::OfferwallControllerState record;
                from_json(*json, record);
                nlohmann::ordered_json again;
                to_json(again, record);
            } catch (const std::exception&) {
            }
        }};

    // The analytics client's files: a queued event and the persistent state.
    readers["analytics-files"] = {
        [] {
            // Adjacent literals join into one string, so the five pieces up to the first comma
            // make the event and the four after it the persistent state. The values sit at edges:
            // LastSessionIndex is 2147483647 and UserEventCounter -2147483648, the limits of a
            // signed 32-bit integer, the event time has seven fractional digits, and several
            // members are null.
            return std::vector<Bytes>{
                R"({"Id":"0f8fad5b-d9cb-469f-a165-70867728950e","EventName":"level_won",)"
                R"("SessionId":"7c9e6679-7425-40de-944b-e07fc1f90ae7","UserId":null,)"
                R"("EventTime":"2027-01-15T08:00:00.1234567+00:00","UserProperties":{"store":"amazon"},)"
                R"("EventProperties":{"level":"3"},"RetryCount":2,"LastRequestTime":"9999-12-31T23:59:59+00:00",)"
                R"("IsLastConnectionError":false})",
                R"({"FirstSeen":"0001-01-01T00:00:00Z","UserId":null,"PermanentUserProperties":{"a":null},)"
                R"("IsUserIdDirty":true,"LastTrackedVersion":"1.4","StartVersion":null,)"
                R"("LastSessionId":"7c9e6679-7425-40de-944b-e07fc1f90ae7","LastSessionIndex":2147483647,)"
                R"("LastUploadError":null,"UserEventCounter":-2147483648})"};
        },
        [](const Bytes& text) {
            // Each parser has its own try block. With a shared one, a text refused as an event
            // would never reach the persistent state's parser, and the second seed would lose its
            // purpose.
            try {
                QF::Analytics::AnalyticsEventState::FromJson(text);
            } catch (const std::exception&) {
            }
            try {
                QF::Analytics::CustomAnalyticsPersistentState::FromJson(text);
            } catch (const std::exception&) {
            }
        }};

    // The ad window's locale table, read as the English fallback table.
    const fs::path localeRoot = work / "ad_locales";
    // LocalizationManager isn't handed any text, so the input travels through a file: it is
    // written under a scratch root, the resource root is pointed there, one key is looked up and
    // the former root is put back. The file path and the root are shared by all runs, so inputs
    // must be taken one at a time.
    readers["ad_locale"] = {
        [resources] { return std::vector<Bytes>{ReadFile(resources / "QuillfernAdCommon" / "Locales" / "English.json")}; },
        [localeRoot](const Bytes& bytes) {
            // The folders remain from one input to the next; create_directories accepts ones that
            // already exist, so repeated runs pass.
            fs::create_directories(localeRoot / "QuillfernAdCommon" / "Locales");
            WriteFile(localeRoot / "QuillfernAdCommon" / "Locales" / "English.json", bytes);
            // Has to be read before SetRoot, or the scratch folder itself would be remembered and
            // later readers would look for their resources there.
            const fs::path previous = engine::Resources::Root();
            engine::Resources::SetRoot(localeRoot);
            auto settings = std::make_shared<const Quillfern::AdCommon::AdCommonSettings>(
                nullptr, [](Quillfern::AdCommon::LogType, std::string_view) {},
                [](Quillfern::AdCommon::LogType, std::string_view, const Quillfern::AdCommon::FormatArgs&) {},
                [](std::exception_ptr) {});
            // Construction and lookup both happen between the two SetRoot calls, so the fuzzed
            // table is the one in place whichever of them opens the file.
            Quillfern::AdCommon::LocalizationManager manager(settings);
            manager.GetLocalizedValueByKey("Loading");
            engine::Resources::SetRoot(previous);
        }};

    // The in-house ad network's inputs: its built-in app configuration (read
    // as its provider reads it, for the program's platform keys), its state in
    // the preferences, the answers of the public-IP echo and the country
    // lookup, taken apart as the resolvers take them, and the remote enable
    // document from the ad CDN.
    readers["adnetwork-inputs"] = {
        [resources] {
            // The shipped JSON files come first, and the pushed texts add the shapes they may not
            // cover: the saved state, the lookup answers and the enable document.
            std::vector<Bytes> seeds = FilesUnder(resources / "VelloranAdNetwork", ".json");
            seeds.push_back(R"({"Analytics":{"FirstStartUserId":null,"IsFirstStartEventSent":false,"SessionIndex":0}})");
            // Four fields split by semicolons, with the three-letter code third, after the address
            // and the two-letter code.
            seeds.push_back("203.0.113.7;DE;DEU;Germany");
            // The leading space and the trailing carriage return and line feed give Trim something
            // to remove at both ends.
            seeds.push_back(" 203.0.113.7\r\n");
            seeds.push_back(R"({"is_enabled":true,"start_session":-1})");
            return seeds;
        },
        [](const Bytes& text) {
            namespace Network = Quillfern::VelloranAdNetwork;
            auto common = std::make_shared<const Quillfern::AdCommon::AdCommonSettings>(
                Quillfern::AdCommon::BackgroundMuteCallback{}, [](auto, std::string_view) {},
                [](auto, std::string_view, const Quillfern::AdCommon::FormatArgs&) {}, [](std::exception_ptr) {});
            // The provider takes its platform from its settings, so the same text is read once for
            // each key, with a new provider every pass to keep results from carrying over. Its
            // callback refers to text by reference, which holds because the provider is destroyed
            // before the pass ends.
            for (const char* platform : {"Amazon", "QA", ""}) {
                Network::Internal::Config::AppConfigProvider provider(
                    common, std::make_shared<const Network::AdNetworkSettings>(platform),
                    [&text] { return std::optional<std::string>(text); });
                (void)provider.IsConfigAvailable();
            }
            // Only std::runtime_error counts as a proper refusal here. The JSON library's own
            // exceptions derive from std::exception directly, so one that leaked out of Parse
            // unconverted would escape this handler and show up as a finding.
            try {
                if (auto state = Network::Internal::State::PersistantState::Parse(text)) (void)state->ToJson();
            } catch (const std::runtime_error&) {
            }
            try {
                (void)Network::Internal::Enable::RemoteConfig::Parse(text);
            } catch (const std::runtime_error&) {
            }
            (void)Network::Internal::User::GeoResolver::TryExtractThreeLetterCountryCode(text);
            (void)Network::Internal::Utils::Trim(text);
        }};

    // The in-house ad system's documents: the ad configuration (built in,
    // downloaded or kept on the device), the ad history in the "ads" record
    // with its day rollover, and the device state with its Base64 copy; and
    // file names as the cache takes them.
    readers["ad-system-inputs"] = {
        [resources] {
            std::vector<Bytes> seeds = FilesUnder(resources / "AdSystem", ".json");
            seeds.push_back(R"({"Version":"2","Interstitials":[{"Id":"a","Image":"promo.png","AppIcon":"icon.png"}],)"
                            R"("RewardedVideos":[{"Id":"r","Video":"promo.mp4"}],"RewardedRules":{"Paying":{"DailyLimit":-1}}})");
            // Totals and lists differ on purpose of coverage: one entry for the current day
            // against a TotalInternalCount of 3, and an empty RewardedHistory whose members are
            // all absent.
            seeds.push_back(R"({"CurrentDay":1717286400,"InterstitialHistory":{"CurrentDayEntries":[{"Id":"a","IsThirdParty":false,)"
                            R"("IsOffline":true,"Placement":"level_end"}],"CurrentWeekEntries":[],"TotalInternalCount":3,)"
                            R"("TotalInternalOfflineCount":1,"TotalThirdPartyCount":9},"RewardedHistory":{},"TotalThirdPartyBaseCount":2})");
            seeds.push_back(R"({"ConfigETagHash":""v1"","ConfigBase64":"eyJWZXJzaW9uIjoiMSJ9"})");
            // A bare file name for the IsSafeFileName check; to the JSON parsers it is simply
            // malformed text.
            seeds.push_back("promo.png");
            return seeds;
        },
        [work](const Bytes& text) {
            namespace AdSystem = Quillfern::AdSystem;
            try {
                (void)AdSystem::Config::AdConfig::Parse(text);
            } catch (const std::runtime_error&) {
            }
            auto common = std::make_shared<const Quillfern::AdCommon::AdCommonSettings>(
                Quillfern::AdCommon::BackgroundMuteCallback{}, [](auto, std::string_view) {},
                [](auto, std::string_view, const Quillfern::AdCommon::FormatArgs&) {}, [](std::exception_ptr) {});
            // Arguments bind by position alone, and neighbouring flags or empty optionals share a
            // type, so swapping two of them would still compile. The callbacks are left empty
            // except the last, which accepts a string and does nothing.
            auto settings = std::make_shared<const AdSystem::AdSystemSettings>(
                AdSystem::AppsFlyerLogEventCallback{}, AdSystem::IsPlayerPayerCallback{},
                AdSystem::TotalMoneySpentCallback{}, AdSystem::AmplitudeLogEventCallback{},
                AdSystem::SetUserPropertyCallback{}, false, false, false, true, std::nullopt, std::nullopt,
                std::nullopt, std::nullopt, true, true, false, AdSystem::RemoteUrlCallback{},
                AdSystem::GameTimeCallback{}, AdSystem::IsFeatureEnabledCallback{}, [](const std::string&) {});
            AdSystem::History::AdSystemGlobalStateManager history(common, settings, [] { return nullptr; });
            // No try block surrounds the history calls, so malformed text must be absorbed inside
            // the manager.
            history.LoadGlobalState(text);
            // Runs after the load and before the count and the save, so both of those see the
            // state after the rollover. The real clock is passed in, so one input may take a
            // different path on another day.
            history.TryFlushAdHistory(std::chrono::system_clock::now());
            (void)history.State().TotalAdWatchedCount();
            history.SaveGlobalState();
            // The manager below receives this folder, while the text is stored in
            // AdSystem/state.json beneath it. The write must come before LoadDeviceState, and the
            // two locations have to stay in step.
            const fs::path folder = work / "ad-system";
            (void)engine::FileSystem::WriteAllText(folder / "AdSystem" / "state.json", text);
            AdSystem::History::AdSystemDeviceStateManager device(common, folder);
            device.LoadDeviceState();
            (void)device.TryGetCachedConfigText();
            (void)AdSystem::Utils::FileUtils::IsSafeFileName(text);
        }};

    // The native-ad server's answer, read as the request manager reads it,
    // and the creative addresses and bytes it leads to: the cache's file
    // extension of an address and the picture header of a download.
    readers["native-ad-answer"] = {
        [] {
            // The second seed changes key case, gives the placement as a string and adds an
            // unknown nested member. The last is a PNG's opening bytes, with the length passed
            // explicitly because the data contains zero bytes that would otherwise end the string:
            // 8 for the signature, 4 for the chunk length, 4 for IHDR and 4 each for width and
            // height make 24, describing a 16 by 16 picture.
            return std::vector<Bytes>{
                R"({"type":"native","version":"1.2","placementId":7001,"bannerId":31,"title":"Noodle Cart",)"
                R"("icons":[{"width":96,"height":96,"url":"http://127.0.0.1:8787/creatives/icon.png"}],)"
                R"("beacons":[{"type":"impression","url":"http://127.0.0.1:8787/beacon/impression"}],)"
                R"("videos":[{"url":"http://127.0.0.1:8787/creatives/video.mp4?x=1"}],"images":[{"url":"e.png"}],)"
                R"("clickUrl":"c","rating":4.6,"customization":{"campaign_name":"c","ad_id":7,"redirect_url":"r"}})",
                R"({"TYPE":"Native","PLACEMENTID":"12","ICONS":null,"extra":[[{}]]})", "null", "",
                std::string("\x89PNG\r\n\x1a\n\0\0\0\x0dIHDR\0\0\0\x10\0\0\0\x10", 24)};
        },
        [](const Bytes& text) {
            namespace Network = Quillfern::VelloranAdNetwork::Internal;
            try {
                (void)Network::Remote::Epom::EpomResponseSerializer::Parse(text);
            } catch (const std::runtime_error&) {
            }
            const std::string extension = Network::Cache::CacheStateManager::FileExtensionOf(text);
            // The emptiness test must come first, since substr(1) on an empty string throws
            // std::out_of_range. The first character is dropped before the check, so an extension
            // of ".mp4" would be tested as "mp4".
            if (!extension.empty() && !Network::Cache::CacheStateManager::IsSafeFileName(extension.substr(1)))
                std::abort();  // an address may never name a file outside the cache's characters
            (void)Network::Utils::SpriteUtils::DecodeTexture("fuzz", std::vector<uint8_t>(text.begin(), text.end()));
        }};

    // The ad exchange's bid response as its request manager reads it, the
    // VAST markup of a bid as the video path reads it, and the ad CDN's app
    // metadata document.
    readers["exchange-answer"] = {
        [] {
            // Types vary between seeds: width is the string "320", and cat is a string in one bid
            // but an array in another. One video markup sits inside a bid's adm member, while
            // another stands alone as a Wrapper whose media address is just "x". In the metadata
            // seed, the creative's AppId "a" matches a key under Apps.
            return std::vector<Bytes>{
                R"({"id":"r1","seatbid":[{"seat":"s","group":0,"bid":[{"id":"b1","impid":"video","price":0.8,)"
                R"("adid":"cr-1","cid":"camp-2","cat":"IAB1","api":["3"],"w":"320",)"
                R"("adm":"<VAST><Ad><InLine><Creatives><Creative><Linear><MediaFiles><MediaFile>)"
                R"(https://cdn.example/a.mp4</MediaFile></MediaFiles></Linear></Creative></Creatives></InLine></Ad></VAST>",)"
                R"("ext":{"clickUrl":"c","renderUrl":"r","imageUrl":"i","creativeFormat":"VideoAd"}}]}],"nbr":null})",
                R"({"nbr":2})", R"({"seatbid":[{"bid":[{"cat":["x"]}]}]})",
                "<VAST><Ad><Wrapper><Creatives><Creative><Linear><MediaFiles><MediaFile>x</MediaFile>"
                "</MediaFiles></Linear></Creative></Creatives></Wrapper></Ad></VAST>",
                R"({"Apps":{"a":{"AppIcon":"i.png","AppName":"A","LocalizedAppTitles":{"English":"A"}}},)"
                R"("Creatives":[{"CompanyId":"c","CreativeId":"cr","AppId":"a"}]})",
                "null", ""};
        },
        [](const Bytes& text) {
            namespace Network = Quillfern::VelloranAdNetwork::Internal;
            // Built on the first input and kept for the rest of the process, so nothing tied to a
            // single input may be stored in it.
            static const auto quiet = std::make_shared<const Quillfern::AdCommon::AdCommonSettings>(
                Quillfern::AdCommon::BackgroundMuteCallback{}, [](Quillfern::AdCommon::LogType, std::string_view) {},
                [](Quillfern::AdCommon::LogType, std::string_view, const Quillfern::AdCommon::FormatArgs&) {},
                [](std::exception_ptr) {});
            try {
                (void)Network::Remote::Brellix::BrellixResponseSerializer::Parse(text);
            } catch (const std::runtime_error&) {
            }
            Network::Vast::VastVideoData video;
            // The address is examined only when TryParse returns true, as the second operand isn't
            // evaluated otherwise. If the Wrapper seed's "x" were accepted and returned as the
            // address, this check would end the process.
            if (Network::Vast::VastParser(quiet).TryParse(text, video) &&
                !Network::Vast::VastParser::IsWellFormedAbsoluteUri(video.Url))
                std::abort();  // only an absolute address leaves the reader
            try {
                (void)Network::Remote::Brellix::AppMetadataConfigHolder::Parse(text);
            } catch (const std::runtime_error&) {
            }
        }};
}

}  // namespace hm::fuzz
