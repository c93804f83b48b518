#include "core/starter/GameComponent.h"

#include "engine/core/GameObject.h"

namespace Dozered::Utils {

// Each of the three activates the object itself, so that overriding one never
// changes what the others do.
void GameComponent::Show() { SetObjectActive(true); }

void GameComponent::Hide() { SetObjectActive(false); }

void GameComponent::SetActive(bool active) { SetObjectActive(active); }

void GameComponent::SetObjectActive(bool active) {
    if (Object()) Object()->SetActive(active);
}

bool GameComponent::ActiveInHierarchy() const { return Object() && Object()->ActiveInHierarchy(); }

}  // namespace Dozered::Utils
