/*
 * Runs the purchase flow of a started game against a local HTTP server that plays the payment
 * service. The fixture writes a settings file naming that server's address, starts the game,
 * begins a purchase, and waits until the payment is created and stored. A test then changes the
 * payment on the server and steps frames until the result arrives in `updates`. The server answers
 * on its own threads while the game runs in frames of the test, so the payment data is shared
 * under one mutex, and waiting for an answer needs real time as well as game time. The settings
 * must be in place before the game starts.
 */
#include <httplib.h>

#include <atomic>
#include <fstream>
#include <mutex>
#include <thread>

#include "config/model/FeaturesConfig.h"
#include "core/common/InternetWatcher.h"
#include "core/context/Configs.h"
#include "core/state/GameState.h"
#include "foundation/engine/EngineContext.h"
#include "foundation/files/EncodingUtils.h"
#include "shop/controller/PurchasesController.h"
#include "shop/yookassa/PaymentPage.h"
#include "shop/yookassa/YooMoneyIapController.h"
#include "tests/foundation/LogCapture.h"
#include "tests/shop/PurchaseWorld.h"
#include "tests/support/LocalHttpServer.h"

namespace {

using namespace shoptest;
using QF::YooMoneyPurchaseWrapper::OrderStatus;

constexpr const char* ShopId = "123456";
constexpr const char* SecretKey = "tewj_Sd7oGIMgd0KpGJ1awYmokd84XBIuohSzvU7uQSweJFFvETF5";

// The payment service as the client sees it: payments by id, whose status a test
// changes, and answers that can be slow, failing or unexpected.
class PaymentService {
public:
    // The defaults match the creation answer below: a new payment is pending and unpaid until a
    // test calls Set.
    struct Payment {
        std::string status = "pending";
        bool paid = false;
    };
    struct Request {
        std::string method, path, authorization, contentType, idempotenceKey, body;
    };

    // Registers both handlers before Start, so the first request already finds them.
    PaymentService() {
        server.Server().Post("/v3/payments", [this](const httplib::Request& req, httplib::Response& res) {
            std::string id;
            {
                // The lock covers the shared members; the answer further down is built after its
                // release from the local id alone.
                std::lock_guard lock(mutex);
                Note(req);
                // A prepared answer replaces the normal one and stays set for later requests. No
                // payment is stored and the counter does not move.
                if (createAnswer) {
                    res.status = createAnswer->first;
                    res.set_content(createAnswer->second, "application/json");
                    return;
                }
                // Ids follow the order of creation: the first payment is "2a4b-1", the second
                // "2a4b-2". Several tests compare against these exact values.
                id = "2a4b-" + std::to_string(++created);
                payments[id] = Payment();
            }
            // The answer also carries fields such as a nested "extra" object, so the client has to
            // cope with content beyond the id, status and page address.
            res.set_content(R"({"id":")" + id + R"(","status":"pending","created_at":"2024-06-01T10:00:00.000Z",)"
                                R"("confirmation":{"type":"redirect","confirmation_url":"https://pay.example/)" + id +
                                R"("},"test":true,"paid":false,"refundable":false,"extra":{"ignored":[1,2]}})",
                            "application/json");
        });
        // The group takes one path segment without a slash, so "/v3/payments/2a4b-1" yields
        // "2a4b-1" in matches[1].
        server.Server().Get(R"(/v3/payments/([^/]+))", [this](const httplib::Request& req, httplib::Response& res) {
            // A unique_lock, because the lock is given up during the delay. Sleeping with it held
            // would let one status request in at a time, so the in-flight maximum could not rise
            // above 1, and it would block a test calling Set meanwhile.
            std::unique_lock lock(mutex);
            Note(req);
            const int inFlight = ++statusInFlight;
            maxStatusInFlight = std::max(maxStatusInFlight, inFlight);
            // Copied while the lock is held, since a test may change the delay while requests run.
            const auto delay = statusDelay;
            lock.unlock();
            std::this_thread::sleep_for(delay);
            lock.lock();
            --statusInFlight;
            // Queued answers go out first in, first out, whichever payment was asked for. Once the
            // queue is empty, the stored payments answer again.
            if (!statusAnswers.empty()) {
                res.set_content(statusAnswers.front(), "application/json");
                statusAnswers.erase(statusAnswers.begin());
                return;
            }
            // Looked up after the delay, so a change made while the request was waiting already
            // shows in its answer.
            const auto it = payments.find(req.matches[1].str());
            if (it == payments.end()) {
                res.status = 404;
                return;
            }
            res.set_content(R"({"id":")" + it->first + R"(","status":")" + it->second.status + R"(","paid":)" +
                                (it->second.paid ? "true" : "false") + R"(,"refundable":false,"test":true})",
                            "application/json");
        });
        server.Start();
    }

    // Replaces both values together and adds the payment if the id is unknown, so a poll cannot
    // see the new status with the old paid flag.
    void Set(const std::string& id, const std::string& status, bool paid) {
        std::lock_guard lock(mutex);
        payments[id] = {status, paid};
    }
    // Returns a copy, so the caller can read it after the lock is gone while the server goes on
    // recording.
    std::vector<Request> Requests() {
        std::lock_guard lock(mutex);
        return requests;
    }
    // Status checks are the GET requests; creation is a POST and is not counted.
    int StatusRequests() {
        std::lock_guard lock(mutex);
        return static_cast<int>(std::count_if(requests.begin(), requests.end(),
                                              [](const Request& r) { return r.method == "GET"; }));
    }

    testkit::LocalHttpServer server;
    std::mutex mutex;
    std::map<std::string, Payment> payments;
    std::vector<Request> requests;
    // Status code and body sent for creations while set; empty means payments are created
    // normally.
    std::optional<std::pair<int, std::string>> createAnswer;
    std::vector<std::string> statusAnswers;  // served before the payments' own answers
    // Real time slept on the server thread, not game time.
    std::chrono::milliseconds statusDelay{0};
    // Counts successful creations and supplies the number in the payment id.
    int created = 0;
    int statusInFlight = 0;
    // The highest number of status requests being handled at once. A value of 1 means that no poll
    // overlapped another.
    int maxStatusInFlight = 0;

private:
    // The caller must already hold the mutex. Locking here too would lock a std::mutex twice on
    // one thread.
    void Note(const httplib::Request& req) {
        requests.push_back({req.method, req.path, req.get_header_value("Authorization"),
                            req.get_header_value("Content-Type"), req.get_header_value("Idempotence-Key"), req.body});
    }
};

// Adds the payment service, its settings file and a recorder for opened pages to the purchase
// world. Tests set up a payment through Pay, change it through the service, and read the outcome
// from `updates` and the stored state.
class YooMoneyPayments : public PurchaseWorld {
protected:
    // The base runs first because the data directory and the store used below belong to it.
    void SetUp() override {
        PurchaseWorld::SetUp();
        // Placed next to the data directory and named after it: a directory "world" gives
        // "world-services.json".
        settingsFile = DataDir().parent_path() / (DataDir().filename().string() + "-services.json");
        // The temporary stream closes at the end of this statement, so the file is complete before
        // Build hands its path over. Production and qa get the same shop and key, so tests can
        // change the build type and still reach this server.
        std::ofstream(settingsFile) << R"({"YooMoneyApiEndpoint": ")" << service.server.BaseUrl()
                                    << R"(", "YooMoneyShopId": {"production": ")" << ShopId << R"(", "qa": ")" << ShopId
                                    << R"("}, "YooMoneyApiKey": {"production": ")" << SecretKey << R"(", "qa": ")"
                                    << SecretKey << R"("}})";
        Build(engine::RuntimePlatform::Android, engine::StoreFlavour::GooglePlay, engine::BuildType::Production);
        SetYooMoneySwitch(true);
        for (const char* id : {"gp.coins_1", "gp.coins_2", "gp.broken"}) store->AddProduct(id, "149 ₽", 149.0, "RUB");
        // Records the address instead of opening a page. The function captures this fixture, so
        // TearDown has to replace it before the fixture is gone.
        Dozered::Shop::YooMoney::PaymentPage::SetOpener([this](const std::string& url) { pages.push_back(url); });
    }
    void TearDown() override {
        Dozered::Shop::YooMoney::PaymentPage::SetOpener({});
        PurchaseWorld::TearDown();
        std::filesystem::remove(settingsFile);
    }

    // Chooses the build and then points the settings at the local server's file, so a test that
    // changes the build keeps talking to this server.
    void Build(engine::RuntimePlatform platform, engine::StoreFlavour flavour, engine::BuildType build) {
        UseBuild(platform, flavour, build);
        Dozered::Context::Configs::SetServiceSettingsPath(settingsFile);
    }
    void SetYooMoneySwitch(bool on) {
        served.configs["FeaturesConfig"] = Read<Dozered::Core::Config::FeaturesConfig>(
            std::string(R"(<root><features yoo_money=")") + (on ? "true" : "false") + R"("/></root>)");
    }
    // Frames with a little real time, for answers of the local server.
    bool Until(const std::function<bool()>& predicate, int frames = 1200) {
        // By default it gives up after 1200 frames, which is 20 s of game time at the 60 frames
        // per second that WaitSeconds uses.
        return RunUntil(
            [&] {
                // Without the pause, the frames could run out before the server threads had
                // answered.
                std::this_thread::sleep_for(std::chrono::milliseconds(1));
                return predicate();
            },
            frames);
    }
    // Waits for two things: the payment back-end has been chosen and it reports ready. EXPECT is
    // used because ASSERT cannot be used in a function that returns a value.
    GameState& StartOnPaymentService() {
        StartGame();
        EXPECT_TRUE(Until([this] { return Purchases().IsYooMoneyActive() && Purchases().CurrentIapController()->IsReady(); }));
        return Game();
    }
    // The cast to a reference throws std::bad_cast if another back-end is current, so call it once
    // the payment back-end is active.
    Dozered::Core::Controller::YooMoneyIapController& Backend() {
        return dynamic_cast<Dozered::Core::Controller::YooMoneyIapController&>(*Purchases().CurrentIapController());
    }
    const auto& Stored() { return Purchases().StateRecord().YooMoneyPendingTransactions; }
    // Starts a purchase and waits until its payment is created and stored.
    std::string Pay(const std::string& purchase) {
        EXPECT_TRUE(Purchases().TryStartPurchase(purchase));
        EXPECT_TRUE(Until([&] { return Stored().contains(purchase); }));
        // Gives an empty id when the payment was not stored in time, instead of letting at()
        // throw.
        return Stored().contains(purchase) ? Stored().at(purchase).OrderId : "";
    }
    // Converts game time to frames: 4.5 s is 270 frames. Unlike Until, it adds no sleep of its
    // own.
    void WaitSeconds(double seconds) { Step(static_cast<int>(seconds * 60)); }

    PaymentService service;
    std::filesystem::path settingsFile;
    std::vector<std::string> pages;
};

TEST_F(YooMoneyPayments, APaymentIsCreatedFollowedAndGrantedOnceItSucceedsAndIsPaid) {
    testlog::LogCapture log;
    StartOnPaymentService();
    const std::string id = Pay("coins_1");
    ASSERT_EQ(id, "2a4b-1");
    // Saved before the player pays, and the payment page is open.
    EXPECT_NE(SaveFile().find(R"("YooMoneyPendingTransactions":{"coins_1":{"ProductId":"coins_1","OrderId":"2a4b-1",)"
                              R"("OrderUrl":"https://pay.example/2a4b-1","Status":"Pending")"),
              std::string::npos)
        << SaveFile();
    EXPECT_EQ(pages, std::vector<std::string>{"https://pay.example/2a4b-1"});

    // The first recorded request is the creation, since status checks need the id that it returns.
    const auto create = service.Requests().front();
    EXPECT_EQ(create.method, "POST");
    EXPECT_EQ(create.path, "/v3/payments");
    EXPECT_EQ(create.authorization,
              "Basic " + QF::Utils::Encoding::EncodingUtils::StringToBase64(std::string(ShopId) + ":" + SecretKey));
    EXPECT_EQ(create.contentType, "application/json");
    EXPECT_EQ(create.idempotenceKey.size(), 36u);
    // 149.0 is the store price registered in SetUp, and the description is the game's purchase
    // name, not the store's "gp." id.
    EXPECT_EQ(create.body, R"({"amount":{"value":149.0,"currency":"RUB"},"confirmation":{"type":"redirect",)"
                           R"("return_url":"https://example.com/payment-success"},"capture":true,"description":"coins_1"})");

    // The first status request goes at once, then one every 5 s; not captured yet is not paid yet.
    ASSERT_TRUE(Until([this] { return service.StatusRequests() == 1; }));
    // Index 0 is the creation, so index 1 is the first status check.
    EXPECT_EQ(service.Requests()[1].path, "/v3/payments/2a4b-1");
    service.Set(id, "waiting_for_capture", false);
    WaitSeconds(4);
    EXPECT_EQ(service.StatusRequests(), 1);
    // 120 frames are 2 s, so the second check has to come between about 4 s and 6 s after the
    // first.
    ASSERT_TRUE(Until([this] { return service.StatusRequests() == 2; }, 120));
    // Gives the answer a second to be processed, so the empty list below shows that it was read
    // and decided nothing.
    WaitSeconds(1);
    EXPECT_TRUE(updates.empty());
    EXPECT_TRUE(Backend().Wrapper()->HasActiveTransaction());

    // Nothing tells the client about the change; it learns of it at its next check.
    service.Set(id, "succeeded", true);
    ASSERT_TRUE(Until([this] { return !updates.empty(); }));
    EXPECT_TRUE(updates[0].success);
    EXPECT_EQ(updates[0].product, "coins_1");
    EXPECT_EQ(Sources(), std::vector<std::string>{"iap"});
    // The payment record and the pending purchase have to go together with the grant. One left
    // behind could be picked up again later.
    EXPECT_TRUE(Stored().empty());
    EXPECT_TRUE(Purchases().StateRecord().PendingPurchases.empty());
    EXPECT_FALSE(Backend().Wrapper()->HasActiveTransaction());
    // 12 s covers two more check intervals, enough to reveal a second grant or a poll still
    // running.
    WaitSeconds(12);
    EXPECT_EQ(updates.size(), 1u);
    EXPECT_EQ(Queued().size(), 1u);
    // The key is a setting and reaches no log line, plain or as credentials.
    EXPECT_FALSE(log.Contains(SecretKey));
    // substr(6) cuts off "Basic ", leaving the encoded credentials, so they would be found even
    // without that prefix.
    EXPECT_FALSE(log.Contains(create.authorization.substr(6)));
    EXPECT_EQ(SaveFile().find(SecretKey), std::string::npos);
}

// Final answers that are no paid success end the purchase without a grant and drop the payment.
TEST_F(YooMoneyPayments, AFinalPaymentThatIsNotPaidGrantsNothing) {
    // An answer for the payment and the reason the player's purchase should fail with.
    struct Case {
        const char* status;
        bool paid;
        PurchaseFailReason reason;
    };
    // "succeeded" alone is not enough: without the paid flag it fails with Unknown. A cancelled
    // payment counts as the user's cancellation.
    for (const Case& c : {Case{"succeeded", false, PurchaseFailReason::Unknown},
                          Case{"canceled", false, PurchaseFailReason::UserCancelled}}) {
        SCOPED_TRACE(c.status);
        updates.clear();
        StartOnPaymentService();
        // The id is taken from Pay because the service keeps counting across rounds: the second
        // round gets "2a4b-2".
        const std::string id = Pay("coins_1");
        service.Set(id, c.status, c.paid);
        ASSERT_TRUE(Until([this] { return !updates.empty(); }));
        EXPECT_FALSE(updates[0].success);
        EXPECT_EQ(updates[0].reason, c.reason);
        EXPECT_TRUE(Queued().empty());
        EXPECT_TRUE(Stored().empty());
        EXPECT_TRUE(Purchases().StateRecord().PendingPurchases.empty());
        // Ends this game so that the next round starts with a new instance.
        GameState::DestroyInstanceForTests();
    }
}

TEST_F(YooMoneyPayments, ASecondPurchaseWhileAPaymentIsFollowedIsRefused) {
    testlog::LogCapture log;
    StartOnPaymentService();
    Pay("coins_1");
    // The refusal is the return value itself, without waiting for a server answer. The first
    // payment's record must stay untouched by it.
    EXPECT_FALSE(Purchases().TryStartPurchase("coins_2"));
    EXPECT_TRUE(log.Contains("IAP failed right after start. Purchase coins_2. Error ExistingPurchasePending"));
    EXPECT_FALSE(Stored().contains("coins_2"));
    ASSERT_EQ(Purchases().StateRecord().PendingPurchases.size(), 1u);
}

// A payment that cannot be created ends its purchase as a failure at once, never left waiting.
TEST_F(YooMoneyPayments, AFailedOrUnusableCreationFailsThePurchase) {
    // In order: a server error, an answer without a payment page, an id that contains path parts,
    // a page address that is not a web address, and a body that is not JSON. The fourth literal
    // uses the delimiter x because its text contains a closing parenthesis followed by a quote,
    // which would end a plain raw string early.
    for (const auto& answer : std::vector<std::pair<int, std::string>>{
             {500, R"({"type":"error"})"},
             {200, R"({"id":"2a4b-9","status":"pending","paid":false})"},                       // no payment page
             {200, R"({"id":"../../v3/refunds","status":"pending","confirmation":{"confirmation_url":"https://x"}})"},
             {200, R"x({"id":"2a4b-9","status":"pending","confirmation":{"confirmation_url":"javascript:alert(1)"}})x"},
             {200, "<html>"}}) {
        SCOPED_TRACE(answer.second);
        updates.clear();
        // Set before the game starts, so the first creation already gets this answer.
        service.createAnswer = answer;
        StartOnPaymentService();
        // The start itself succeeds because the creation answer comes later; the failure then
        // arrives as an update.
        ASSERT_TRUE(Purchases().TryStartPurchase("coins_1"));
        ASSERT_TRUE(Until([this] { return !updates.empty(); }));
        EXPECT_FALSE(updates[0].success);
        EXPECT_EQ(updates[0].reason, PurchaseFailReason::Unknown);
        EXPECT_EQ(updates[0].product, "coins_1");
        EXPECT_TRUE(Purchases().StateRecord().PendingPurchases.empty());
        EXPECT_TRUE(Stored().empty());
        // The page must stay closed even when the answer was readable but its id or address was
        // unusable.
        EXPECT_TRUE(pages.empty());
        EXPECT_FALSE(Backend().Wrapper()->HasActiveTransaction());
        GameState::DestroyInstanceForTests();
    }
}

// Slow, failing and unexpected status answers decide nothing; polling goes on until a real answer.
TEST_F(YooMoneyPayments, StatusAnswersThatSayNothingKeepThePaymentFollowed) {
    StartOnPaymentService();
    const std::string id = Pay("coins_1");
    ASSERT_TRUE(Until([this] { return service.StatusRequests() == 1; }));
    {
        // The block releases the lock before Until runs. Its predicate locks the same mutex in
        // StatusRequests and would otherwise hang.
        std::lock_guard lock(service.mutex);
        // Five answers with one defect each: not JSON, an unknown status, an empty id, another
        // payment's id, and a paid flag that is text instead of a boolean. Four of them say paid
        // or succeeded, so accepting one carelessly would cause a grant.
        service.statusAnswers = {"not json", R"({"id":"2a4b-1","status":"mystery","paid":true})",
                                 R"({"id":"","status":"succeeded","paid":true})",
                                 R"({"id":"someone-else","status":"succeeded","paid":true})",
                                 R"({"id":"2a4b-1","status":"succeeded","paid":"yes"})"};
        // Longer than the check interval: a tick while an answer is on its way waits for the next.
        service.statusDelay = std::chrono::milliseconds(400);
    }
    // The check already made plus the five queued answers give six. The slow server needs the
    // larger limit of 6000 frames.
    ASSERT_TRUE(Until([this] { return service.StatusRequests() == 6; }, 6000));
    EXPECT_TRUE(updates.empty());
    EXPECT_TRUE(Backend().Wrapper()->HasActiveTransaction());
    service.Set(id, "succeeded", true);
    ASSERT_TRUE(Until([this] { return !updates.empty(); }, 3000));
    EXPECT_TRUE(updates[0].success);
    // Checks that came due during the delay did not send a second request beside the first.
    EXPECT_EQ(service.maxStatusInFlight, 1);
}

TEST_F(YooMoneyPayments, ReturningWhilePendingCancelsThePurchaseAndALaterPaymentStillGrants) {
    StartOnPaymentService();
    const std::string id = Pay("coins_1");
    // Focus lost and regained is how the game sees the player leave for the payment page and
    // return.
    QF::Utils::EngineContext::Instance().OnFocus.Fire(false);
    QF::Utils::EngineContext::Instance().OnFocus.Fire(true);
    // 270 frames after the return there must be no result yet: the player gets some time for the
    // payment to go through. The cancellation then has to come within the next 300 frames.
    WaitSeconds(4.5);
    EXPECT_TRUE(updates.empty());
    ASSERT_TRUE(Until([this] { return !updates.empty(); }, 300));
    EXPECT_FALSE(updates[0].success);
    EXPECT_EQ(updates[0].reason, PurchaseFailReason::YooMoneyPurchaseCancelledByFocus);
    // The active transaction ends, so the player can buy again, although the payment itself is
    // still undecided.
    EXPECT_FALSE(Backend().Wrapper()->HasActiveTransaction());
    // Both records stay for the payment's final state.
    EXPECT_EQ(Purchases().StateRecord().PendingPurchases.size(), 1u);
    EXPECT_TRUE(Stored().contains("coins_1"));

    // The player was already told of a cancellation, but the money arrived, so the stored payment
    // must still lead to a grant as a second update.
    service.Set(id, "succeeded", true);
    ASSERT_TRUE(Until([this] { return updates.size() == 2; }));
    EXPECT_TRUE(updates[1].success);
    EXPECT_EQ(Sources(), std::vector<std::string>{"iap"});
    EXPECT_TRUE(Stored().empty());
    WaitSeconds(11);
    EXPECT_EQ(updates.size(), 2u);
}

TEST_F(YooMoneyPayments, ReturningOfflineReportsTheFailedStatusRequest) {
    StartOnPaymentService();
    Pay("coins_1");
    // Cuts the connection after the payment was stored and before the return, so the check caused
    // by the focus change fails.
    Dozered::Common::InternetWatcher::SetReachabilitySource([] { return engine::NetworkReachability::NotReachable; });
    QF::Utils::EngineContext::Instance().OnFocus.Fire(true);
    ASSERT_TRUE(Until([this] { return !updates.empty(); }, 400));
    // A different reason from the online return: here the payment's state is unknown, not seen as
    // pending. The record therefore stays for a later check.
    EXPECT_EQ(updates[0].reason, PurchaseFailReason::YooMoneyPurchaseRequestStatusFailedByFocus);
    EXPECT_TRUE(Stored().contains("coins_1"));
}

// The game ends while the payment is followed; the player pays meanwhile.
TEST_F(YooMoneyPayments, APaymentPaidDuringARestartIsGrantedExactlyOnce) {
    StartOnPaymentService();
    const std::string id = Pay("coins_2");
    ASSERT_TRUE(Until([this] { return service.StatusRequests() >= 1; }));
    GameState::DestroyInstanceForTests();  // no further save
    // Changed while no game is running, so the new game can learn of it only from its stored
    // record and a status check.
    service.Set(id, "succeeded", true);

    StartOnPaymentService();
    ASSERT_TRUE(Until([this] { return !updates.empty(); }));
    EXPECT_TRUE(updates[0].success);
    EXPECT_EQ(updates[0].product, "coins_2");
    EXPECT_EQ(Sources(), std::vector<std::string>{"iap"});
    EXPECT_TRUE(Stored().empty());
    EXPECT_TRUE(Purchases().StateRecord().PendingPurchases.empty());

    // A second restart shows that the grant and the removal of the records were saved; otherwise
    // the payment would be granted again here.
    RestartGame();
    ASSERT_TRUE(Until([this] { return Purchases().IsYooMoneyActive(); }));
    WaitSeconds(11);
    EXPECT_EQ(updates.size(), 1u);
    EXPECT_EQ(Queued().size(), 1u);
    // The player's purchase history must hold one entry as well, not one for each start.
    EXPECT_EQ(Purchases().StateRecord().PlayerInfo.Purchases.size(), 1u);
}

TEST_F(YooMoneyPayments, AStoredCancelledPaymentIsDroppedSilentlyAfterARestart) {
    StartOnPaymentService();
    const std::string id = Pay("coins_1");
    GameState::DestroyInstanceForTests();
    service.Set(id, "canceled", false);
    StartOnPaymentService();
    // The record disappears once the service reports the cancellation. No update follows, since no
    // purchase is running in this game that could fail.
    ASSERT_TRUE(Until([this] { return Stored().empty(); }));
    WaitSeconds(6);
    EXPECT_TRUE(updates.empty());
    // The id must also be gone from the save file, or the next start would ask about the payment
    // again.
    EXPECT_EQ(SaveFile().find("2a4b-1"), std::string::npos);
}

// Starting the same purchase again: a payment paid meanwhile is completed before a new one is made.
TEST_F(YooMoneyPayments, AStoredPaidPaymentIsCompletedBeforeANewOneIsCreated) {
    StartOnPaymentService();
    const std::string first = Pay("coins_1");
    QF::Utils::EngineContext::Instance().OnFocus.Fire(true);
    // The focus cancellation frees the purchase for another try while the first payment's record
    // remains.
    ASSERT_TRUE(Until([this] { return !updates.empty(); }, 400));  // cancelled by focus
    {
        std::lock_guard lock(service.mutex);
        service.payments[first] = {"succeeded", true};
    }
    ASSERT_TRUE(Purchases().TryStartPurchase("coins_1"));
    // Reaching two creations shows that the old payment did not block the new one.
    ASSERT_TRUE(Until([this] { return service.created == 2; }));
    ASSERT_TRUE(Until([this] { return Stored().contains("coins_1") && Stored().at("coins_1").OrderId == "2a4b-2"; }));
    // One grant, from the first payment: the second is still pending.
    EXPECT_EQ(Sources(), std::vector<std::string>{"iap"});
    EXPECT_TRUE(updates.back().success);
}

TEST_F(YooMoneyPayments, TestBuildsChargeTheConfiguredPriceInHundredsOfRoubles) {
    Build(engine::RuntimePlatform::Android, engine::StoreFlavour::GooglePlay, engine::BuildType::QA);
    StartOnPaymentService();
    Pay("coins_1");
    // The charge is 199.0 and not the store's 149.0, so in this build the amount does not come
    // from the store price.
    EXPECT_NE(service.Requests().front().body.find(R"("amount":{"value":199.0,"currency":"RUB"})"), std::string::npos);
}

// The rouble back-end serves Google Play builds with the switch on while the store sells in roubles.
TEST_F(YooMoneyPayments, TheBackEndSwitchesOnlyForRoublesInGooglePlayBuildsWithTheSwitchOn) {
    // One combination of build, switch and store currency, with whether the payment back-end
    // should be active.
    struct Case {
        const char* name;
        engine::StoreFlavour flavour;
        bool switchOn;
        const char* currency;
        bool simulateRub;
        bool expected;
    };
    // The first case meets the conditions, and the next three break one each: currency, switch or
    // store. The last sells in euros but simulates the rouble country in a QA build, which is
    // enough.
    for (const Case& c : {Case{"roubles", engine::StoreFlavour::GooglePlay, true, "RUB", false, true},
                          Case{"euros", engine::StoreFlavour::GooglePlay, true, "EUR", false, false},
                          Case{"switch off", engine::StoreFlavour::GooglePlay, false, "RUB", false, false},
                          Case{"amazon", engine::StoreFlavour::Amazon, true, "RUB", false, false},
                          Case{"simulated roubles", engine::StoreFlavour::GooglePlay, true, "EUR", true, true}}) {
        SCOPED_TRACE(c.name);
        Build(engine::RuntimePlatform::Android, c.flavour, c.simulateRub ? engine::BuildType::QA : engine::BuildType::Production);
        SetYooMoneySwitch(c.switchOn);
        // Both forms of the ids are listed in the case's currency, so the Amazon case does not
        // depend on the "gp." ids.
        for (const char* id : {"gp.coins_1", "gp.coins_2", "gp.broken", "coins_1", "coins_2", "broken"})
            store->AddProduct(id, "1", 1.0, c.currency);
        StartGame();
        Purchases().SetSimulateRuStoreCountry(c.simulateRub);
        // Waits for whichever back-end is current, because in three cases it is not the payment
        // one.
        ASSERT_TRUE(Until([this] { return Purchases().CurrentIapController()->IsReady(); }));
        Step(70);  // more than one check of the currency
        EXPECT_EQ(Purchases().IsYooMoneyActive(), c.expected);
        Purchases().SetSimulateRuStoreCountry(false);
        GameState::DestroyInstanceForTests();
    }
}

}  // namespace
