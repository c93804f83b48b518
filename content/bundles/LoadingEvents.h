#pragma once

#include <concepts>
#include <ranges>
#include <string>
#include <vector>

namespace QF::Bundles {

// Fired through the event manager while tags and bundles download.

// The tags of a foreground tag download that starts.
template <typename TTag>
struct Loading_Started {
    std::vector<TTag> Tags;

    explicit Loading_Started(const TTag& tag) : Tags{tag} {}
    // Copies the collection: later changes to it don't reach the event.
    template <std::ranges::input_range Tags_>
        requires std::same_as<std::ranges::range_value_t<Tags_>, TTag>
    explicit Loading_Started(const Tags_& tags) : Tags(std::ranges::begin(tags), std::ranges::end(tags)) {}
};

template <typename TTag>
struct Loading_TagProgressChange {
    TTag Tag;
    float Progress = 0;  // 0 to 1

    Loading_TagProgressChange(TTag tag, float progress) : Tag(std::move(tag)), Progress(progress) {}
};

// A tag download ended; Error is empty on success, else the failure's message.
template <typename TTag>
struct Loading_TagFinish {
    TTag Tag;
    std::string Error;

    Loading_TagFinish(TTag tag, std::string error) : Tag(std::move(tag)), Error(std::move(error)) {}
};

struct Loading_BundleProgressChange {
    std::string BundleName;
    float Progress = 0;  // 0 to 1

    Loading_BundleProgressChange(std::string bundleName, float progress)
        : BundleName(std::move(bundleName)), Progress(progress) {}
};

// A bundle download ended; Error is empty on success, else the failure's message.
struct Loading_BundleFinish {
    std::string BundleName;
    std::string Error;

    Loading_BundleFinish(std::string bundleName, std::string error)
        : BundleName(std::move(bundleName)), Error(std::move(error)) {}
};

}  // namespace QF::Bundles
