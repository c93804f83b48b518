#pragma once

namespace engine {
class GameObject;
}

namespace Dozered::Kitchen::View {

// The effects over a whole kitchen level: the special level mode's waves and
// sparks along the kitchen's foot, which show only while that mode runs.
class OrlaneLevelEffectAssembler {
public:
    static constexpr const char* WavesPicture = "Orlane_Waves";
    static constexpr const char* WavesStartAnimation = "waves_in";
    static constexpr const char* WavesLoopAnimation = "waves_loop";
    // The sound of the waves washing in, as each of their animations starts.
    static constexpr const char* WavesSound = "Orlane_Waves";

    // Under the kitchen's root; the kitchen's starter sets the effects up with its components.
    static void Build(engine::GameObject& kitchen);
};

}  // namespace Dozered::Kitchen::View
