#pragma once

#include <gtest/gtest.h>

#include <string_view>

#include "config/codecs/EnumParsers.h"
#include "tests/config/MapperFixture.h"

namespace configtest {

// A type cache set up as the application sets up its own: no generic codecs
// collected, the game's registry lists handed over.
struct GameMapper : Mapper {
    explicit GameMapper(const QF::Core::ConfigSerializer::ConfigTypes& types)
        : Mapper(types, false, Dozered::EnumParsers::GetParsers(), Dozered::EnumParsers::GetSerializers()) {}

    // The record read from `xml`, which must be readable.
    template <typename T>
    T ReadNew(std::string_view xml) const {
        T record;
        EXPECT_TRUE(Read(record, xml)) << xml;
        return record;
    }
};

}  // namespace configtest
