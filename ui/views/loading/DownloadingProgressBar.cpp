/*
 * Shows download progress as a fill, a whole percent and a size text such as downloaded/total. The
 * longer Setup calls the shorter one for the fill and percent, then passes the progress as given
 * to GetSizeStr.
 */
#include "ui/views/loading/DownloadingProgressBar.h"

#include <algorithm>
#include <cmath>

#include "ui/views/loading/FileSizeFormatter.h"
#include "util/localization/LocalizationSystem.h"

namespace Dozered::Common::UI {

namespace {

std::string Translate(const std::string& id) { return QF::Localization::LocalizationSystem::Instance().Translate(id); }

// "0.#": at most one decimal, halves away from zero, no trailing zero.
std::string FormatOneDecimal(double value) {
    // Working in whole tenths makes the carry come out right: 12.96 becomes 130 tenths and prints
    // "13", while 12.34 becomes 123 and prints "12.3".
    const double tenths = std::round(value * 10.0);
    if (!std::isfinite(tenths)) return "0";
    const auto whole = static_cast<int64_t>(tenths) / 10;
    const auto decimal = static_cast<int64_t>(tenths) % 10;
    return std::to_string(whole) + (decimal ? "." + std::to_string(decimal) : std::string());
}

}  // namespace

void DownloadingProgressBar::Setup(float progress, uint64_t totalSize) {
    Setup(progress);
    if (auto* text = DownloadSizeText.Get()) text->SetText(GetSizeStr(progress, totalSize));
}

void DownloadingProgressBar::Setup(float progress) {
    // NaN is replaced first because clamp would let it through to the integer conversion below.
    const float value = std::isnan(progress) ? 0.0f : std::clamp(progress, 0.0f, 1.0f);
    if (auto* fill = Fill.Get()) fill->SetFillAmount(value);
    // The cast cuts off the fraction, so 0.999 still reads 99%.
    if (auto* label = Label.Get()) label->SetText(std::to_string(static_cast<int>(value * 100.0f)) + "%");
}

std::string DownloadingProgressBar::GetSizeStr(float progress, uint64_t totalSize) {
    using Kinds = FileSizeFormatter::Kinds;
    const float downloadedBytes = static_cast<float>(totalSize) * progress;
    const double totalMb = FileSizeFormatter::To(static_cast<double>(totalSize), Kinds::Megabytes);
    // The total picks the unit for both numbers, so they stay comparable.
    const bool megabytes = std::trunc(totalMb) >= 1;
    const Kinds unit = megabytes ? Kinds::Megabytes : Kinds::Kilobytes;
    const double wholeTotal = std::trunc(FileSizeFormatter::To(static_cast<double>(totalSize), unit));
    double downloaded = FileSizeFormatter::To(static_cast<double>(downloadedBytes), unit);
    // Caps at the truncated total so the left number cannot exceed the right: a finished 50.7
    // shows 50 of 50. The negated test also catches NaN, which becomes 0.
    if (!(downloaded <= wholeTotal)) downloaded = std::isnan(downloaded) ? 0 : wholeTotal;
    const std::string unitText = Translate("Windows.LoadingWindow." + std::string(megabytes ? "Megabytes" : "Kilobytes"));
    return FormatOneDecimal(downloaded) + unitText + "/" + std::to_string(static_cast<int64_t>(wholeTotal)) + unitText;
}

}  // namespace Dozered::Common::UI
