#pragma once

#include <memory>
#include <vector>

#include "core/view/ViewSequence.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"

namespace Dozered::Common {

// A short hop of an item icon: up and stretched, down and squashed, then back
// to rest; further effects play along with it.
class ItemPunchEffect : public engine::Component {
public:
    float Duration = 0.6f;
    engine::Handle<engine::GameObject> TargetPivot;
    std::vector<engine::Handle<ItemPunchEffect>> OtherEffects;

    void Play();

    std::shared_ptr<engine::Component> Clone() const override { return std::make_shared<ItemPunchEffect>(*this); }

protected:
    void Start() override { Setup(); }
    void OnDestroy() override { _sequence.Reset(); }

private:
    // The pivot's rest height and vertical scale, taken once.
    void Setup();

    ViewSequence _sequence;
    bool _setUp = false;
    bool _playing = false;  // inside Play: effects that list each other play once
    float _defaultHeight = 0;
    float _defaultScaleY = 1;
};

}  // namespace Dozered::Common
