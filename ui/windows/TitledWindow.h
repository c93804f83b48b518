#pragma once

#include <memory>
#include <string>

#include "engine/core/Handle.h"
#include "ui/windows/BaseWindow.h"

namespace engine {
class GameObject;
}

namespace engine::ui {
class Image;
class Text;
}  // namespace engine::ui

namespace Dozered::Common::UI {

// The built-in look of a common window whose own content is not drawn yet: a
// panel in its title's colour with the title on it, in the middle of the
// screen. It stands for the window type its template names; a tap on the
// panel (or on the background) closes it as a regular close.
class TitledWindow : public BaseWindow {
public:
    static constexpr const char* ComponentName = "TitledWindow";

    // The window type this template is (its class name), set by the template.
    std::string Type;

    std::string WindowTypeName() const override { return Type; }
    void DeInit() override {}

    // What the panel says; the type's own title until set.
    void SetTitle(std::string title);
    const std::string& Title() const { return _title; }
    // The title of a window type ("No connection..." for the no-connection window).
    static std::string TitleOf(const std::string& type);
    engine::ui::Image* Panel() const;

    // The program's own template of a window that must show even when the
    // window bundle can't be had (the error windows that tell the player so);
    // none for any other type.
    static std::shared_ptr<engine::GameObject> BuiltInTemplate(const std::string& type);

    // Registers the window system's template components for the bundles' reader.
    static void RegisterTemplateTypes();

protected:
    void Awake() override;

private:
    void Build();
    void Refresh();

    std::string _title;
    engine::Handle<engine::ui::Image> _panel;
    engine::Handle<engine::ui::Text> _text;
};

}  // namespace Dozered::Common::UI
