/*
 * Passes one grade, or the grade of a level, on to all the views gathered in the group, skipping
 * handles that no longer lead to a view.
 */
#include "kitchen/windows/grade/DifficultyGradeViewsGroup.h"

#include <exception>

#include "engine/core/GameObject.h"
#include "foundation/logging/Log.h"

namespace Dozered::Kitchen::Windows {

void DifficultyGradeViewsGroup::Setup(const Core::Config::LevelInfo* info) {
    // Without a level the views are still set up, as for a normal one.
    const DifficultyGrade grade = info ? info->DifficultyGrade : DifficultyGrade::Normal;
    for (const auto& view : Views)
        if (view) view->Setup(grade);
}

void DifficultyGradeViewsGroup::Setup(DifficultyGrade grade) {
    for (const auto& view : Views) {
        if (!view) continue;
        try {
            view->Setup(grade);
        } catch (...) {
            QF::Utils::Logger::Log::TraceException(std::current_exception(), true);
        }
    }
}

void DifficultyGradeViewsGroup::DeInit() {
    for (const auto& view : Views)
        if (view) view->DeInit();
}

void DifficultyGradeViewsGroup::FindDifficultyGradeViews() {
    Views.clear();
    if (!Object()) return;
    // The group is a grade view itself; listed among its own views, its Setup would call itself
    // without end.
    for (auto* view : Object()->GetComponentsInChildren<BaseDifficultyGradeView>(true))
        if (view != this) Views.push_back(view->HandleAs<BaseDifficultyGradeView>());
}

}  // namespace Dozered::Kitchen::Windows
