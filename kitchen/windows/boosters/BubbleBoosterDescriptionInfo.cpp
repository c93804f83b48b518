/*
 * Fills a bubble's title and description with a booster's texts from BoosterTextGetter; a label
 * that is not set is skipped and the other still written.
 */
#include "kitchen/windows/boosters/BubbleBoosterDescriptionInfo.h"

#include "engine/ui/Text.h"
#include "kitchen/windows/boosters/BoosterTextGetter.h"

namespace Dozered::Kitchen::Windows {

void BubbleBoosterDescriptionInfo::Init(Common::Enum::BoosterType type) {
    if (auto* title = BoosterTitle.Get()) title->SetText(BoosterTextGetter::GetName(type));
    if (auto* text = BoosterDescription.Get()) text->SetText(BoosterTextGetter::GetDescription(type));
}

}  // namespace Dozered::Kitchen::Windows
