#pragma once
// Small helpers every dialog of the framework shares: the sprite an image shows, showing and
// hiding objects, the button sound and the localised string tables.
#include <functional>
#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

#include "data/Feedback.h"
#include "data/Values.h"
#include "engine/core/Component.h"
#include "engine/core/World.h"
#include "engine/ui/Image.h"
#include "ui/Interfaces.h"

namespace engine {
class Button;
}

// The sprite an image draws (null-safe shorthands).
void SetSprite(engine::Image* image, SpritePtr sprite);
SpritePtr GetSprite(const engine::Image* image);
// The sprite at a resource path (or the sprite of a sheet a ResourcePath names); missing art
// comes as the labelled placeholder, an empty path as none.
SpritePtr LoadSprite(const std::string& path);
SpritePtr LoadSprite(const ResourcePath& path);

// Shows or hides an object, touching it only when its state differs.
void SetShown(engine::GameObject* object, bool shown);
void SetShown(engine::Component* component, bool shown);

// Removes a button's run-time listeners and, when action is set, adds it and makes the
// button interactable; without one the button is left without listener, not interactable.
void WireButton(engine::Button* button, Action action);

// What the framework asks of the core services: the button sound of the sound manager and
// the localised string tables and the language index. The core wires them at start-up; until
// then the sound is silent, a key reads as itself and the language index is 0.
class UiHooks : public engine::WorldService {
 public:
  explicit UiHooks(engine::World&) {}
  std::function<void()> playButtonSound;
  std::function<std::string(std::string_view key)> localise;
  // An English text of the data or the code in the current language (itself when the string
  // tables do not translate it).
  std::function<std::string(std::string_view text)> translate;
  // Developer keys of the framework's widgets work only while this is on (the core sets it
  // from its developer setting).
  bool developerKeys = false;
  // The current language index (the scene's language setting).
  std::function<int()> languageIndex;

  void PlayButtonSound() const {
    if (playButtonSound) playButtonSound();
  }
  int LanguageIndex() const { return languageIndex ? languageIndex() : 0; }
  std::string Localise(std::string_view key) const {
    return localise ? localise(key) : std::string(key);
  }
  std::string Translate(std::string_view text) const {
    return translate ? translate(text) : std::string(text);
  }
};

UiHooks& Hooks();

// text with "{0}", "{1}", ... replaced by the values in order (a catalogue text's blanks).
std::string Format(std::string text, std::initializer_list<std::string> values);

// A catalogue text in the current language; an entry written in fewer languages shows its
// first text.
std::string CatalogueText(const FeedbackParam& entry);
// A text given once per language (English first) in the current language; a list written in
// fewer languages gives its first, an empty one the empty text.
std::string CatalogueText(const std::vector<std::string>& texts);
