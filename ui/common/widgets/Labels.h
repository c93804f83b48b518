#pragma once

#include <memory>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"

namespace engine::ui {
class Text;
}

namespace Dozered::Common::UI {

// "Configs: " and the version of the loaded configuration.
class ConfigsLabel : public engine::Component {
public:
    engine::Handle<engine::ui::Text> Text;
    void Init();
    std::shared_ptr<engine::Component> Clone() const override { return std::make_shared<ConfigsLabel>(*this); }
};

// "ver. " and the client's version.
class VersionLabel : public engine::Component {
public:
    engine::Handle<engine::ui::Text> Text;
    void Init();
    std::shared_ptr<engine::Component> Clone() const override { return std::make_shared<VersionLabel>(*this); }
};

}  // namespace Dozered::Common::UI

namespace Dozered::Common::UI::Text {

// The amount label of an event item: hidden until it has an amount.
class EventItemText : public engine::Component {
public:
    engine::Handle<engine::ui::Text> Text;
    void Init();
    void SetupText(const std::string& amount);
    std::shared_ptr<engine::Component> Clone() const override { return std::make_shared<EventItemText>(*this); }
};

}  // namespace Dozered::Common::UI::Text
