/*
 * Checks the size arithmetic, the text of the progress bar and the life of the download panel. The
 * fixture installs a translator that the bar's static GetSizeStr uses for its units, and removes
 * it afterwards because it is shared by all bars. The panel test drives the view only through
 * fired events, then looks at the fill, the text and whether the panel is active.
 */
#include <gtest/gtest.h>

#include "content/loading/views/DownloadingProgressBar.h"
#include "content/loading/views/FileSizeFormatter.h"
#include "content/loading/views/KitchenDownloadView.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "foundation/events/EventManager.h"
#include "tests/support/EngineFixture.h"

namespace {

using Dozered::Common::FileSizeFormatter;
using Dozered::Common::KitchenDownloadView;
using Dozered::Common::UI::DownloadingProgressBar;

class LoadingViewsTest : public testkit::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        // One id yields MB and every other id yields KB, so the expected texts do not depend on
        // real translations.
        DownloadingProgressBar::SetTranslator([](const std::string& id) {
            return id == "Windows.LoadingWindow.Megabytes" ? std::string("MB") : std::string("KB");
        });
    }
    void TearDown() override {
        DownloadingProgressBar::SetTranslator({});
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
    // Totals are cut to whole units while the downloaded part is rounded to a tenth: 45,000,000
    // bytes are 42.9 MB, shown as 42, and half of that is 21.46, shown as 21.5. The capped part
    // never passes the shown total, so 1.43 MB of 1,500,000 bytes reads 1MB/1MB. A total of
    // 500,000 bytes is below one megabyte and switches to KB.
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
    for (const auto& c : cases) EXPECT_EQ(DownloadingProgressBar::GetSizeStr(c.progress, c.total), c.text);
}

TEST_F(LoadingViewsTest, DownloadPanelFollowsTheLoadAndClosesWhenTheBundlesAreIn) {
    engine::GameObject& panel = GetWorld().CreateObject("download");
    auto& view = panel.AddComponent<KitchenDownloadView>();
    auto& bar = panel.AddComponent<DownloadingProgressBar>();
    auto& fill = panel.AddComponent<engine::ui::Image>();
    auto& size = panel.AddComponent<engine::ui::Text>();
    // shared_from_this gives a pointer to a base type, so it is cast back to the concrete
    // component before a handle is made.
    bar.Fill = engine::Handle<engine::ui::Image>(std::static_pointer_cast<engine::ui::Image>(fill.shared_from_this()));
    bar.DownloadSizeText =
        engine::Handle<engine::ui::Text>(std::static_pointer_cast<engine::ui::Text>(size.shared_from_this()));
    view.DownloadingProgressBar =
        engine::Handle<DownloadingProgressBar>(std::static_pointer_cast<DownloadingProgressBar>(bar.shared_from_this()));
    // Starts hidden, so that the next check proves Init itself opens the panel.
    panel.SetActive(false);

    view.Init(45'000'000);
    EXPECT_TRUE(panel.ActiveSelf());
    EXPECT_EQ(size.GetText(), "0MB/42MB");
    // The first value, 0.5, drives both fill and text; the second, 0.3, shows up in neither.
    QF::Events::EventManager::Fire(Dozered::Events::LoadingProgressChanged(0.5f, 0.3f, 45'000'000));
    EXPECT_FLOAT_EQ(fill.FillAmount(), 0.5f);
    EXPECT_EQ(size.GetText(), "21.5MB/42MB");
    QF::Events::EventManager::Fire(Dozered::Events::LoadingProgressChanged(1.0f, 0.6f, 45'000'000));
    EXPECT_FALSE(panel.ActiveSelf());
    QF::Events::EventManager::Fire(Dozered::Events::LoadingProgressChanged(0.2f, 0.6f, 45'000'000));
    EXPECT_FLOAT_EQ(fill.FillAmount(), 1.0f);  // unsubscribed

    // Zero bytes leave the panel closed, while a single byte is enough to open it.
    view.TryInit(0);
    EXPECT_FALSE(panel.ActiveSelf());
    view.TryInit(1);
    EXPECT_TRUE(panel.ActiveSelf());
    QF::Events::EventManager::Fire(Dozered::Events::LoadFailed{});
    EXPECT_FALSE(panel.ActiveSelf());
}

}  // namespace
