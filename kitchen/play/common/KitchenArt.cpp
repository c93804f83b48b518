#include "kitchen/play/common/KitchenArt.h"

namespace Dozered::Kitchen {

std::string KitchenArt::VisitorPictureName(const std::string& kind, const std::string& mood) {
    return "Visitor_" + kind + "_" + mood;
}

}  // namespace Dozered::Kitchen
