#pragma once
// The character page of the store: the pose picture or the layered outfit preview of the shown
// form and skin, the name in the player's nickname colour, the price and the level line. A
// value record embedded in the store, over weak references to the scene's widgets.

#include <string>

#include "engine/core/Object.h"

namespace engine {
class Image;
class Sprite;
class Text;
}  // namespace engine

class OutfitUIPooling;
struct Character;
struct StoreCharacterTotalInfo;

struct StoreCharacterUI {
  engine::Ref<engine::Image> characterPose;
  engine::Ref<engine::Text> characterName;
  engine::Ref<engine::Text> characterPrice;
  engine::Ref<engine::Text> characterLevelTxt;
  engine::Ref<OutfitUIPooling> preview;  // the locator's outfit preview compositor

  // Draws the page of skin `skin` of `character` at form level `transformation`: the layered
  // preview when the skin has an outfit, else the pose picture of the record's art folder.
  // Only the record, the form, skin and transformation matter; the rest is kept for callers.
  void UpdateUI(const StoreCharacterTotalInfo& info, const Character& character, int skin,
                bool characterUnlocked, bool isBeast, bool onBuyTransformation, int skinID,
                int transformation);
  void UpdatePrice(const StoreCharacterTotalInfo& info);
  void UpdatePrice(int value);
  void UpdatePrice(const std::string& value);
  // "Level. " level, or empty for level 0.
  void UpdateCharacterLevel(int level);
  // Sprite index of the sheet at path; none when the resource has none.
  static std::shared_ptr<engine::Sprite> GetSprite(const std::string& path, int index);
};
