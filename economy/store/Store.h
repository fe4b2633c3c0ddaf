#pragma once
// The character store of the store scene: one character of the roster at a time, browsed by
// list, character, alternative, form level, beast form and skin, with its price, what the
// player owns of it, and the purchases that unlock the rest (characters, beast forms, levels,
// skins; with money, rewarded adverts or collected fragments).
//
// It keeps two sets of indexes: the shown character (what the page displays) and the confirmed
// one (the last shown character the player owns), which equipping saves. Everything on the
// page is recomputed from the saved keys at each refresh; a purchase writes its unlock before
// it takes the payment, so a client stopped between the two may keep an unpaid unlock but never
// loses money for nothing. Other store screens reach it through LojaComponents::store.

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "characters/selection/CharacterBox.h"
#include "characters/selection/ICharacterStore.h"
#include "data/Feedback.h"
#include "data/Money.h"
#include "data/StoreCharacterInfo.h"
#include "economy/store/StoreCharacterUI.h"
#include "economy/store/StoreUI.h"
#include "engine/core/Component.h"
#include "ui/Interfaces.h"

namespace engine {
class Button;
class Image;
class PreferenceStore;
}  // namespace engine

class AdvertisingWindow;
class CharacterListControl;
class ErrorMenu;
class FlexibleWindow;
class MessageMenu;
class MultipleImageManager;
class MultipleImageMenu;
class MultipleSquareWindow;
class StaticComponents;
struct CharacterAlternatives;
struct CharacterArt;
struct ConfiguracaoPelquin;
struct SelectCharacter;

class Store : public engine::Component, public ICharacterStore {
 public:
  // Wired by the scene.
  engine::Ref<MultipleImageManager> _multipleImageManager;
  engine::Ref<MultipleImageMenu> _multipleImageMenu;
  FeedbackListObject feedbackObject;   // the store's catalogue: id 1 code 1 is the level message
  std::vector<SpritePtr> missionicon;  // 0: mission button, 1: a mission-gated level is offered
  engine::Ref<engine::Image> mission_image;
  bool isOverrideMissionIcon = false;
  engine::Ref<MessageMenu> messageMenu;           // the level message
  engine::Ref<ErrorMenu> errorMenu;               // "not enough money", then the advert offer
  engine::Ref<MultipleSquareWindow> listChooser;  // the character list chooser
  engine::Ref<FlexibleWindow> flexibleWindow;     // the fragment offer
  engine::Ref<AdvertisingWindow> advertisingWindow;

  // The page.
  StoreUIRanking storeUIRanking;
  StoreUI storeUI;
  StoreCharacterUI storeCharacterUI;
  engine::Ref<CharacterListControl> characterControl;
  StoreCharacterTotalInfo storeCharacterTotalInfo;
  engine::Ref<engine::Image> diamondFeedback;
  DinheiroType diamondSelected = DinheiroType::Amarelo;

  // What is shown and what is confirmed.
  bool characterUnlocked = false;
  bool beastUnlocked = false;
  int characterSelectedID = 0, characterSelectedIDMenu = 0;
  int characterAlternativeID = 0, characterAlternativeIDMenu = 0;
  int characterTransformationID = 0;  // a form level, or a beast level in beast view
  int characterSkinIDMenu = 0, characterSkinID = 0;
  int characterSelectionId = 0, characterSelectionMenu = 0;
  bool characterBeastSelected = false;
  const Character* userCharacter = nullptr;  // the confirmed character's form

  // ICharacterStore: the list shown and the form shown (the beast form in beast view).
  const CharacterList* characterList() const override { return characterList_; }
  const Character* defaultCharacterSelected() const override { return defaultCharacterSelected_; }
  void PreChangeCharacter(const CharacterList& nCharacterList, int index) override;

  void Start() override;
  void ConfigureBar();
  std::vector<CharacterData> GetCharacterData() const;
  void ChangeCharacter(const std::string& arg);
  // A literal would otherwise pick the bool overload.
  void ChangeCharacter(const char* arg) { ChangeCharacter(std::string(arg)); }
  void Teste(int value);
  void RequestChangeCharacterList();
  void OnSelectCharacterList(int index);
  void OnCloseCharacterList();
  void OnSelectList(int index);
  void ChangeCharacterSkin() { ChangeCharacterSkin(true); }
  void ChangeCharacterSkin(bool changeValue);
  void CancelBeast();
  void UpdateStore();
  void PreloadCharacter(bool onBuyTransformation);
  void ChangeCharacter(bool onBuyTransformation);
  void GetCharacterInfos(bool onBuyTransformation);
  void ChangeCharacterInfos(bool onBuyTransformation);
  void SetCurrentCharacter();
  SelectCharacter GetSelectCharacter() const;
  static void SetButtonEvent(engine::Button* button, Action buyEvent);
  void UpdateDiamondFeedback(DinheiroType type);
  void UpdateDiamondFeedback(SpritePtr icon);
  void EnableDiamondFeedback(bool arg);
  void OverrideMissionIcon(bool arg);
  void FakeFunction();

  // Purchases and unlocks.
  void BuyCharacter(bool isBeast);
  void UpgradeCharacter();
  void CancelBuyTransformation();
  void ConfigurePurchaseButtonOnTransformation();
  void BuyTransformation();
  void RequestFragment();
  void UnlockTransformation();
  void OnCompleteTransformationMission(int transformationId);
  void BuySkin(const std::string& saveQuery);
  void RequestRewardedFragment();
  void IncreaseFragment();
  void RequestCharacterFragment();
  void UnlockCharacterWithFragments();

  // Refuses a purchase short of money: "Not enough money.", whose button leads to the advert
  // offer of that kind (the offer at once where the scene has no error dialog).
  void ShowShortfall(DinheiroType type);

  bool LevelOfferShown() const { return levelOffer_; }
  // The key suffixes of the shown character: character + alternative (+ "b") + list suffix.
  std::string ShownCode(bool beast) const;
  // The skin the skin step shows, sells and counts: skin characterSkinIDMenu of the first form.
  const CharacterArt* ShownSkinRecord() const;
  // Whether the player owns that skin (a default skin, one bought, or total privileges).
  bool ShownSkinOwned() const;

 private:
  // The service locator, and the list suffix of saved keys (the list index when not 0).
  static StaticComponents* Locator();
  static std::string ListSuffix(int list);
  // The saved mark of the shown skin: "SkinOpen" + character + alternative + skin + list suffix.
  std::string ShownSkinKey() const;
  const ConfiguracaoPelquin* Configuration() const;
  const CharacterAlternatives* ShownAlternative() const;
  const Character* FormAt(int level, bool beast) const;
  bool Privileged() const;
  int PlayerLevel() const;
  void OpenAtSavedSelection();
  void EndBeastView();
  void EndLevelOffer();
  void ShowLevelMessage();
  void ShowFusionPrerequisites(const Character& form);
  // The advert counter of the offered level: "TF" + uniqueId + level, the uniqueId being the
  // offered form's, or beast form 0's in beast view (as stored counts have it).
  std::string LevelAdvertKey() const;
  // One advert watched toward a skin; unlocks it once the count reaches the price.
  static void CountSkinAdvert(engine::PreferenceStore& prefs, const std::string& counterKey,
                              const std::string& openKey, int price);
  // The price on the page record; none (logged) when it is not a number: not for sale.
  std::optional<int> PagePrice() const;
  // Pays price of kind unless the user is privileged; false when the wallet is missing or the
  // payment could not be saved.
  bool Pay(DinheiroType type, int price, bool exempt);
  // Saves what unlock writes and the payment in one group; false (the player told, nothing
  // kept) when it could not be saved.
  bool Purchase(DinheiroType type, int price, bool exempt,
                const std::function<bool(engine::PreferenceStore&)>& unlock);
  bool CanAfford(DinheiroType type, int price) const;
  // Hooks the upgrade screens fill: the store's upgrade levels of an owned shown form and the
  // upgrade tracks of the shown character. The attribute panel shows plain values until then.
  void LoadStoreUpgrades(const Character& form);
  void LoadShownCharacterTracks();

  std::shared_ptr<const ConfiguracaoPelquin> configuration_;
  const CharacterList* characterList_ = nullptr;
  const Character* defaultCharacterSelected_ = nullptr;
  bool levelOffer_ = false;
};
