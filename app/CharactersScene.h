#pragma once
// The developer scene "Characters" (`--scene Characters`): the roster's character strip at the
// top; in the middle the shown character's outfit preview (the store's menu preview) beside
// the same character drawn by the fighter's outfit compositor with its aura, both at the
// chosen form level; buttons to step through alternatives, skins, form levels, the beast form
// and the poses; on the left the list browser, the configuration grid (aura and nickname
// colour windows), the avatar menu and a room card. The store and the lobby reach the same
// widgets once they are built.

#include <string>

#include "characters/outfit/IOutfitHost.h"
#include "characters/selection/ICharacterStore.h"
#include "engine/core/Component.h"

namespace engine {
class GameObject;
class Text;
class World;
}  // namespace engine

class CharacterListControl;
class CharacterOutfit;
class OutfitPooling;
class OutfitUIPooling;
struct CharacterAlternatives;
struct CharacterArt;
struct ConfiguracaoPelquin;

inline constexpr const char* kCharactersScene = "Characters";

// What the scene shows and how its buttons change it.
class CharactersDemo : public engine::Component, public ICharacterStore {
 public:
  engine::Ref<OutfitUIPooling> preview;
  engine::Ref<CharacterListControl> strip;
  engine::Ref<engine::Text> caption, nickname;
  engine::Ref<engine::Text> avatarChoice;        // what the avatar menu holds
  engine::Ref<engine::GameObject> fighterPlace;  // where the compositor's fighter stands
  engine::Ref<OutfitPooling> pool;
  int listIndex = 0, character = 0, alternative = 0, skin = 0, level = 0;
  bool beast = false;

  // Shows a character: the preview and a fresh fighter at the current level.
  void Show(int nCharacter, int nAlternative, int nSkin, int nLevel);
  // Moves to another form level of the shown alternative (the fighter changes form).
  void SetLevel(int nLevel);
  void StepAlternative(int by);
  void NextSkin();
  void ToggleBeast();
  void NextPose();
  CharacterOutfit* Fighter() const;

  void PreChangeCharacter(const CharacterList& list, int index) override;
  const CharacterList* characterList() const override;
  const Character* defaultCharacterSelected() const override;

  // Sets the strip up and shows its first character.
  void Start() override;
  void Update() override;

 private:
  const CharacterAlternatives* Alternative() const;
  const CharacterArt* Skin() const;
  void BuildFighter();
  void Refresh();
  engine::Ref<engine::GameObject> fighter_;
  int pose_ = 0;
  int builtAura_ = -1;
  std::string builtFor_;
};

void RegisterCharactersScene(engine::World& world);
