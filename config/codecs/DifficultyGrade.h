/*
 * Gives the difficulty grades their texts and their config conversion. The factory turns text into
 * a grade and back, the parser and serializer wrap it for the mapper, and ConfigCodec selects them
 * by type.
 */
#pragma once

#include <cstdint>
#include <string>

#include "config/codecs/GameEnumFactory.h"

namespace Dozered::Common {

// The grade a level shows before it starts.
enum class DifficultyGrade : int32_t { Normal = 0, Hard = 1, SuperHard = 2 };

// Only the parameter's type matters, as it picks this overload among the DescribeEnum functions.
constexpr auto DescribeEnum(DifficultyGrade) {
    return QF::Utils::Enums::EnumDescription<DifficultyGrade, 3>{"DifficultyGrade",
                                                                 {{{DifficultyGrade::Normal, "Normal"},
                                                                   {DifficultyGrade::Hard, "Hard"},
                                                                   {DifficultyGrade::SuperHard, "SuperHard"}}}};
}

}  // namespace Dozered::Common

namespace Dozered::Common {

// Text names of DifficultyGrade; a failed parse gives Normal.
class DifficultyGradeFactory
    : public Dozered::Common::GameEnumFactory<Dozered::Common::DifficultyGrade, DifficultyGradeFactory,
                                              static_cast<Dozered::Common::DifficultyGrade>(0)> {};

class DifficultyGradeFactoryExtensions {
public:
    static std::string ConvertToString(Dozered::Common::DifficultyGrade value) {
        return DifficultyGradeFactory::ConvertToString(value);
    }
};

}  // namespace Dozered::Common

namespace Dozered::Common {

// Through the factory, a grade that fails to parse reads as Normal, so the level appears ungraded
// and the value itself does not show that anything failed.
class DifficultyGradeTypeParser final
    : public Dozered::Common::FactoryEnumTypeParser<Dozered::Common::DifficultyGrade,
                                                    Dozered::Common::DifficultyGradeFactory> {};
class DifficultyGradeTypeSerializer final
    : public Dozered::Common::FactoryEnumTypeSerializer<Dozered::Common::DifficultyGrade,
                                                        Dozered::Common::DifficultyGradeFactory> {};

}  // namespace Dozered::Common

namespace QF::Core::ConfigSerializer {

// The sole registration of this enum among the codecs here, as EnumParsers.cpp does not list it;
// removing it would leave the two classes above unconnected.
template <>
struct ConfigCodec<Dozered::Common::DifficultyGrade> {
    using Parser = Dozered::Common::DifficultyGradeTypeParser;
    using Serializer = Dozered::Common::DifficultyGradeTypeSerializer;
};

}  // namespace QF::Core::ConfigSerializer
