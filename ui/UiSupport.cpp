/*
 * Null-tolerant helpers for sprites, visibility, buttons and text, shared by the dialogs. Sprites
 * come from the current world's resources, and language-dependent text goes through the UiHooks
 * service of that world.
 */
#include "ui/UiSupport.h"

#include "engine/core/GameObject.h"
#include "engine/core/Resources.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Selectable.h"

void SetSprite(engine::Image* image, SpritePtr sprite) {
  if (image) image->SetSprite(std::move(sprite));
}

SpritePtr LoadSprite(const std::string& path) {
  engine::World* world = engine::World::CurrentOrNull();
  if (!world || path.empty()) return nullptr;
  return world->resources().Load<engine::Sprite>(path);
}

SpritePtr LoadSprite(const ResourcePath& path) {
  // A plain path names a single sprite. Otherwise the path names a sheet and value picks the
  // sprite in it; a sheet that does not load gives null.
  if (!path.multipleData) return LoadSprite(path.path);
  engine::World* world = engine::World::CurrentOrNull();
  if (!world || path.path.empty()) return nullptr;
  auto sheet = world->resources().Load<engine::SpriteSheet>(path.path);
  return sheet ? sheet->At(path.value) : nullptr;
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
  // Must precede the move below, which may leave action empty.
  button->SetInteractable(static_cast<bool>(action));
  if (action) button->onClick.AddListener(std::move(action));
}

std::string Format(std::string text, std::initializer_list<std::string> values) {
  size_t index = 0;
  for (const std::string& value : values) {
    const std::string blank = "{" + std::to_string(index++) + "}";
    // The search resumes after the inserted value, so a value containing its own blank cannot loop
    // forever. "{0} of {1}" with "3" and "10" gives "3 of 10".
    for (size_t at = text.find(blank); at != std::string::npos;
         at = text.find(blank, at + value.size()))
      text.replace(at, blank.size(), value);
  }
  return text;
}

UiHooks& Hooks() {
  return engine::World::Current().Service<UiHooks>();
}

std::string CatalogueText(const FeedbackParam& entry) {
  return CatalogueText(entry.feedback);
}

std::string CatalogueText(const std::vector<std::string>& texts) {
  // With two texts, index 1 gives the second; index 2 or a negative one falls back to the first.
  const int language = Hooks().LanguageIndex();
  if (language > 0 && size_t(language) < texts.size()) return texts[size_t(language)];
  return texts.empty() ? std::string() : texts.front();
}
