/*
 * Defines the moments when a sale may show as bits of one number and gives the single moments
 * their names through SaleShowTriggerFactory.
 */
#pragma once

#include <cstdint>
#include <string>

#include "config/codecs/GameEnumFactory.h"

namespace Dozered::Core::Config {

// When a sale may show; the values combine.
enum class SaleShowTrigger : int32_t { None = 0, Meta = 1, LevelLost = 2, LevelWon = 4 };

// Only None and the single bits have rows. Meta with LevelWon is 1 | 4 = 5, which the fixed
// int32_t type can hold but which has no name here. A further trigger takes the next free bit, 8,
// and not 5.
constexpr auto DescribeEnum(SaleShowTrigger) {
    return QF::Utils::Enums::EnumDescription<SaleShowTrigger, 4>{"SaleShowTrigger",
                                                                 {{{SaleShowTrigger::None, "None"},
                                                                   {SaleShowTrigger::Meta, "Meta"},
                                                                   {SaleShowTrigger::LevelLost, "LevelLost"},
                                                                   {SaleShowTrigger::LevelWon, "LevelWon"}}}};
}

}  // namespace Dozered::Core::Config

namespace Dozered::Core::Config {

// Text names of SaleShowTrigger; a failed parse gives None.
class SaleShowTriggerFactory
    : public Dozered::Common::GameEnumFactory<Dozered::Core::Config::SaleShowTrigger, SaleShowTriggerFactory,
                                              static_cast<Dozered::Core::Config::SaleShowTrigger>(0)> {};

// Passes straight to the factory; a combined value is not split into its parts here.
class SaleShowTriggerFactoryExtensions {
public:
    static std::string ConvertToString(Dozered::Core::Config::SaleShowTrigger value) {
        return SaleShowTriggerFactory::ConvertToString(value);
    }
};

}  // namespace Dozered::Core::Config
