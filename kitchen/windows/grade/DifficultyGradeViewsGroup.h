#pragma once

#include <memory>
#include <vector>

#include "engine/core/Handle.h"
#include "kitchen/windows/grade/BaseDifficultyGradeView.h"

namespace Dozered::Kitchen::Windows {

// The grade views of one window, set up together; a group may hold groups.
class DifficultyGradeViewsGroup : public BaseDifficultyGradeView {
public:
    std::vector<engine::Handle<BaseDifficultyGradeView>> Views;
    DifficultyGrade SelectedDifficulty = DifficultyGrade::Normal;

    // A failing view ends this set-up and reaches the caller.
    void Setup(const Core::Config::LevelInfo* info) override;
    // A failing view is logged and the next one is set up.
    void Setup(DifficultyGrade grade) override;
    void DeInit() override;
    // Every grade view below the group, inactive ones too, but the group itself.
    void FindDifficultyGradeViews();
    void ActivateSelectedView() { Setup(SelectedDifficulty); }

    std::shared_ptr<engine::Component> Clone() const override {
        return std::make_shared<DifficultyGradeViewsGroup>(*this);
    }
};

}  // namespace Dozered::Kitchen::Windows
