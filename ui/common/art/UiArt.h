#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/bundles/Asset.h"
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/render/Color.h"

namespace engine::ui {
class Image;
}

namespace Dozered::Common::UI {

// The game's drawn pictures, by name, from the sprites the bundles in the
// templates cache hold: the common windows' bundle (frames, buttons, coins and
// hearts every scene shares, asked for on first use) and, in a kitchen, the
// restaurant's and the common kitchen bundle. A name no loaded bundle holds
// gives null, and once the shared pictures have loaded it logs a warning once:
// the view then draws its plain stand-in.
class UiArt {
public:
    static std::shared_ptr<const engine::Sprite> Find(const std::string& name);
    // The picture as a nine-slice frame: its corners of `border` image pixels
    // keep their size, its middle stretches. One copy per picture, made once.
    static std::shared_ptr<const engine::Sprite> FindSliced(const std::string& name, float border);
    // The image drawn as that frame, untinted, its corners `cornerScale` times their
    // image size; false, and the image left as it was, without the picture.
    static bool Frame(engine::ui::Image& image, const std::string& name, float border, float cornerScale = 1);
    // Starts loading the shared pictures unless they are loaded or loading.
    static void RequestSharedPictures();
    // The name of a booster's drawn icon, by the booster's name.
    static std::string BoosterPicture(const std::string& booster) { return "Booster_" + booster; }
};

// The drawn pieces the windows are made of, in the common windows' bundle: nine-slice
// frames with their corners' size in image pixels.
struct UiLook {
    static constexpr const char* Frame = "Window_Frame";
    static constexpr float FrameBorder = 32;
    static constexpr const char* TitleBar = "Window_TitleBar";
    static constexpr float TitleBarBorder = 24;
    // A light panel inside a card: a row, a slot, a box of text.
    static constexpr const char* Inset = "Window_Panel";
    static constexpr float InsetBorder = 20;
    static constexpr float ButtonBorder = 26;
    // The round red close button with its cross, drawn whole.
    static constexpr const char* Close = "Button_Close";
    static constexpr const char* BarBack = "Bar_Back";
    static constexpr float BarBackBorder = 14;
    static constexpr const char* BarFill = "Bar_Fill";
    static constexpr float BarFillBorder = 11;
    // The corners' scale on the window canvas (3326 reference pixels high).
    static constexpr float WindowCorners = 3;
    // The drawn button whose face is nearest the colour: grey when it has little colour, else
    // red, orange, green, blue or purple by its hue.
    static const char* ButtonFor(engine::Color colour);
};

// Puts its picture on the image of its object as soon as it is loaded: the
// windows and bars are built before the pictures' bundles answer. With a
// border the picture is a nine-slice frame; without one it keeps its aspect.
// The objects Replaced (a plain stand-in) hide once the picture shows.
class UiArtImage : public engine::Component {
public:
    std::string Picture;
    float Border = 0;
    float CornerScale = 1;
    // The colour the picture is drawn in once it shows (white draws it as it is).
    engine::Color Tint = engine::Color::White();
    std::vector<engine::Handle<engine::GameObject>> Replaced;

    // Adds one to the object: its picture, frame border, corner scale and the stand-ins it replaces.
    static UiArtImage& Add(engine::GameObject& object, std::string picture, float border = 0, float cornerScale = 1,
                           std::vector<engine::Handle<engine::GameObject>> replaced = {});

    // Changes the picture: shown at once when it is loaded, else as soon as it is.
    void Show(const std::string& picture);
    // Takes the picture off: the image is left to whatever its owner draws on it next.
    void Clear();

    bool Dressed() const { return _dressed; }
    std::shared_ptr<engine::Component> Clone() const override { return std::make_shared<UiArtImage>(*this); }

protected:
    void OnEnable() override;
    void Update() override;

private:
    void TryDress();
    bool _dressed = false;
};

}  // namespace Dozered::Common::UI
