#pragma once

#include "engine/core/Component.h"

namespace Dozered::Utils {

// Base of the game's own scene components that are shown and hidden as a
// whole. Subclasses may animate or forward Show, Hide and SetActive; one that
// overrides Awake calls this one first, so that CheckDescription still runs.
class GameComponent : public engine::Component {
public:
    // Activation takes effect at once; the engine then runs enable and disable as usual.
    virtual void Show();
    virtual void Hide();
    virtual void SetActive(bool active);
    // The object and all its parents are active.
    bool ActiveInHierarchy() const;

    // Checks the parts set up in the scene data; empty here.
    virtual void CheckDescription() {}

protected:
    void Awake() override { CheckDescription(); }

private:
    void SetObjectActive(bool active);
};

}  // namespace Dozered::Utils
