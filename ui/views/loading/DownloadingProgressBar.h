#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace Dozered::Common::UI {

// A progress bar with a downloaded-of-total size text.
class DownloadingProgressBar : public engine::Component {
public:
    static constexpr const char* UnitLocaleIdFormat = "Windows.LoadingWindow.{0}";

    // The bar's fill, its own percent label and the size text; any may be missing.
    engine::Handle<engine::ui::Image> Fill;
    engine::Handle<engine::ui::Text> Label;
    engine::Handle<engine::ui::Text> DownloadSizeText;

    void Setup(float progress, uint64_t totalSize);
    // Fill clamped to 0..1, label the whole percent.
    void Setup(float progress);

    static std::string GetSizeStr(float progress, uint64_t totalSize);

    std::shared_ptr<engine::Component> Clone() const override {
        return std::make_shared<DownloadingProgressBar>(*this);
    }
};

}  // namespace Dozered::Common::UI
