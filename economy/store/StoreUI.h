#pragma once
// The character store's buttons and its ranking line, as the store drives them: value records
// embedded in the store, holding weak references to the scene's widgets (a missing widget is
// simply skipped). "Interactable" means the button accepts clicks; the buy button is also
// shown or hidden as a whole.

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Object.h"

namespace engine {
class Button;
class GameObject;
class Image;
class Sprite;
class Text;
}  // namespace engine

struct StoreUI {
  engine::Ref<engine::Text> colorText, colorPrice;
  engine::Ref<engine::GameObject> modoIniciante, modoDeuses;
  engine::Ref<engine::Image> ImageUpgrade;
  engine::Ref<engine::Text> TextUpgrade;
  std::vector<std::shared_ptr<engine::Sprite>> spritesUpgrade;  // 0: upgrade, 1: cancel
  std::vector<std::string> textUpgrade;                         // 0: upgrade, 1: cancel
  engine::Ref<engine::Button> buttonChangeSkin;
  engine::Ref<engine::GameObject> UIMoon;
  engine::Ref<engine::Button> buttonAbility;
  engine::Ref<engine::Button> buttonBeast;
  std::shared_ptr<engine::Sprite> spriteButtonBeast;
  engine::Ref<engine::Text> textButtonBeast;
  engine::Ref<engine::Button> buttonMission;
  engine::Ref<engine::Button> buttonNextCharacter, buttonPreviousCharacter;
  engine::Ref<engine::Button> buttonBuyCharacter;
  engine::Ref<engine::Button> buttonUpgradeCharacter;
  engine::Ref<engine::Button> upgradeStatusButton;
  engine::Ref<engine::Button> missionButton;
  engine::Ref<engine::Button> buttonAlternativeCharacter;
  engine::Ref<engine::Button> buttonUlmarith;
  engine::Ref<engine::Button> buttonChangePage;
  engine::Ref<engine::Button> buttonBack;
  engine::Ref<engine::Button> buttonChangeCharacterList;

  // "Iniciante" and "Deuses" switch their mode mark; any other text does nothing.
  void SetGameModeFeedback(const std::string& arg, bool isMode);
  // Back and list buttons interactable again.
  void ResetOnBuy();
  void ActiveButtonBack(bool arg);
  void ActibeButtonChangeSkin(bool arg);
  void ActiveButtonAbility(bool arg);
  void ActiveButtonBeast(bool arg);
  void ActiveButtonNextCharacter(bool arg);
  void ActiveButtonPreviousCharacter(bool arg);
  void EnableUpgradeStatusButton(bool arg);
  void EnableMissionButton(bool arg);
  void ActiveUpgradeCharacter(bool arg);
  void ActiveAlternativeCharacter(bool arg);
  void ActiveButtonUlmarith(bool arg);
  void ActiveButtonChangePage(bool arg);
  void ActiveUiMoon(bool arg);
  // The argument means hide: true hides the buy button (and makes it not interactable).
  void ActiveBuyCharacter(bool arg, const std::string& from = {});
  // The buy button shown and interactable exactly when arg.
  void EnablePurchaseCharacter(bool arg);
  // Buy button shown; next, previous, alternative, back, beast, skin and list disabled.
  void DisableButtonsOnUpgrade();
  // Alternative, next, previous, back, skin and list disabled.
  void DisableButtonsOnBeast();
  // The upgrade button's image and caption at entry index (0 upgrade, 1 cancel).
  void SetUpgradeLook(int index);
};

// The kill and death line of the shown character.
struct StoreUIRanking {
  engine::Ref<engine::Text> killRank;
  // "K: " kills " D: " deaths.
  void UpdateRanking(int kills, int deaths);
};
