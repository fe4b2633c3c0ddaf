#pragma once
// One box of the circular character strip: the entry's icon over a background, its name below.

#include <memory>
#include <string>

#include "ui/CircularList.h"

namespace engine {
class Image;
class Sprite;
class Text;
}  // namespace engine

// One entry of the strip.
struct CharacterData {
  std::string characterName;
  std::shared_ptr<engine::Sprite> characterIcon;
  CharacterData() = default;
  CharacterData(std::string name, std::shared_ptr<engine::Sprite> icon)
      : characterName(std::move(name)), characterIcon(std::move(icon)) {}
  const std::string& Name() const { return characterName; }
  const std::shared_ptr<engine::Sprite>& Icon() const { return characterIcon; }
};

class CharacterBox : public ListBox<CharacterData> {
 public:
  engine::Ref<engine::Image> background_image, image_content;
  engine::Ref<engine::Text> content_text;

  void UpdateDisplayContent(const CharacterData& content) override;
  // Both images white at alpha amount.
  void SetAlpha(float amount) override;
};
