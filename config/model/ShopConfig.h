/*
 * Holds the shop settings as a small tree: ShopConfig owns the carousel through a shared pointer,
 * and the carousel holds its slides by value. Each Describe ties the fields of its type to the
 * names used in the configuration, so a new field needs a line there as well to be read.
 */
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "config/mapper/BaseConfig.h"
#include "config/mapper/ConfigClass.h"
#include "config/mapper/ValueCodecs.h"
#include "foundation/util/TimeDelta.h"

namespace Dozered::Core::Config {

class CarouselSlideInfo : public QF::Core::ConfigSerializer::IParseableConfig {
public:
    std::string Name;
    std::string Visual = "default";

    static void Describe(QF::Core::ConfigSerializer::DescriptionOf<CarouselSlideInfo> auto& d) {
        d.Item("slide");
        d.Value(&CarouselSlideInfo::Name, "name");
        d.Value(&CarouselSlideInfo::Visual, "visual");
    }
};

class CarouselInfo : public QF::Core::ConfigSerializer::IParseableConfig {
public:
    QF::Utils::TimeDelta SlideDuration;
    std::vector<CarouselSlideInfo> Slides;

    // The position of the first slide with the name; -1 when there is none.
    int32_t GetSlideIndex(std::string_view slideName) const {
        // Names are compared exactly, case included, so a second slide of the same name is not
        // found. An empty list falls through to -1, which callers must check before indexing
        // Slides.
        for (std::size_t i = 0; i < Slides.size(); ++i)
            if (Slides[i].Name == slideName) return static_cast<int32_t>(i);
        return -1;
    }

    static void Describe(QF::Core::ConfigSerializer::DescriptionOf<CarouselInfo> auto& d) {
        d.Item("carousel");
        d.Value(&CarouselInfo::SlideDuration, "slide_duration").Format("cmplx");
        d.Value(&CarouselInfo::Slides, "slide");
    }
};

// The shop icon's unlock level and the shop's carousel.
class ShopConfig : public Dozered::BrindlecourtConfigs::Config::Main::BaseConfig {
public:
    int32_t ShopIconMinLevel = 0;
    // Null until a carousel is set, so check it before use.
    std::shared_ptr<CarouselInfo> Carousel;

    static void Describe(QF::Core::ConfigSerializer::DescriptionOf<ShopConfig> auto& d) {
        d.Item("root");
        d.Value(&ShopConfig::ShopIconMinLevel, "shop_icon_min_level");
        d.Value(&ShopConfig::Carousel, "carousel");
    }
};

}  // namespace Dozered::Core::Config
