#pragma once

namespace Dozered::Meta {
class MetaScreen;
}  // namespace Dozered::Meta

namespace Dozered::Events {

// The pager settled on one of its pages.
struct MetaScreenShown {
    Meta::MetaScreen* MetaScreen = nullptr;
};

}  // namespace Dozered::Events
