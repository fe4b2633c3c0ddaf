#pragma once
// The templates of the character screens, built in code and registered under their resource
// paths: the aura row, the nickname colour row, the character strip's box, the outfit preview
// picture and the pooled outfit components.

#include <memory>

#include "engine/core/Math.h"
#include "engine/core/World.h"

namespace engine {
class Button;
class RectTransform;
}  // namespace engine

class AuraMenu;
class CharacterListControl;
class CharacterConfiguration;
class Database;
class DynamicScrollWindow;
class Inventory;
class MessageMenu;
class MultipleSquareWindow;
class NicknameColorMenu;
class OutfitDatabase;
class PlayerInfo;
struct ConfiguracaoPelquin;
struct Others;

namespace charactertemplates {

inline constexpr const char* kAuraRow = "UI/Characters/AuraRow";
inline constexpr const char* kColorRow = "UI/Characters/ColorRow";
inline constexpr const char* kCharacterBox = "UI/Characters/CharacterBox";
inline constexpr float kAuraRowWidth = 120;
inline constexpr float kColorRowHeight = 30;

// Registers every template (again is harmless).
void Register(engine::World& world);

// A horizontal circular character strip of five boxes in a rectangle of size at pos under
// parent, drawn at scale. The two buttons given step it one character back and forth; a
// portrait clicked slides to the centre. The names keep their size below scale 1.
CharacterListControl* AddCharacterStrip(engine::World& world, engine::RectTransform* parent,
                                        engine::Vector2 size, engine::Vector2 pos,
                                        engine::Button* back, engine::Button* next,
                                        float scale = 1);

// The character configuration grid of a scene with its aura and nickname colour windows, on
// one object under parent (with a dynamic scroll window of their rows); the aura window
// serves the character that store shows (an ICharacterStore).
struct ConfigurationServices {
  engine::Ref<OutfitDatabase> outfits;
  engine::Ref<Inventory> inventory;
  std::shared_ptr<const ConfiguracaoPelquin> configuration;
  engine::Ref<PlayerInfo> playerInfo;
  std::shared_ptr<const Others> others;
  MessageMenu* message = nullptr;  // says that a nickname colour starts a video
};
struct ConfigurationScreens {
  CharacterConfiguration* configuration = nullptr;
  AuraMenu* aura = nullptr;
  NicknameColorMenu* colours = nullptr;
  DynamicScrollWindow* scroll = nullptr;
};
ConfigurationScreens AddConfigurationScreens(engine::World& world, engine::Transform* parent,
                                             MultipleSquareWindow* grid, engine::Component* store,
                                             const ConfigurationServices& services);

}  // namespace charactertemplates
