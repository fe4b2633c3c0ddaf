/*
 * Stores the form level and type before DirectTransformation reads them back and hands both to
 * PlayerComponents, with a last argument that is true on the owner's copy.
 */
#include "fighter/PlayerTransformation.h"

#include "fighter/PlayerComponents.h"

void PlayerTransformation::SetTransformation(int transformation, TransformationType type) {
  currentTransformation = transformation;
  transformationType = type;
  DirectTransformation();
}

void PlayerTransformation::DirectTransformation() {
  if (PlayerComponents* components = _components.Get())
    components->UpdateTransformation(currentTransformation, transformationType,
                                     !components->IsProxy());
}
