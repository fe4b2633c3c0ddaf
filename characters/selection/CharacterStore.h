#pragma once
// A small stand-alone browser of one character list: a name and an icon, stepped forward and
// back without wrapping.

#include <memory>

#include "data/Roster.h"
#include "engine/core/Component.h"

namespace engine {
class Image;
class Text;
}  // namespace engine

class CharacterStore : public engine::Component {
 public:
  struct UI {
    engine::Ref<engine::Text> characterName_text;
    engine::Ref<engine::Image> characterIcon_image;
    void UpdateUI(const std::string& characterName, const std::string& iconPath);
  };
  UI _ui;
  std::shared_ptr<const CharacterList> characterData = std::make_shared<CharacterList>();
  const Character* selectedCharacter = nullptr;
  int index = 0;

  // Forward while a further character exists, back while index is above 0; then shows it.
  void ChangeData(bool arg);
  // selectedCharacter = the first form of alternative 0 of the character at index.
  void UpdateRenderer();
};
