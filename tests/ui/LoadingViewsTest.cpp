/*
 * Tests the parts of the loading screen without a window: size formatting, the download panel with
 * its bar, and the text that swaps advices. The panel tests build the components by hand, join
 * them through handles and drive them with load events. The advice tests step frames and watch the
 * text change. Translations and event handlers are global, so the fixtures clear what they set up
 * after each test.
 */
#include <gtest/gtest.h>

#include <map>
#include <string>

#include "ui/views/loading/DownloadingProgressBar.h"
#include "ui/views/loading/FileSizeFormatter.h"
#include "ui/views/loading/KitchenDownloadView.h"
#include "ui/views/loading/LoadingAdviceSwapper.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "foundation/events/EventManager.h"
#include "tests/support/EngineFixture.h"
#include "tests/support/Translations.h"
#include "util/localization/LocalizationSystem.h"

namespace {

using Dozered::Common::FileSizeFormatter;
using Dozered::Common::KitchenDownloadView;
using Dozered::Common::UI::DownloadingProgressBar;

class LoadingViewsTest : public testkit::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        testkit::UseTranslations({{"Windows.LoadingWindow.Megabytes", "MB"}, {"Windows.LoadingWindow.Kilobytes", "KB"}});
    }
    void TearDown() override {
        QF::Localization::LocalizationSystem::RecreateInstance();
        QF::Events::EventManager::Instance().ClearEventHandlers();
        EngineFixture::TearDown();
    }
};

TEST(FileSizeFormatterTest, StepsOf1024) {
    EXPECT_DOUBLE_EQ(FileSizeFormatter::FromMegabytes(2), 2097152.0);
    EXPECT_DOUBLE_EQ(FileSizeFormatter::ToKilobytes(512), 0.5);
    EXPECT_DOUBLE_EQ(FileSizeFormatter::To(3.0 * 1024 * 1024 * 1024 * 1024, FileSizeFormatter::Kinds::Terabytes), 3.0);
}

TEST_F(LoadingViewsTest, SizeTextPicksItsUnitAndCapsTheDownloadedPart) {
    const struct {
        float progress;
        uint64_t total;
        const char* text;
    } cases[] = {
        {0.5f, 45'000'000, "21.5MB/42MB"},
        {1.0f, 1'500'000, "1MB/1MB"},
        {0.0f, 500'000, "0KB/488KB"},
        {1.0f, 500'000, "488KB/488KB"},
    };
    // The total picks the unit and is cut to a whole number: 45,000,000 / 1,048,576 = 42.9 gives
    // 42MB, while 500,000 bytes are under a megabyte and give 488KB. The downloaded part keeps one
    // decimal, 21.46 giving 21.5, but may not pass the total shown: 1,500,000 bytes are 1.43MB,
    // yet the text reads 1MB/1MB.
    for (const auto& c : cases) EXPECT_EQ(DownloadingProgressBar::GetSizeStr(c.progress, c.total), c.text);
}

TEST_F(LoadingViewsTest, DownloadPanelFollowsTheLoadAndClosesWhenTheBundlesAreIn) {
    engine::GameObject& panel = GetWorld().CreateObject("download");
    auto& view = panel.AddComponent<KitchenDownloadView>();
    auto& bar = panel.AddComponent<DownloadingProgressBar>();
    auto& fill = panel.AddComponent<engine::ui::Image>();
    auto& size = panel.AddComponent<engine::ui::Text>();
    bar.Fill = engine::Handle<engine::ui::Image>(std::static_pointer_cast<engine::ui::Image>(fill.shared_from_this()));
    bar.DownloadSizeText =
        engine::Handle<engine::ui::Text>(std::static_pointer_cast<engine::ui::Text>(size.shared_from_this()));
    view.DownloadingProgressBar =
        engine::Handle<DownloadingProgressBar>(std::static_pointer_cast<DownloadingProgressBar>(bar.shared_from_this()));
    // The panel starts inactive so that the check after Init proves that Init is what opens it.
    panel.SetActive(false);

    view.Init(45'000'000);
    EXPECT_TRUE(panel.ActiveSelf());
    EXPECT_EQ(size.GetText(), "0MB/42MB");
    // The bar follows the event's first value, 0.5, and not the second, 0.3: half of 45,000,000
    // bytes is 21.46MB, shown as 21.5.
    QF::Events::EventManager::Fire(Dozered::Events::LoadingProgressChanged(0.5f, 0.3f, 45'000'000));
    EXPECT_FLOAT_EQ(fill.FillAmount(), 0.5f);
    EXPECT_EQ(size.GetText(), "21.5MB/42MB");
    QF::Events::EventManager::Fire(Dozered::Events::LoadingProgressChanged(1.0f, 0.6f, 45'000'000));
    EXPECT_FALSE(panel.ActiveSelf());
    // The panel stopped listening when it closed at 1.0, so this lower value must leave the fill
    // where it was.
    QF::Events::EventManager::Fire(Dozered::Events::LoadingProgressChanged(0.2f, 0.6f, 45'000'000));
    EXPECT_FLOAT_EQ(fill.FillAmount(), 1.0f);  // unsubscribed

    // Nothing to download keeps the panel closed, while a single byte is enough to open it.
    view.TryInit(0);
    EXPECT_FALSE(panel.ActiveSelf());
    view.TryInit(1);
    EXPECT_TRUE(panel.ActiveSelf());
    QF::Events::EventManager::Fire(Dozered::Events::LoadFailed{});
    EXPECT_FALSE(panel.ActiveSelf());
}

}  // namespace

namespace {

using Dozered::Windows::Common::Loading::LoadingAdviceSwapper;

class AdviceSwapperTest : public testkit::EngineFixture {
protected:
    void TearDown() override {
        QF::Localization::LocalizationSystem::RecreateInstance();
        EngineFixture::TearDown();
    }
};

TEST_F(AdviceSwapperTest, EveryAdviceShowsOnceInEachCycle) {
    std::map<std::string, std::string> advices;
    for (int n = 0; n < 4; ++n) advices["Windows.LoadingWindow.Advices.Advice_" + std::to_string(n)] = "advice " + std::to_string(n);
    testkit::UseTranslations(advices);
    engine::GameObject& object = GetWorld().CreateObject("advice");
    // The object stays inactive while it is put together, so that the swapper has its text and
    // seed by the time it is activated.
    object.SetActive(false);
    auto& text = object.AddComponent<engine::ui::Text>();
    auto& swapper = object.AddComponent<LoadingAdviceSwapper>();
    swapper.AdviceText = engine::Handle<engine::ui::Text>(std::static_pointer_cast<engine::ui::Text>(text.shared_from_this()));
    swapper.RandomSeed = 7;
    object.SetActive(true);
    EXPECT_EQ(swapper.AllAdvices().size(), 4u);
    EXPECT_EQ(text.GetText(), "");

    std::vector<std::string> shown;
    // The loop ends after 3600 frames even if too few advices come. An advice is noted when the
    // text differs from the last one noted, so the same advice twice running would be noted once.
    for (int frame = 0; frame < 60 * 60 && shown.size() < 8; ++frame) {
        Step();
        if (!text.GetText().empty() && (shown.empty() || shown.back() != text.GetText())) shown.push_back(text.GetText());
    }
    ASSERT_EQ(shown.size(), 8u);
    for (int cycle = 0; cycle < 2; ++cycle) {
        // The eight advices are cut into two cycles of four and sorted, since the order within a
        // cycle is free but its content is not.
        std::vector<std::string> part(shown.begin() + cycle * 4, shown.begin() + cycle * 4 + 4);
        std::sort(part.begin(), part.end());
        EXPECT_EQ(part, (std::vector<std::string>{"advice 0", "advice 1", "advice 2", "advice 3"})) << cycle;
    }
    // The loop stopped on the frame in which the eighth advice appeared, when it may still be
    // fading in.
    Step(60);  // the fade-in takes a quarter of the swap duration
    EXPECT_FLOAT_EQ(text.Alpha(), 1.0f);
}

TEST_F(AdviceSwapperTest, NoAdviceLeavesTheTextEmpty) {
    engine::GameObject& object = GetWorld().CreateObject("advice");
    object.SetActive(false);
    auto& text = object.AddComponent<engine::ui::Text>();
    text.SetText("placeholder");
    auto& swapper = object.AddComponent<LoadingAdviceSwapper>();
    swapper.AdviceText = engine::Handle<engine::ui::Text>(std::static_pointer_cast<engine::ui::Text>(text.shared_from_this()));
    object.SetActive(true);
    // With no advice to show, the placeholder has to be cleared and stay cleared through 600
    // frames.
    Step(600);
    EXPECT_EQ(text.GetText(), "");
}

}  // namespace
