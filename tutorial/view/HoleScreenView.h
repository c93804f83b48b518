#pragma once

#include <array>
#include <string>
#include <vector>

#include "config/codecs/HoleScreenState.h"
#include "engine/ui/Graphic.h"

namespace engine {
class Camera;
class Transform;
}  // namespace engine

namespace Dozered::Common::HoleScreen {

// The dark screen of the tutorial overlay with up to two round holes. Each hole
// is a hole texture placed over the whole image by a tiling and an offset (a
// circle 0.085 x its scale of the image's height wide, centred at its offset
// from the image's centre); the view draws the image dark and leaves those
// circles clear. It stretches over the overlay's scaler rectangle, so hole
// positions are in that rectangle's coordinates. It never stops a pointer.
class HoleScreenView : public engine::ui::Graphic {
public:
    static constexpr int MaxHolesCount = 2;
    static constexpr const char* MainTextureName = "_MainTex";
    static constexpr const char* TextureNameFormat = "_Texture_{0}";
    static constexpr float CustomAlpha = 1.0f;
    // The shade around the holes.
    static constexpr engine::Color DarkColor{0.02f, 0.03f, 0.08f, 0.72f};

    // Tiling and offset of one hole texture; (0, 0) and (0, 0) is no hole.
    struct TextureParams {
        engine::Vector2 Tiling{0, 0};
        engine::Vector2 Offset{0, 0};
    };

    HoleScreenView();

    // Adds a hole over the target (none: a zero hole at the centre).
    HoleScreenState SetupHole(const engine::Transform* target, engine::Vector2 holeScale, engine::Vector2 offset,
                              bool ignoreCanvasScale);
    // Where SetupHole would put that hole now, without adding it (a hole
    // placed again after the screen changed).
    HoleScreenState PlaceHole(const engine::Transform* target, engine::Vector2 holeScale, engine::Vector2 offset,
                              bool ignoreCanvasScale) const;
    void ClearHoles();
    // White (the dark screen shows) or fully transparent (only the blocking stays).
    void SetupBackground(bool enableDarkBackground);

    std::vector<HoleScreenState> HoleScreens;

    const std::vector<std::string>& TextureNames();
    const TextureParams& GetTextureParams(const std::string& name) const;
    engine::Vector2 ImageSize() const;
    float ImageAspect() const;
    float CanvasScale() const;
    float CurrentWidth() const;

    static engine::Vector2 GetHoleScale(engine::Vector2 scale, float aspect);
    engine::Vector2 GetOffset(const HoleScreenState& hole) const;
    void UpdateHoleMaterial();

    void PopulateDrawItems(engine::ui::GraphicContext& context, engine::Rect rect) const override;
    std::shared_ptr<engine::Component> Clone() const override { return std::make_shared<HoleScreenView>(*this); }

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    HoleScreenState CreateHoleScreenState(const engine::Transform* target, engine::Vector2 holeScale,
                                          engine::Vector2 offset) const;
    void SetTextureParams(const std::string& name, engine::Vector2 scale, engine::Vector2 offset, float aspect,
                          engine::Vector2 size);
    void ResetTextureParams();
    const engine::RectTransform* ScalerRect() const;

    std::vector<std::string> _textures;
    std::array<TextureParams, MaxHolesCount> _params{};
};

}  // namespace Dozered::Common::HoleScreen
