#include "ui/UiSupport.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Selectable.h"

void SetSprite(engine::Image* image, SpritePtr sprite) {
  if (!image) return;
  auto* holder = image->GetComponent<ImageSprite>();
  if (!holder) holder = image->gameObject()->AddComponent<ImageSprite>();
  holder->sprite = std::move(sprite);
}

SpritePtr GetSprite(const engine::Image* image) {
  if (!image) return nullptr;
  auto* holder = image->GetComponent<ImageSprite>();
  return holder ? holder->sprite : nullptr;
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
