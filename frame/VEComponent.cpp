#include "frame/VEComponent.h"

void VEComponent::InitVEComponent() {
  _sceneObject = sceneObject();
  _transform = transform();
}
