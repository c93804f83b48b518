// The readers of outside and stored input that the fuzzers feed, each with
// its seeds: the game's own files and records, and generated documents
// that stretch the readers' limits (many keys, long strings, deep nesting,
// extreme numbers and dates).
//
// Readers: config-xml (configuration files through the mapper), pack
// (configuration pack archives), save (save documents), bundle (bundle
// archives and their documents), bundles-info (the saved bundles-info document),
// translations (translation tables, their texts formatted as the game does),
// rich-text (label texts with tags, parsed and laid out), payment-answer (the
// payment service's JSON answers, read as the payment client reads them),
// ads-record (the saved "ads" record, read as a save load reads it),
// cascade_state (the staged events' saved text), archeology_state (the
// archeology event's saved text, read by the core and by its host's record),
// tournament_state (the combo tournament's saved record with its bot board,
// read and its bots built and scored as a load does).
// win_streak_record (the saved "win_streak_event" record),
// prestige_leaderboard_record (the saved "prestige_leaderboard" record with its
// board and older fields), cross_promo_state (the cross-promotion rotation's
// saved text and the "cross_promo" record around it), cross_promo_config (its
// JSON promo list, downloaded or built in), adnetwork-inputs (the
// in-house ad network's app configuration, stored state and lookup answers),
// picture (a PNG or JPEG from outside, its size checked from its header and
// then decoded, as every picture the game shows is).
#include <zip.h>

#include <algorithm>
#include <cctype>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <functional>
#include <limits>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "account/cloud/CloudStateData.h"
#include "account/cloud/StateDataComparator.h"
#include "account/privacy/CmpUtils.h"
#include "account/privacy/PrivacyFlow.h"
#include "config/abtests/IpCountryDetector.h"
#include "config/loading/ConfigsLoaderInitializer.h"
#include "config/codecs/EnumParsers.h"
#include "config/mapper/BaseConfig.h"
#include "config/mapper/CustomXmlParser.h"
#include "config/mapper/ReflectionCache.h"
#include "config/model/LocaleConfig.h"
#include "config/packs/DisposableZipFile.h"
#include "content/bundles/assetbundles/BundlesInfoHolder.h"
#include "content/bundles/assetbundles/BundlesInfoState.h"
#include "core/context/ServiceSettings.h"
#include "core/utils/JsonUtils.h"
#include "economy/rewards/RewardAssetsRecord.h"
#include "engine/bundles/AssetBundle.h"
#include "kitchen/play/data/KitchenPlayTypes.h"
#include "meta/scene/UpgradeSpritePresenter.h"
#include "engine/bundles/BundleBuilder.h"
#include "engine/bundles/detail/BundleArchive.h"
#include "engine/io/BoundedJson.h"
#include "engine/io/Resources.h"
#include "engine/ui/text/Label.h"
#include "engine/ui/text/RichText.h"
#include "foundation/logging/EngineLogger.h"
#include "foundation/util/CompositeFormat.h"
#include "foundation/util/VersionInfo.h"
#include "foundation/xml/XmlDocument.h"
#include "events/archeology/controller/ArcheologyStageArt.h"
#include "shop/offers/SaleArt.h"
#include "shop/yookassa/OrderStatus.h"
#include "shop/yookassa/YooMoneyPurchaseWrapper.h"
#include "engine/io/Resources.h"
#include "engine/sdl/SdlPlatform.h"
#include "engine/video/VideoDecoder.h"


#include "tests/fuzz/FuzzReaderGroups.h"
#include "tests/fuzz/FuzzReaders.h"

namespace fs = std::filesystem;

namespace hm::fuzz {

std::string ReadFile(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

void WriteFile(const fs::path& file, const std::string& bytes) {
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

std::vector<Bytes> FilesUnder(const fs::path& folder, const std::string& extension) {
    std::vector<Bytes> files;
    if (!fs::exists(folder)) return files;
    std::vector<fs::path> paths;
    for (const auto& entry : fs::recursive_directory_iterator(folder))
        if (entry.is_regular_file() && entry.path().string().ends_with(extension)) paths.push_back(entry.path());
    std::sort(paths.begin(), paths.end());
    for (const auto& path : paths) files.push_back(ReadFile(path));
    return files;
}

namespace {

// A ZIP archive in memory of the named texts.
Bytes Zip(const std::vector<std::pair<std::string, Bytes>>& files) {
    zip_error_t error;
    zip_error_init(&error);
    zip_source_t* buffer = zip_source_buffer_create(nullptr, 0, 0, &error);
    zip_source_keep(buffer);
    zip_t* archive = zip_open_from_source(buffer, ZIP_TRUNCATE, &error);
    for (const auto& [name, text] : files) {
        zip_source_t* source = zip_source_buffer(archive, text.data(), text.size(), 0);
        zip_file_add(archive, name.c_str(), source, ZIP_FL_OVERWRITE);
    }
    zip_close(archive);
    Bytes bytes;
    zip_stat_t stat;
    if (zip_source_stat(buffer, &stat) == 0 && zip_source_open(buffer) == 0) {
        bytes.resize(stat.size);
        zip_source_read(buffer, bytes.data(), bytes.size());
        zip_source_close(buffer);
    }
    zip_source_free(buffer);
    zip_error_fini(&error);
    return bytes;
}

// The configuration types and the parser every configuration reads through, made once.
const auto& ConfigUtils() {
    using namespace Dozered::Core::Configs;
    static const QF::Context::VersionInfo version(1, 0, 0, 0);
    static const auto settings = ConfigsLoaderInitializer::CreateSettings();
    static const auto utils = ConfigsLoaderInitializer::CreateUtils(settings, version);
    static const auto parser = [] {
        auto logger = std::make_shared<QF::Core::Utils::EngineLogger>();
        auto cache = std::make_shared<QF::Core::ConfigSerializer::ReflectionCache>(
            logger, false, settings->Types(), Dozered::EnumParsers::GetParsers(), Dozered::EnumParsers::GetSerializers());
        auto made = std::make_shared<QF::Core::ConfigSerializer::CustomXmlParser>(cache, logger);
        Dozered::BrindlecourtConfigs::Config::Main::BaseConfig::SetParserSource([made] { return made.get(); });
        return made;
    }();
    (void)parser;
    return utils;
}

}  // namespace

std::map<std::string, Reader> Readers(const fs::path& resources, const fs::path& work) {
    using namespace Dozered::Core::Configs;
    std::map<std::string, Reader> readers;

    // Every configuration file through its own configuration type, as a pack entry loads.
    readers["config-xml"] = {
        [resources] { return FilesUnder(resources / "Configs", ".xml"); },
        [](const Bytes& text) {
            const auto& utils = ConfigUtils();
            const auto document = QF::Xml::XmlDocument::TryParse(text);
            if (!document) return;
            // The file name is not in the text: try the document as several types.
            for (const std::string name : {"DefsConfig.xml", "KitchenConfig.xml", "ShopConfig.xml", "LocaleConfig.xml",
                                           "FeaturesConfig.xml", "RewardsConfig.xml", "WindowsConfig.xml"}) {
                const auto* setup = utils->TryCreateSetupByFileName(name);
                if (!setup) continue;
                try {
                    setup->Create()->Load(document->DocumentElement());
                } catch (const std::exception&) {
                }
            }
        }};

    // The geo-IP service's answer, as the country lookup takes it apart.
    readers["geoip-answer"] = {
        [] {
            return std::vector<Bytes>{R"({"country_code":"DE","country_name":"Germany"})", R"({"country_code":7})",
                                      "[\"DE\"]"};
        },
        [](const Bytes& text) {
            try {
                (void)Dozered::Core::Controller::IpCountryDetector::ParseCountryCode(text);
            } catch (const std::exception&) {
            }
        }};

    readers["pack"] = {
        [resources] {
            std::vector<std::pair<std::string, Bytes>> files;
            const auto texts = FilesUnder(resources / "Configs" / "Main", ".xml");
            for (size_t i = 0; i < texts.size() && i < 4; ++i) files.emplace_back("Main/File" + std::to_string(i) + ".xml", texts[i]);
            const Bytes small = Zip({{"a/DefsConfig.xml", "<root/>"}, {"b/DefsConfig.xml", "<r/>"}});
            // What an answer that never ends (the archive, then blanks) has sent when it is cut.
            return std::vector<Bytes>{Zip(files), small, small + std::string(64 * 1024, ' ')};
        },
        [](const Bytes& bytes) {
            try {
                const std::vector<uint8_t> data(bytes.begin(), bytes.end());
                QF::Configs::Impl::DisposableZipFile pack(data);
                const auto entries = pack.Entries();
                for (size_t i = 0; i < entries.size(); ++i) {
                    QF::Configs::Impl::DisposableZipFile::FileNameOf(entries[i].Name);
                    if (!entries[i].IsFolder) QF::Xml::XmlDocument::TryParse(pack.Read(i));
                }
            } catch (const std::exception&) {
            }
        }};

    readers["save"] = {
        [] {
            return std::vector<Bytes>{
                R"({"client_ver":104002007,"ext_changed":false,"states":{"currency":{"$type":"Dozered.Core.Controller.State.CurrencyControllerState, Hearthmere","cfg_ver":0},"version":{"$type":"Dozered.Core.Controller.State.BaseState, Hearthmere","cfg_ver":1}}})",
                R"({"client_ver":1,"states":{"player_info":{"$type":"Old.PlayerInfo, Old","cfg_ver":0,"Name":"a\u0041"}}})",
                // The player's name and avatar: chosen ones, and a name beyond its bound.
                R"({"client_ver":104002007,"states":{"player_info":{"$type":"Dozered.Core.Controller.State.PlayerInfoControllerState, Hearthmere","cfg_ver":0,"PlayerName":"Mia Rose","PlayerAvatarId":"chef","WasNamePopupShown":true}}})",
                Bytes(R"({"client_ver":104002007,"states":{"player_info":{"$type":"Dozered.Core.Controller.State.PlayerInfoControllerState, Hearthmere","cfg_ver":0,"PlayerName":")") +
                    Bytes(1100, 'a') + R"("}}})",
                // Numbers in other forms than the writer's, and counts below 0.
                R"({"client_ver":104002007,"states":{"currency":{"$type":"Dozered.Core.Controller.State.CurrencyControllerState, Hearthmere","cfg_ver":0,"Currencies":{"Soft":-0.0,"Prestige":2.0000000000000001}}}})",
                R"({"client_ver":104002007,"states":{"currency":{"$type":"Dozered.Core.Controller.State.CurrencyControllerState, Hearthmere","cfg_ver":0,"Currencies":{"Soft":1e-400,"Prestige":18446744073709551616}}}})",
                R"({"client_ver":104002007,"states":{"currency":{"$type":"Dozered.Core.Controller.State.CurrencyControllerState, Hearthmere","cfg_ver":0,"Currencies":{"Soft":"NaN"}}}})",
                R"({"client_ver":104002007,"states":{"currency":{"$type":"Dozered.Core.Controller.State.CurrencyControllerState, Hearthmere","cfg_ver":0,"Currencies":{"Soft":-1000000}},"energy":{"$type":"Dozered.Core.Controller.State.EnergyControllerState, Hearthmere","cfg_ver":1,"EnergyAmount":-5}}})",
                R"({"client_ver":1e300,"ext_changed":false,"states":{}})",
                // The session count and times: a count below 0, texts that are no dates.
                R"({"client_ver":104002007,"states":{"sessions":{"$type":"Dozered.Core.Controller.SessionControllerState, Hearthmere","cfg_ver":0,"CurrentSessionId":-4,"CurrentSessionStartTime":"not a date","PreviousSessionStartTime":12,"InstallDate":"9999-12-31T23:59:59Z"}}})",
                // The settings window's flags and dot time of the wrong types.
                R"({"client_ver":104002007,"states":{"settings_window":{"$type":"Dozered.Core.Controller.SettingsWindowState, Hearthmere","cfg_ver":0,"IsFacebookVisited":1,"IsFacebookVisitRewardCollected":"yes","SettingsButtonDotIconShown":"0000-13-40T99:00:00Z"}}})",
                // Values that name no number where one belongs, in a record and deep in a list.
                R"({"client_ver":104002007,"states":{"currency":{"$type":"Dozered.Core.Controller.State.CurrencyControllerState, Hearthmere","cfg_ver":0,"Currencies":{"Soft":2.5,"Prestige":1e300}}}})",
                R"({"client_ver":104002007,"states":{"currency":{"$type":"Dozered.Core.Controller.State.CurrencyControllerState, Hearthmere","cfg_ver":0,"Currencies":{"Soft":[[1],[[2]]]}}}})",
                R"({"client_ver":104002007,"states":{"rewards":{"$type":"Dozered.Core.Controller.State.RewardsControllerState, Hearthmere","cfg_ver":1,"Tracks":[{"Track":"General","Rewards":[{"RewardItemInfos":[{"Name":"Soft","Type":"Currency","Value":"NaN"},{"Name":"Soft","Type":"Currency","Value":18446744073709551616}],"Source":"a"}]}]}}})"};
        },
        [](const Bytes& text) {
            for (const bool local : {false, true}) Dozered::Utils::JsonUtils::TextToStateData(text, local);
        }};

    // The cloud copy as the back-end hands it, read and weighed against the running game.
    readers["cloud-copy"] = {
        [] {
            // Progress with linear and prestige levels (the largest round, as a hostile copy
            // may claim), purchases, and a copy changed outside the game.
            const auto copy = [](const std::string& round) {
                return Bytes(
                    R"({"client_ver":1,"ext_changed":false,"states":{"progress":{"$type":"Dozered.Core.Controller.State.ProgressControllerState, Hearthmere","cfg_ver":0,)"
                    R"("Episodes":{"BurgerPicnicParty":{"CompletedLevelsCount":10,"LevelIndex":10,"IsStarted":true}},)"
                    R"("PrestigeState":{"IsPrestigeRunning":true,"PrestigeRound":)" +
                    round +
                    R"(,"Episodes":{"BurgerPicnicParty":{"CompletedLevelsCount":2147483647}}}},)"
                    R"("purchases":{"$type":"Dozered.Core.Controller.State.PurchasesControllerState, Hearthmere","cfg_ver":0}}})");
            };
            return std::vector<Bytes>{copy("2"), copy("2147483647"), copy("-2147483648"),
                                      R"({"client_ver":1,"ext_changed":true,"states":{}})"};
        },
        [](const Bytes& text) {
            const auto json = QF::Utils::Serializers::Json::parse(text, nullptr, false);
            if (json.is_discarded()) return;
            Dozered::Account::Cloud::CloudStateData data;
            try {
                from_json(json, data);
            } catch (const std::exception&) {
                return;
            }
            (void)Dozered::Account::Cloud::StateDataComparator().Compare(data);
        }};

    // The live events' saved records; the ads', their networks' and the analytics' inputs.
    AddEventReaders(readers);
    AddAdReaders(readers, resources, work);

    // A video an ad plays: opened and decoded to its end (a few frames of the seeds).
    const fs::path videoFile = work / "fuzz.mp4";
    readers["video"] = {
        [] {
            std::vector<Bytes> seeds{"", "\0\0\0\x18" "ftypmp42"};
            for (const char* name : {"TestClip.mp4", "Long.mp4", "Broken.mp4"})
                if (fs::exists(fs::path(HM_VIDEO_DIR) / name)) seeds.push_back(ReadFile(fs::path(HM_VIDEO_DIR) / name));
            return seeds;
        },
        [videoFile](const Bytes& bytes) {
            WriteFile(videoFile, bytes);
            engine::video::VideoDecoder decoder;
            if (!decoder.Open(videoFile)) return;
            engine::video::DecodedFrame frame;
            for (int i = 0; i < 400 && decoder.Next(frame) == engine::video::VideoDecoder::Result::Frame; ++i) {
            }
        }};

    // A picture from outside: checked from its header, then decoded.
    readers["picture"] = {
        [] {
            std::vector<Bytes> seeds;
            const auto bytes = [](const std::vector<uint8_t>& b) { return Bytes(b.begin(), b.end()); };
            seeds.push_back(bytes(engine::sdl::EncodePng(16, 8, engine::Color::White())));
            // Headers that claim 15000 x 15000 and 8193 x 1 pixels over no data.
            seeds.push_back(std::string("\x89PNG\r\n\x1a\n\0\0\0\x0dIHDR\0\0\x3a\x98\0\0\x3a\x98\x08\x06\0\0\0", 29));
            seeds.push_back(std::string("\x89PNG\r\n\x1a\n\0\0\0\x0dIHDR\0\0\x20\x01\0\0\0\x01\x08\x06\0\0\0", 29));
            // A JPEG's frame header after an application segment.
            seeds.push_back(std::string("\xFF\xD8\xFF\xE0\0\x04\0\0\xFF\xC0\0\x11\x08\0\x20\0\x40\x03\0\0\0\0\0\0", 24));
            return seeds;
        },
        [](const Bytes& text) {
            const std::vector<uint8_t> bytes(text.begin(), text.end());
            std::string reason;
            const auto size = engine::sdl::DecodedImageSize(bytes, &reason);
            if (size && (size->first > engine::sdl::kMaxImageSide || size->second > engine::sdl::kMaxImageSide))
                std::abort();  // a picture past the bound is never decoded
            (void)engine::sdl::DecodeRgba(bytes);
        }};

    const fs::path bundleFile = work / "fuzz.bundle";
    readers["bundle"] = {
        [resources, work] {
            // The game's own record readers read the data assets as the game does.
            Dozered::Core::Rewards::RegisterRewardAssetsReader();
            Dozered::Core::Controller::RegisterArcheologyStageArtTypes();
            // The kitchen layouts' components, as the game registers them.
            Dozered::Kitchen::KitchenPlayTypes::Register();
            Dozered::Meta::Scene::UpgradeLevelSprites::RegisterTemplateTypes();
            Dozered::Core::Controller::Sales::RegisterSaleItemsAssetReader();
            std::vector<Bytes> seeds;
            std::vector<fs::directory_entry> folders;
            for (const char* root : {"BuiltInBundles", "ArcheologySetups", "SalesBundles"})
                for (const auto& entry : fs::directory_iterator(resources / root)) folders.push_back(entry);
            for (const auto& entry : folders) {
                std::string error;
                auto builder = engine::BundleBuilder::FromFolder(entry.path(), entry.path().filename().string(), error);
                if (!builder) continue;
                builder->AddData("extra", R"({"$type": "Unknown.Kind", "v": [[1, {"a": "b"}]]})");
                if (builder->Write(work / "seed.bundle", error)) seeds.push_back(ReadFile(work / "seed.bundle"));
            }
            return seeds;
        },
        [bundleFile](const Bytes& bytes) {
            WriteFile(bundleFile, bytes);
            std::string error;
            // The whole-file check a download or a cached copy passes before it is used.
            if (auto archive = engine::detail::BundleArchive::Open(bundleFile, error)) archive->CheckEntries(error);
            auto bundle = engine::AssetBundle::LoadFromFile(bundleFile, &error);
            if (!bundle) return;
            for (const std::string& name : bundle->GetAllAssetNames()) bundle->LoadAsset(name, &error);
            bundle->Unload();
        }};

    const fs::path savedInfo = work / "default.xml";
    readers["bundles-info"] = {
        [] {
            return std::vector<Bytes>{
                R"(<?xml version="1.0" encoding="utf-8"?><root version="1.2.3.4"><bundle name="kitchens_common" size="1024" hash="0123456789abcdef0123456789abcdef"/><bundle name="avatars" size="5" hash="ffffffffffffffffffffffffffffffff"/></root>)",
                // What a server that trickles and is cut off leaves; a size past 64 bits.
                R"(<?xml version="1.0" encoding="utf-8"?><root version="1.2.3.4"><bundle name="kitch)",
                R"(<root version="1.2.3.4"><bundle name="a" size="18446744073709551616" hash="0123456789abcdef0123456789abcdef"/></root>)",
                // What an answer that never ends (the document, then blanks) has sent when it is cut.
                R"(<root version="1.2.3.4"><bundle name="a" size="5" hash="0123456789abcdef0123456789abcdef"/></root>)" +
                    std::string(64 * 1024, ' ')};
        },
        [savedInfo](const Bytes& text) {
            // The saved document as the loader reads it back at start.
            WriteFile(savedInfo, text);
            try {
                QF::Bundles::AssetBundles::BundlesInfoHolder::TryCreateFromDirectory(savedInfo.parent_path().string(),
                                                                                     savedInfo.filename().string());
            } catch (const std::exception&) {
            }
            // The check a downloaded document passes before it may replace the saved one.
            static const auto version = *QF::Context::VersionInfo::FromString("1.2.3.4");
            for (const auto comparison : {QF::Bundles::AssetBundles::VersionComparison::FullVersion,
                                          QF::Bundles::AssetBundles::VersionComparison::WithoutQaRevision})
                QF::Bundles::AssetBundles::BundlesInfoState::CheckDocument(text, "default.xml", version, comparison);
            const auto document = QF::Xml::XmlDocument::TryParse(text);
            if (!document) return;
            try {
                QF::Bundles::AssetBundles::BundlesInfoHolder().Load(document->DocumentElement());
            } catch (const std::exception&) {
            }
        }};
    // A translation table as the locale controller reads one, then every text
    // formatted with arguments as a translated label is.
    readers["translations"] = {
        [resources] { return FilesUnder(resources / "Configs" / "Locales", ".xml"); },
        [](const Bytes& text) {
            const auto& utils = ConfigUtils();
            const auto document = QF::Xml::XmlDocument::TryParse(text);
            if (!document) return;
            const auto* setup = utils->TryCreateSetupByFileName("LocaleConfig.xml");
            if (!setup) return;
            try {
                auto config = setup->Create();
                config->Load(document->DocumentElement());
                const auto* table = dynamic_cast<const Dozered::Core::Config::LocaleConfig*>(config.get());
                if (!table) return;
                const std::vector<QF::Utils::FormatArg> args{QF::Utils::FormatArg(7), QF::Utils::FormatArg("x")};
                for (const auto& [id, translated] : table->Translations) {
                    try {
                        QF::Utils::FormatComposite(translated, args);
                    } catch (const std::exception&) {
                    }
                }
            } catch (const std::exception&) {
            }
        }};

    // Label texts: rich-text tags parsed and the whole text laid out in a box.
    readers["rich-text"] = {
        [] {
            return std::vector<Bytes>{
                "<b>Coins</b> <color=#FF3030>120</color> <sprite=\"icon_resource_coin\">\n<size=48>Big</size> and "
                "<i>small</i>, wrapped where the line runs out of room",
                "<color=#12345678><size=200%><b><i>x</i></b></size></color><br>\xE2\x82\xAC<sprite=x><unknown>"};
        },
        [](const Bytes& text) {
            engine::text::RichText::Parse(text, engine::text::TextStyle{});
            engine::text::Label label;
            auto& settings = label.EditSettings();
            settings.text = text;
            settings.autoSize = text.size() % 2 == 0;
            settings.overflow = engine::text::TextOverflow::Ellipsis;
            label.SetBox(engine::Rect{0, 0, 300, 120});
            label.Info();
        }};

    // The consent platform's stored values: the purpose consents and the
    // additional-consent list, as the privacy flow and the attribution start read them.
    readers["consent-values"] = {
        [] { return std::vector<Bytes>{"10111111111", "2~12.2577.3001~dv.4.5", "", "1~"}; },
        [](const Bytes& text) {
            const std::string purposes = Dozered::Manager::Room::CmpUtils::ValidPurposeConsents(text);
            (void)Dozered::Manager::Room::PrivacyFlow::GetConsentResult(purposes);
            (void)Dozered::Manager::Room::CmpUtils::GrantsProvider(text, 2577);
        }};

    // The service settings file the program is given: texts, or texts per variant.
    readers["service-settings"] = {
        [] {
            return std::vector<Bytes>{
                R"({"BrainCloudAppId": {"production": "12345", "qa": "54321"}, "PrivacyPolicyUrl": "https://a.b/c"})",
                R"({"HelpshiftAppId": {"ios": 1}, "FacebookPageUrl": 7, "Tokens": [1]})", "[]", ""};
        },
        [](const Bytes& text) {
            const auto settings = Dozered::Context::ServiceSettings::FromJsonText(text, "service-settings.json");
            (void)settings.Find("BrainCloudAppId", "production");
        }};

    // Answers of the payment service: a new payment with its page, and a
    // finished one, read field by field as the client reads them.
    readers["payment-answer"] = {
        [] {
            return std::vector<Bytes>{
                R"({"id":"2e5f1c3a-000f-5000-9000-1b68e7b15f3f","status":"pending","amount":{"value":"99.00",)"
                R"("currency":"RUB"},"description":"coins_pack_1","recipient":{"account_id":"100500","gateway_id":"100700"},)"
                R"("created_at":"2024-06-01T10:00:00.000Z","confirmation":{"type":"redirect",)"
                R"("confirmation_url":"https://yoomoney.ru/checkout/payments/v2/contract?orderId=2e5f1c3a-000f-5000-9000-1b68e7b15f3f"},)"
                R"("test":true,"paid":false,"refundable":false,"metadata":{}})",
                R"({"id":"2e5f1c3a-000f-5000-9000-1b68e7b15f3f","status":"succeeded","paid":true,"refundable":true,"test":false,)"
                R"("captured_at":"2024-06-01T10:01:12.000Z","payment_method":{"type":"bank_card","saved":false,)"
                R"("card":{"first6":"555555","last4":"4444","expiry_month":"01","expiry_year":"2030"}},"income_amount":)"
                R"({"value":"95.52","currency":"RUB"},"authorization_details":{"rrn":"603668680243","three_d_secure":{"applied":false}}})"};
        },
        [](const Bytes& text) {
            try {
                const auto json = QF::YooMoneyPurchaseWrapper::ReadPaymentAnswer(std::vector<uint8_t>(text.begin(), text.end()));
                for (const char* name : {"id", "status"}) {
                    const auto it = json.find(name);
                    if (it != json.end() && it->is_string())
                        QF::YooMoneyPurchaseWrapper::ParseOrderStatus(it->get<std::string>());
                }
                const auto confirmation = json.find("confirmation");
                if (confirmation != json.end() && confirmation->is_object()) (void)confirmation->find("confirmation_url");
                (void)json.dump();  // kept as the payment's receipt
            } catch (const QF::YooMoneyPurchaseWrapper::PaymentRequestException&) {
            }
        }};
    for (const char* name : {"save", "cloud-copy", "ads-record", "offerwall-account", "cascade_state", "analytics-files",
                             "archeology_state", "tournament_state", "win_streak_record", "prestige_leaderboard_record",
                             "cross_promo_state", "cross_promo_config", "ad_locale", "adnetwork-inputs", "ad-system-inputs", "native-ad-answer",
                             "exchange-answer", "payment-answer", "service-settings"})
        readers.at(name).format = Format::Json;
    for (const char* name : {"config-xml", "bundles-info", "translations"}) readers.at(name).format = Format::Xml;
    return readers;
}

namespace {

bool LooksLikeDate(const std::string& text) {
    return text.size() >= 10 && text[4] == '-' && text[7] == '-' && std::isdigit(static_cast<unsigned char>(text[0]));
}

// Every value of a document changed by `change`, keys kept.
template <typename Change>
void EachValue(nlohmann::ordered_json& value, const Change& change) {
    if (value.is_object() || value.is_array()) {
        for (auto& item : value) EachValue(item, change);
        return;
    }
    change(value);
}

// Variants of one of a reader's own JSON seeds that keep its fields and give
// them the values byte mutation rarely makes: numbers at and past every
// integer range, dates past the clock's range and the writer's "never",
// long strings, and long arrays.
std::vector<Bytes> StructuredVariants(const Bytes& seed) {
    const auto document = nlohmann::ordered_json::parse(seed, nullptr, false);
    if (document.is_discarded() || !document.is_structured()) return {};
    std::vector<Bytes> variants;
    const auto add = [&](const auto& change) {
        auto copy = document;
        EachValue(copy, change);
        variants.push_back(copy.dump());
    };
    for (const double number : {1e300, -1e300, 2147483648.0, -2147483649.0, 9.3e18, -9.3e18, 0.5})
        add([number](nlohmann::ordered_json& value) {
            if (value.is_number()) value = number;
        });
    add([](nlohmann::ordered_json& value) {
        if (value.is_number()) value = std::numeric_limits<uint64_t>::max();
    });
    add([](nlohmann::ordered_json& value) {
        if (value.is_number()) value = std::numeric_limits<int64_t>::min();
    });
    for (const char* date : {"0001-01-01T00:00:00Z", "9999-12-31T23:59:59.9999999+14:00", "-999999-01-01T00:00:00Z",
                             "1677-09-21T00:12:43Z", "2262-04-11T23:47:16.8547758Z", "2024-02-30T25:61:61-99:99"})
        add([date](nlohmann::ordered_json& value) {
            if (value.is_string() && LooksLikeDate(value.get<std::string>())) value = date;
        });
    add([](nlohmann::ordered_json& value) {
        if (value.is_string()) value = std::string(8192, 'x');
    });
    add([](nlohmann::ordered_json& value) {
        if (value.is_string()) value = 1e300;
        else if (value.is_number()) value = "9";
    });
    auto longArrays = document;
    // Each array gets copies of its first item as it was, and only the
    // original items are lengthened in turn: copies of lengthened items
    // would grow the document with the power of its depth.
    std::function<void(nlohmann::ordered_json&)> lengthen = [&](nlohmann::ordered_json& value) {
        if (!value.is_structured()) return;
        const size_t items = value.size();
        const auto first = value.is_array() && items > 0 ? value.front() : nlohmann::ordered_json();
        size_t index = 0;
        for (auto& item : value)
            if (index++ < items) lengthen(item);
        if (!first.is_null())
            for (int i = 0; i < 2000; ++i) value.push_back(first);
    };
    lengthen(longArrays);
    variants.push_back(longArrays.dump());
    return variants;
}

}  // namespace

std::vector<Bytes> GeneratedSeeds(Format format) {
    std::vector<Bytes> seeds;
    if (format == Format::Json) {
        Bytes keys = "{";
        for (int i = 0; i < 5000; ++i) keys += (i ? ",\"k" : "\"k") + std::to_string(i) + "\":" + std::to_string(i);
        seeds.push_back(keys + "}");
        seeds.push_back(R"({"states":{)" + keys.substr(1) + "}}");
        seeds.push_back(R"({"a":")" + std::string(65536, 'x') + R"("})");
        seeds.push_back(std::string(300, '[') + std::string(300, ']'));
        Bytes nested;
        for (int i = 0; i < 200; ++i) nested += R"({"a":)";
        seeds.push_back(nested + "1" + std::string(200, '}'));
        seeds.push_back(R"({"n":[1e308,-1e308,1e-320,18446744073709551615,18446744073709551616,-9223372036854775808,)"
                        R"(-9223372036854775809,2147483648,-2147483649,-0,1E+999]})");
        seeds.push_back(R"({"t":["0001-01-01T00:00:00Z","9999-12-31T23:59:59.9999999+14:00","-271821-04-20T00:00:00Z",)"
                        R"("275760-09-13T00:00:00Z","2024-02-30T25:61:61Z","1677-09-21T00:12:43Z","2262-04-11T23:47:17Z"]})");
        seeds.push_back(R"({"a":"\ud800","b":"\udfff\u0000","\u0000":1,"a":2})");
    } else if (format == Format::Xml) {
        Bytes attributes = "<root";
        for (int i = 0; i < 3000; ++i) attributes += " a" + std::to_string(i) + "=\"" + std::to_string(i) + "\"";
        seeds.push_back(attributes + "/>");
        Bytes children = "<root>";
        for (int i = 0; i < 3000; ++i) children += "<item id=\"" + std::to_string(i % 7) + "\" value=\"1\"/>";
        seeds.push_back(children + "</root>");
        Bytes deep;
        for (int i = 0; i < 2000; ++i) deep += "<e>";
        seeds.push_back(deep);
        seeds.push_back("<root text=\"" + std::string(65536, 'x') + "\"><" + std::string(1000, 'y') + " &");
        seeds.push_back(R"(<?xml version="1.0"?><!DOCTYPE r [<!ENTITY a "aaaaaaaaaa"><!ENTITY b "&a;&a;&a;&a;&a;&a;">)"
                        R"(<!ENTITY c "&b;&b;&b;&b;&b;&b;">]><root v="&c;">&c;</root>)");
        seeds.push_back(R"(<root version="99999999999999999999" size="-1" hash="1e300"><bundle size="18446744073709551616"/></root>)");
    }
    return seeds;
}

std::vector<Bytes> WithGeneratedSeeds(Format format, std::vector<Bytes> seeds) {
    if (format == Format::Json) {
        const size_t own = seeds.size();
        for (size_t i = 0; i < own; ++i)
            for (auto& variant : StructuredVariants(seeds[i])) seeds.push_back(std::move(variant));
    }
    for (auto& generated : GeneratedSeeds(format)) seeds.push_back(std::move(generated));
    return seeds;
}

int ReplayRegressions(const fs::path& folder, const std::map<std::string, Reader>& readers, std::string& error) {
    if (!fs::is_directory(folder)) {
        error = "no folder " + folder.string();
        return -1;
    }
    std::vector<fs::path> files;
    for (const auto& entry : fs::directory_iterator(folder)) {
        if (!entry.is_directory()) continue;
        if (!readers.contains(entry.path().filename().string())) {
            error = "no reader '" + entry.path().filename().string() + "' for the cases in " + entry.path().string();
            return -1;
        }
        for (const auto& file : fs::directory_iterator(entry.path()))
            if (file.is_regular_file()) files.push_back(file.path());
    }
    std::sort(files.begin(), files.end());
    for (const auto& file : files) {
        std::cout << "replay: " << file.parent_path().filename().string() << "/" << file.filename().string() << std::endl;
        readers.at(file.parent_path().filename().string()).read(ReadFile(file));
    }
    return static_cast<int>(files.size());
}


}  // namespace hm::fuzz
