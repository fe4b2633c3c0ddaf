#include "ui/UiSupport.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Selectable.h"

void SetSprite(engine::Image* image, SpritePtr sprite) {
  if (image) image->SetSprite(std::move(sprite));
}

SpritePtr GetSprite(const engine::Image* image) {
  return image ? image->sprite() : nullptr;
}

void SetShown(engine::GameObject* object, bool shown) {
  if (object && object->activeSelf() != shown) object->SetActive(shown);
}

void SetShown(engine::Component* component, bool shown) {
  if (component) SetShown(component->gameObject(), shown);
}

void WireButton(engine::Button* button, Action action) {
  if (!button) return;
  button->onClick.RemoveAllListeners();
  button->SetInteractable(static_cast<bool>(action));
  if (action) button->onClick.AddListener(std::move(action));
}

UiHooks& Hooks() {
  return engine::World::Current().Service<UiHooks>();
}
