#pragma once

#include <vector>

#include "config/codecs/DifficultyGrade.h"
#include "config/model/LevelInfo.h"
#include "engine/core/Component.h"

namespace Dozered::Kitchen::Windows {

// A look that changes with a level's difficulty grade.
class BaseDifficultyGradeView : public engine::Component {
public:
    using DifficultyGrade = Common::DifficultyGrade;

    virtual void Setup(DifficultyGrade grade) = 0;
    // A single view needs the level; a group takes Normal without one.
    virtual void Setup(const Core::Config::LevelInfo* info) {
        if (info) Setup(info->DifficultyGrade);
    }
    virtual void DeInit() {}
};

// One payload per grade; a grade without a variant gets the all-zero payload.
template <typename Payload>
class GradeVariants : public BaseDifficultyGradeView {
public:
    struct Variant {
        DifficultyGrade Grade = DifficultyGrade::Normal;
        Payload Value{};
    };
    std::vector<Variant> Variants;

    void Setup(DifficultyGrade grade) override { Apply(Find(grade)); }
    using BaseDifficultyGradeView::Setup;

protected:
    virtual void Apply(const Payload& payload) = 0;

private:
    Payload Find(DifficultyGrade grade) const {
        for (const auto& variant : Variants)
            if (variant.Grade == grade) return variant.Value;
        return Payload{};
    }
};

}  // namespace Dozered::Kitchen::Windows
