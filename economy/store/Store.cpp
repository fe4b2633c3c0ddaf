/*
 * Drives the character shop. The ids ending in Menu say which list, character, alternative and
 * skin are on view; navigation changes them and ends in PreloadCharacter, which reads ownership
 * and level from the preferences and hands over to ChangeCharacter(bool) to wire the buttons and
 * draw the price. Stepping through skins redraws on its own, reusing the ownership flags of the
 * last refresh. The ids without Menu are the confirmed choice: they follow the view while it shows
 * something owned, and SetCurrentCharacter saves them to the player.
 */
#include "economy/store/Store.h"

#include <filesystem>

#include "characters/FormKeys.h"
#include "characters/Inventory.h"
#include "characters/PlayerInfo.h"
#include "characters/selection/CharacterListControl.h"
#include "core/SocialManager.h"
#include "core/StaticComponents.h"
#include "core/VResources.h"
#include "data/Configuration.h"
#include "data/Roster.h"
#include "economy/LojaComponents.h"
#include "economy/LojaHUD.h"
#include "economy/adverts/Propaganda.h"
#include "economy/money/CurrencyManager.h"
#include "economy/money/Dinheiro.h"
#include "economy/store/StoreAttributesUI.h"
#include "economy/store/StoreMenuController.h"
#include "economy/techniques/TechniqueStatic.h"
#include "economy/upgrades/StoreUpgrade.h"
#include "economy/upgrades/Upgrades.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/PreferenceStore.h"
#include "engine/core/Resources.h"
#include "engine/core/World.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Image.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "social/Experience.h"
#include "social/RankingCharacter.h"
#include "ui/IconChooser.h"
#include "ui/UiSupport.h"

namespace lg = engine::log;

namespace {

// Gives -1 for an empty vector, so code that clamps to it must raise the result to 0 afterwards.
template <class T>
int LastIndex(const std::vector<T>& v) {
  return static_cast<int>(v.size()) - 1;
}

}  // namespace

// ---- look-ups

StaticComponents* Store::Locator() {
  // Can be null; callers test it before use.
  return StaticComponents::instance.Get();
}

// List 0 adds nothing to a key, while list 2 adds "2".
std::string Store::ListSuffix(int list) {
  return list != 0 ? std::to_string(list) : std::string();
}

const ConfiguracaoPelquin* Store::Configuration() const {
  return configuration_.get();
}

const CharacterAlternatives* Store::ShownAlternative() const {
  return characterList_
             ? characterList_->GetAlternative(characterSelectedIDMenu, characterAlternativeIDMenu)
             : nullptr;
}

// Returns a pointer into the roster, or null when the level is outside the forms: with three
// forms, levels 0 to 2 give a form.
const Character* Store::FormAt(int level, bool beast) const {
  const CharacterAlternatives* alt = ShownAlternative();
  if (!alt) return nullptr;
  const auto& forms = beast ? alt->characterBeats : alt->character;
  return level >= 0 && level < static_cast<int>(forms.size()) ? &forms[static_cast<size_t>(level)]
                                                              : nullptr;
}

// Skins are taken from the first normal form, even while a higher level or the beast is shown, so
// one skin index has the same record at each level.
const CharacterArt* Store::ShownSkinRecord() const {
  const Character* first = FormAt(0, false);
  if (!first || characterSkinIDMenu < 0 ||
      characterSkinIDMenu >= static_cast<int>(first->characterArt.size()))
    return nullptr;
  return &first->characterArt[static_cast<size_t>(characterSkinIDMenu)];
}

// The tail of the preference keys for ownership and level. The beast has its own code, so its
// unlock and its level are stored apart from the normal character's.
std::string Store::ShownCode(bool beast) const {
  return beast ? BeastCode(characterSelectionMenu, characterSelectedIDMenu,
                           characterAlternativeIDMenu)
               : CharacterCode(characterSelectionMenu, characterSelectedIDMenu,
                               characterAlternativeIDMenu);
}

bool Store::Privileged() const {
  StaticComponents* s = Locator();
  return s && s->socialManager && s->socialManager->HasTotalPrivileges();
}

int Store::PlayerLevel() const {
  StaticComponents* s = Locator();
  return s && s->experienceComponents ? s->experienceComponents->Level() : 0;
}

// ---- opening and the strip

void Store::Start() {
  // Must come first: it picks characterList_, without which ConfigureBar returns and the strip
  // stays empty.
  OpenAtSavedSelection();
  if (auto* loja = LojaComponents::Get()) {
    if (loja->menuController) loja->menuController->OnOpenStore();
    if (loja->lojaHUD) loja->lojaHUD->UpdateGUI();
  }
  ConfigureBar();
}

void Store::OpenAtSavedSelection() {
  StaticComponents* s = StaticComponents::Instance();
  configuration_ = s ? s->configuracaoPelquin : nullptr;
  if (s && s->playerAttributes) {
    const PlayerProperties& saved = s->playerAttributes->PlayerProperties;
    characterSelectionMenu = saved.selectedCharacterList;
    characterSelectedIDMenu = saved.selectedCharacterID;
    characterAlternativeIDMenu = saved.selectedAlternative;
    // Both skin ids start equal, so the saved skin is at once the shown and the confirmed one.
    characterSkinIDMenu = characterSkinID = saved.selectedCharacterSkin;
  }
  const ConfiguracaoPelquin* configuration = Configuration();
  characterList_ =
      configuration ? configuration->GetCharacterList(characterSelectionMenu) : nullptr;
  // A saved selection the roster no longer holds opens at the first character of list 0.
  const CharacterAlternatives* alt = ShownAlternative();
  // The skin is checked against the first form because ShownSkinRecord reads it there. The empty()
  // test has to stay ahead of front().
  if (!alt || alt->character.empty() || characterSkinIDMenu < 0 ||
      characterSkinIDMenu >= static_cast<int>(alt->character.front().characterArt.size())) {
    if (alt) lg::Warning("store: the saved selection is outside the roster; showing the first");
    characterSelectionMenu = characterSelectedIDMenu = characterAlternativeIDMenu = 0;
    characterSkinIDMenu = characterSkinID = 0;
    // The list is fetched again because the saved list number has just been replaced by 0.
    characterList_ = configuration ? configuration->GetCharacterList(0) : nullptr;
  }
  if (!characterList_) {
    lg::Error("store: the roster has no character list");
    return;
  }
  // An empty argument matches no navigation step, so this just refreshes the selection set above.
  ChangeCharacter(std::string());
}

void Store::ConfigureBar() {
  if (!characterControl || !characterList_) return;
  engine::Ref<Store> self(this);
  characterControl->Init(GetCharacterData(), [self](int index) {
    if (self) self->Teste(index);
  });
}

std::vector<CharacterData> Store::GetCharacterData() const {
  std::vector<CharacterData> out;
  if (!characterList_) return out;
  // Each character gives one entry, in roster order, because the strip's index comes back to Teste
  // as characterSelectedIDMenu. Skipping or sorting entries here would open the wrong character.
  for (size_t c = 0; c < characterList_->characterTree.size(); ++c) {
    const CharacterTree& tree = characterList_->characterTree[c];
    const std::string name = tree.characterAlternatives.empty()
                                 ? tree.characterName
                                 : tree.characterAlternatives.front().characterName;
    // The character's icon sheet; its face where it has none.
    const std::string folder = "Character/" + tree.Path + "/";
    const bool hasIcon = std::filesystem::exists(
        gameObject()->world().resources().FileFor(folder + "[Icon]", ".png"));
    out.emplace_back(name, VResources::GetResourceSprite<engine::Sprite>(
                               folder + (hasIcon ? "[Icon]" : "[Face]"), 0));
  }
  return out;
}

// ---- navigation

void Store::EndBeastView() {
  // Resets the flag, label and click action without redrawing; callers run PreloadCharacter
  // afterwards to show the normal form.
  characterBeastSelected = false;
  if (storeUI.textButtonBeast) storeUI.textButtonBeast->SetText(Hooks().Translate("beast"));
  engine::Ref<Store> self(this);
  // The std::string is spelled out because a bare literal would convert to bool and call the
  // refresh overload instead of this navigation one.
  SetButtonEvent(storeUI.buttonBeast.Get(), [self] {
    if (self) self->ChangeCharacter(std::string("beast"));
  });
  storeUI.ResetOnBuy();
}

// Returns at once when no offer is open, so navigation can call it without checking. Otherwise it
// gives the strip its dragging back and resets the buy and upgrade widgets.
void Store::EndLevelOffer() {
  if (!levelOffer_) return;
  levelOffer_ = false;
  if (characterControl) characterControl->IsDraggable = true;
  storeUI.ResetOnBuy();
  storeUI.SetUpgradeLook(0);
}

// Navigation by word. An offer and the beast view are closed first, so each step starts from the
// normal view. "next" and "previous" stop at the ends, while "alternative" wraps: with three
// alternatives, 2 goes to 0. A word that cannot be carried out, such as "next" on the last
// character, changes no id and still refreshes.
void Store::ChangeCharacter(const std::string& arg) {
  Hooks().PlayButtonSound();
  EndLevelOffer();
  EndBeastView();
  const CharacterTree* tree =
      characterList_ && characterSelectedIDMenu >= 0 &&
              characterSelectedIDMenu < static_cast<int>(characterList_->characterTree.size())
          ? &characterList_->characterTree[static_cast<size_t>(characterSelectedIDMenu)]
          : nullptr;
  const int count = characterList_ ? static_cast<int>(characterList_->characterTree.size()) : 0;
  bool moved = true;
  if (arg == "next" && characterSelectedIDMenu + 1 < count) {
    ++characterSelectedIDMenu;
    characterAlternativeIDMenu = 0;
  } else if (arg == "previous" && characterSelectedIDMenu > 0) {
    --characterSelectedIDMenu;
    characterAlternativeIDMenu = 0;
  } else if (arg == "alternative" && tree) {
    characterAlternativeIDMenu =
        characterAlternativeIDMenu + 1 < static_cast<int>(tree->characterAlternatives.size())
            ? characterAlternativeIDMenu + 1
            : 0;
  } else {
    moved = false;
  }
  if (moved) {
    // A skin index means nothing for another character or alternative, so both ids return to the
    // first skin.
    characterSkinIDMenu = characterSkinID = 0;
  } else if (arg == "beast") {
    const CharacterAlternatives* alt = ShownAlternative();
    if (alt && !alt->characterBeats.empty()) {
      // EndBeastView has cleared this flag above, so it is set here again, and only if the
      // alternative has beast forms. characterSkinID is left alone so that CancelBeast can bring
      // the earlier skin back.
      characterBeastSelected = true;
      characterSkinIDMenu = 0;
    }
  }
  PreloadCharacter(false);
}

// Click on the strip; an index outside the current list is ignored.
void Store::Teste(int value) {
  if (!characterList_ || value < 0 ||
      value >= static_cast<int>(characterList_->characterTree.size()))
    return;
  EndLevelOffer();
  // Both ids are cleared because CancelBeast below copies characterSkinID into
  // characterSkinIDMenu; a leftover value would put the old character's skin on the new one.
  characterSkinID = characterSkinIDMenu = 0;
  characterSelectedIDMenu = value;
  characterAlternativeIDMenu = 0;
  if (characterBeastSelected)
    CancelBeast();
  else
    PreloadCharacter(false);
}

void Store::RequestChangeCharacterList() {
  // A chooser wired in the scene takes precedence over the shared window.
  MultipleSquareWindow* grid = listChooser ? listChooser.Get() : MultipleSquareWindow::instance();
  const ConfiguracaoPelquin* configuration = Configuration();
  if (!grid || !configuration) return;
  struct ListEntry : IData {
    std::string name;
    SpritePtr icon;
    std::string Name() const override { return name; }
    SpritePtr Icon() const override { return icon; }
  };
  // Entries keep the roster's order, since the chosen index goes straight to GetCharacterList.
  std::vector<ListEntry> entries;
  for (const CharacterList& list : configuration->gameCharacterList) {
    ListEntry e;
    e.name = list.name;
    e.icon = list.icon.empty() ? nullptr : LoadSprite(list.icon);
    entries.push_back(std::move(e));
  }
  engine::Ref<Store> self(this);
  grid->ConfigureUI(Hooks().Translate("character type"));
  grid->OverrideSettings(3, 60, 60, nullptr);
  grid->RequestWindow(
      entries,
      [self](int index) {
        if (self) self->OnSelectCharacterList(index);
      },
      [self] {
        if (self) self->OnCloseCharacterList();
      });
  // OnCloseCharacterList makes the matching call with false, so each way out of the chooser has to
  // reach it.
  if (StaticComponents* s = Locator(); s && s->propaganda) s->propaganda->RequestBanner(true, true);
}

void Store::OnSelectCharacterList(int index) {
  const ConfiguracaoPelquin* configuration = Configuration();
  // An index without a list changes nothing, but the closing step below still runs.
  if (const CharacterList* list = configuration ? configuration->GetCharacterList(index) : nullptr)
    PreChangeCharacter(*list, index);
  OnCloseCharacterList();
}

void Store::OnCloseCharacterList() {
  if (StaticComponents* s = Locator(); s && s->propaganda)
    s->propaganda->RequestBanner(false, true);
}

void Store::OnSelectList(int index) {
  const ConfiguracaoPelquin* configuration = Configuration();
  const CharacterList* list = configuration ? configuration->GetCharacterList(index) : nullptr;
  if (!list) return;
  PreChangeCharacter(*list, index);
  if (characterControl) characterControl->UpdateElementData(GetCharacterData());
}

// Switches the strip and the view to another list. Only the address of nCharacterList is kept, so
// it must be a list that lives in the roster, and index must be its number there because the
// preference keys are built from it. The ids are reset before the redraw, as they counted
// positions in the former list.
void Store::PreChangeCharacter(const CharacterList& nCharacterList, int index) {
  EndLevelOffer();
  characterList_ = &nCharacterList;
  characterSelectedIDMenu = characterAlternativeIDMenu = 0;
  characterSkinIDMenu = characterSkinID = 0;
  characterTransformationID = 0;
  characterSelectionMenu = index;
  if (characterControl) characterControl->UpdateElementData(GetCharacterData());
  ChangeCharacter(std::string());
}

// The numbers are joined without separators: character 3, alternative 0, skin 2 gives
// "SkinOpen302" in list 0 and "SkinOpen3021" in list 1. Ownership is read back under this exact
// text, so another format would make bought skins appear unowned.
std::string Store::ShownSkinKey() const {
  return "SkinOpen" + std::to_string(characterSelectedIDMenu) +
         std::to_string(characterAlternativeIDMenu) + std::to_string(characterSkinIDMenu) +
         ListSuffix(characterSelectionMenu);
}

bool Store::ShownSkinOwned() const {
  const CharacterArt* skin = ShownSkinRecord();
  if (!skin) return false;
  return Privileged() || skin->isSkinDefault ||
         gameObject()->world().prefs().GetBool(ShownSkinKey());
}

// With changeValue the view moves to the next skin and wraps, so with three skins 2 goes to 0;
// without it the current skin is redrawn. characterUnlocked, beastUnlocked and the level are not
// read again here, so PreloadCharacter must have run for this character.
void Store::ChangeCharacterSkin(bool changeValue) {
  Hooks().PlayButtonSound();
  const Character* first = FormAt(0, false);
  if (!first || first->characterArt.empty()) return;
  if (changeValue)
    characterSkinIDMenu = characterSkinIDMenu + 1 < static_cast<int>(first->characterArt.size())
                              ? characterSkinIDMenu + 1
                              : 0;
  const CharacterArt* skin = ShownSkinRecord();
  if (!skin) return;
  // Built after the step, so it names the skin now on view. The purchase callback keeps its own
  // copy and therefore buys this skin even if the ids move later.
  const std::string key = ShownSkinKey();
  engine::PreferenceStore& prefs = gameObject()->world().prefs();
  const bool owned = ShownSkinOwned();
  // Collects the totals that the next call draws; swapping the two would show the previous skin's
  // figures.
  GetCharacterInfos(false);
  ChangeCharacterInfos(false);
  storeUI.ActiveButtonAbility(owned);
  // The step shows, sells and counts this one skin record, whatever the shown level.
  UpdateDiamondFeedback(skin->dinheiroType);
  engine::Ref<Store> self(this);
  if (!owned) {
    storeUI.EnablePurchaseCharacter(skin->buyable);
    const int watched = prefs.GetInt("SkinFragments" + std::to_string(characterSelectedIDMenu) +
                                     std::to_string(characterAlternativeIDMenu) +
                                     std::to_string(characterSkinIDMenu));
    // For a skin paid with adverts the price is a number of fragments: 2 collected with a price of
    // 5 reads "2/5", and the button asks for another advert instead of charging a wallet.
    if (skin->dinheiroType == DinheiroType::Advertsing) {
      storeCharacterUI.UpdatePrice(std::to_string(watched) + "/" +
                                   std::to_string(skin->characterSkinPrice));
      SetButtonEvent(storeUI.buttonBuyCharacter.Get(), [self] {
        if (self) self->RequestRewardedFragment();
      });
    } else {
      storeCharacterUI.UpdatePrice(skin->characterSkinPrice);
      SetButtonEvent(storeUI.buttonBuyCharacter.Get(), [self, key] {
        if (self) self->BuySkin(key);
      });
    }
  } else {
    // The argument means there is nothing to buy, matching the hide flag in ChangeCharacter(bool).
    storeUI.ActiveBuyCharacter(true);
    // Only an owned skin becomes the confirmed one, so browsing past a locked skin does not alter
    // what SetCurrentCharacter saves.
    characterSkinID = characterSkinIDMenu;
  }
  const bool further =
      (characterBeastSelected ? beastUnlocked : characterUnlocked) && characterList_ &&
      characterList_->characterTree[static_cast<size_t>(characterSelectedIDMenu)].CharacterUpgrade(
          characterAlternativeIDMenu, characterTransformationID, characterBeastSelected);
  storeUI.ActiveUpgradeCharacter(owned && further);
  const CharacterAlternatives* alt = ShownAlternative();
  storeUI.ActiveButtonBeast(owned && alt && !alt->characterBeats.empty());
}

// Leaves the beast view with the skin that was confirmed before it. The flag must be cleared
// before PreloadCharacter, which uses it to pick the forms and the level key.
void Store::CancelBeast() {
  Hooks().PlayButtonSound();
  EndLevelOffer();
  characterSkinIDMenu = characterSkinID;
  EndBeastView();
  PreloadCharacter(false);
}

// Redraws from the stored data, always in the normal view: an open beast view or level offer is
// closed on the way.
void Store::UpdateStore() {
  if (characterBeastSelected) {
    CancelBeast();
  } else {
    EndLevelOffer();
    PreloadCharacter(false);
  }
}

// ---- the refresh

void Store::PreloadCharacter(bool onBuyTransformation) {
  // First half of the refresh: settles ownership and level for the shown ids, then passes on to
  // ChangeCharacter(bool). If the roster has no such character, the screen keeps its previous
  // state.
  const CharacterAlternatives* alt = ShownAlternative();
  if (!alt || alt->character.empty()) {
    lg::Error(lg::Cat("store: no character ", characterSelectedIDMenu, " alternative ",
                      characterAlternativeIDMenu, " in list ", characterSelectionMenu));
    return;
  }
  engine::PreferenceStore& prefs = gameObject()->world().prefs();
  // Privileges, a stored purchase or a default first form each suffice for the normal character.
  // The beast line below accepts nothing but its own stored unlock.
  characterUnlocked = Privileged() || prefs.GetBool("PersonagemLiberado" + ShownCode(false)) ||
                      alt->character.front().isDefault;
  beastUnlocked = prefs.GetBool("PersonagemLiberado" + ShownCode(true));
  const auto& forms = characterBeastSelected ? alt->characterBeats : alt->character;
  characterTransformationID = prefs.GetInt("Transformacao" + ShownCode(characterBeastSelected));
  // A stored level may exceed the forms in the roster: 5 with three forms becomes 2. With no forms
  // the limit is -1, which the next line lifts to 0.
  if (characterTransformationID > LastIndex(forms)) characterTransformationID = LastIndex(forms);
  if (characterTransformationID < 0) characterTransformationID = 0;
  if (StaticComponents* s = Locator(); s && s->ranking) {
    s->ranking->GetRankPrefs(characterSelectedIDMenu, characterAlternativeIDMenu);
    storeUIRanking.UpdateRanking(s->ranking->GetKillRank(), s->ranking->GetDeathRank());
  }
  ChangeCharacter(onBuyTransformation);
}

// Second half of the refresh. It relies on the unlock flags and the level left by
// PreloadCharacter, and returns before touching the buttons when that level has no form.
void Store::ChangeCharacter(bool onBuyTransformation) {
  // A replaced mission icon belongs to the earlier view, so the normal one returns first.
  if (isOverrideMissionIcon) OverrideMissionIcon(false);
  defaultCharacterSelected_ = FormAt(characterTransformationID, characterBeastSelected);
  const Character* form = defaultCharacterSelected_;
  const CharacterAlternatives* alt = ShownAlternative();
  if (!form || !alt) return;
  engine::Ref<Store> self(this);
  StoreAttributesUI* attributes = nullptr;
  if (auto* loja = LojaComponents::Get()) attributes = loja->_attributesUI.Get();
  // Showing an owned character also confirms it: userCharacter and the ids without Menu move
  // along. For a locked character they stay put, so SetCurrentCharacter still equips the last
  // owned one seen.
  if (characterUnlocked) {
    LoadStoreUpgrades(*form);
    userCharacter = form;
    characterSelectedID = characterSelectedIDMenu;
    characterAlternativeID = characterAlternativeIDMenu;
    characterSelectionId = characterSelectionMenu;
    // With the character owned, the buy button is left to sell the beast.
    if (!beastUnlocked)
      SetButtonEvent(storeUI.buttonBuyCharacter.Get(), [self] {
        if (self) self->BuyCharacter(true);
      });
    LoadShownCharacterTracks();
  } else {
    // The ordinary purchase is wired first; for a fragment character the block below replaces it,
    // since SetButtonEvent drops the earlier listener.
    SetButtonEvent(storeUI.buttonBuyCharacter.Get(), [self] {
      if (self) self->BuyCharacter(false);
    });
    if (form->IsFragmentEvent) {
      StaticComponents* s = Locator();
      CurrencyData* fragments =
          s && s->CurrencyManager
              ? s->CurrencyManager->GetData(form->targetFragment.layer, form->targetFragment.type)
              : nullptr;
      const int price =
          form->characterArt.empty() ? 0 : form->characterArt.front().characterSkinPrice;
      // Decided once, when the button is wired: 30 fragments at a price of 50 lead to the request,
      // 50 lead to the unlock. A missing currency counts as too few. A changed balance takes
      // effect at the next refresh.
      const bool short_ = !fragments || fragments->GetValue() < price;
      SetButtonEvent(storeUI.buttonBuyCharacter.Get(), [self, short_] {
        if (!self) return;
        if (short_)
          self->RequestCharacterFragment();
        else
          self->UnlockCharacterWithFragments();
      });
    }
    // A locked character is shown without upgrade data, unlike the owned one that goes through
    // LoadStoreUpgrades.
    if (attributes) attributes->Configure(*form);
  }
  const Character& first = alt->character.front();
  storeUI.ActibeButtonChangeSkin(characterUnlocked && first.characterArt.size() > 1);
  storeUI.ActiveButtonAbility(characterUnlocked);
  storeUI.EnableUpgradeStatusButton(characterUnlocked);
  storeUI.EnableMissionButton(characterUnlocked);
  // Ownership of what is on view: owning the normal character does not open upgrades for its
  // beast.
  const bool ownedInView = characterBeastSelected ? beastUnlocked : characterUnlocked;
  const bool further =
      ownedInView &&
      characterList_->characterTree[static_cast<size_t>(characterSelectedIDMenu)].CharacterUpgrade(
          characterAlternativeIDMenu, characterTransformationID, characterBeastSelected);
  SetButtonEvent(storeUI.buttonUpgradeCharacter.Get(), [self, further] {
    if (!self) return;
    if (further)
      self->UpgradeCharacter();
    else
      self->FakeFunction();
  });
  storeUI.ActiveUpgradeCharacter(further);
  // One button serves both ways: in the beast view it reads "cancel" and goes back, otherwise it
  // opens the beast, as EndBeastView has wired it.
  if (characterBeastSelected) {
    if (storeUI.textButtonBeast) storeUI.textButtonBeast->SetText(Hooks().Translate("cancel"));
    SetButtonEvent(storeUI.buttonBeast.Get(), [self] {
      if (self) self->CancelBeast();
    });
    storeUI.ActiveButtonBeast(true);
  } else {
    storeUI.ActiveButtonBeast(characterUnlocked && !alt->characterBeats.empty());
  }
  const int count = static_cast<int>(characterList_->characterTree.size());
  const int alternatives =
      static_cast<int>(characterList_->characterTree[static_cast<size_t>(characterSelectedIDMenu)]
                           .characterAlternatives.size());
  // The alternative and arrow buttons are off in the beast view, so cancelling or the strip leads
  // out of it. The arrows also go off at the ends of the list, where ChangeCharacter would not
  // move.
  storeUI.ActiveAlternativeCharacter(alternatives > 1 && !characterBeastSelected);
  storeUI.ActiveButtonPreviousCharacter(characterSelectedIDMenu != 0 && !characterBeastSelected);
  storeUI.ActiveButtonNextCharacter(count > 0 && characterSelectedIDMenu < count - 1 &&
                                    !characterBeastSelected);
  GetCharacterInfos(onBuyTransformation);
  ChangeCharacterInfos(onBuyTransformation);
  // Placed after the calls that switch buttons on, so that its settings win where both touch the
  // same button.
  if (characterBeastSelected) storeUI.DisableButtonsOnBeast();
  // The price and the buy button.
  if (form->IsFragmentEvent) {
    // Fragment characters get a count instead of a money price: 30 of 50 reads "30/50", and from
    // 50 on the label is "Unlock!". The return below keeps the money price from overwriting it.
    if (!characterUnlocked) {
      StaticComponents* s = Locator();
      CurrencyData* fragments =
          s && s->CurrencyManager
              ? s->CurrencyManager->GetData(form->targetFragment.layer, form->targetFragment.type)
              : nullptr;
      const int have = fragments ? fragments->GetValue() : 0;
      const int price =
          form->characterArt.empty() ? 0 : form->characterArt.front().characterSkinPrice;
      storeCharacterUI.UpdatePrice(have < price ? std::to_string(have) + "/" + std::to_string(price)
                                                : std::string("Unlock!"));
      storeUI.ActiveBuyCharacter(false);
    } else {
      storeUI.ActiveBuyCharacter(true);
    }
    return;
  }
  if (!(characterUnlocked && beastUnlocked)) storeCharacterUI.UpdatePrice(storeCharacterTotalInfo);
  // In the beast view its own unlock decides. In the normal view an event character hides the
  // purchase even while it is locked.
  const bool hide =
      characterBeastSelected
          ? beastUnlocked
          : characterUnlocked || storeCharacterTotalInfo.storeCharacterInfo.characterEvent;
  storeUI.ActiveBuyCharacter(hide);
  // Nothing to buy on this view: no price beside the owned character.
  if (hide && (characterBeastSelected || characterUnlocked)) {
    // A locked event character does not get here although its purchase is hidden, so its price
    // label stays.
    storeCharacterUI.UpdatePrice(std::string());
    EnableDiamondFeedback(false);
  }
}

// Rebuilds the totals from the current ids, level and view. Call it after changing any of these
// and before ChangeCharacterInfos, which draws the stored result.
void Store::GetCharacterInfos(bool onBuyTransformation) {
  if (!characterList_) return;
  storeCharacterTotalInfo = StoreCharacterTotalInfo(
      characterList_->GetStoreCharacterTotalInfo(
          characterSelectedIDMenu, characterAlternativeIDMenu, characterTransformationID,
          characterSkinIDMenu, characterBeastSelected, onBuyTransformation),
      onBuyTransformation);
}

void Store::ChangeCharacterInfos(bool onBuyTransformation) {
  const Character* form = FormAt(characterTransformationID, characterBeastSelected);
  if (!form) return;
  EnableDiamondFeedback(true);
  // The index was chosen from the first form's skins, and the form on view may have fewer; then
  // there is no record and the currency icon stays as it was.
  const CharacterArt* skin =
      characterSkinIDMenu >= 0 && characterSkinIDMenu < static_cast<int>(form->characterArt.size())
          ? &form->characterArt[static_cast<size_t>(characterSkinIDMenu)]
          : nullptr;
  // Fragments pay for the character itself, shown with skin 0, so the icon comes from the currency
  // entry matching both layer and type. Other skins of the same character show their own money
  // type.
  if (defaultCharacterSelected_ && defaultCharacterSelected_->IsFragmentEvent &&
      characterSkinIDMenu == 0) {
    StaticComponents* s = Locator();
    const CurrencyProperty* currency = nullptr;
    if (s && s->CurrencyManager)
      for (const CurrencyProperty& p : s->CurrencyManager->database)
        if (p.layer == form->targetFragment.layer && p.type == form->targetFragment.type)
          currency = &p;
    UpdateDiamondFeedback(currency && !currency->icon.empty() ? LoadSprite(currency->icon)
                                                              : nullptr);
  } else if (skin) {
    UpdateDiamondFeedback(skin->dinheiroType);
  }
  storeCharacterUI.UpdateUI(storeCharacterTotalInfo, *form, characterSkinIDMenu,
                            characterBeastSelected ? beastUnlocked : characterUnlocked,
                            characterBeastSelected, onBuyTransformation, characterSkinIDMenu,
                            characterTransformationID);
}

// ---- equipping

void Store::SetCurrentCharacter() {
  // Equips the confirmed character, which need not be the one on view. Nothing is saved until an
  // owned character has been shown, because userCharacter is null before that.
  Hooks().PlayButtonSound();
  StaticComponents* s = Locator();
  PlayerInfo* player = s ? s->playerAttributes.Get() : nullptr;
  if (!player || !userCharacter) return;
  // The confirmed character at its highest owned level: the shown level may be an offer, a
  // beast level or a level of a character the player does not own.
  const ConfiguracaoPelquin* configuration = Configuration();
  // Looked up through the confirmed list number, since characterList_ may already be another list
  // the player is browsing.
  const CharacterList* list =
      configuration ? configuration->GetCharacterList(characterSelectionId) : nullptr;
  const CharacterAlternatives* alt =
      list ? list->GetAlternative(characterSelectedID, characterAlternativeID) : nullptr;
  int level = gameObject()->world().prefs().GetInt(
      "Transformacao" +
      CharacterCode(characterSelectionId, characterSelectedID, characterAlternativeID));
  // Same clamp as in PreloadCharacter: a stored 4 with three forms saves 2, and a missing
  // character's negative or empty case ends at 0 or above.
  if (alt && level > LastIndex(alt->character)) level = LastIndex(alt->character);
  if (level < 0) level = 0;
  // A reference, so the fields below change the player's live properties at once; SaveProperties
  // then stores them.
  PlayerProperties& saved = player->PlayerProperties;
  saved.selectedCharacterList = characterSelectionId;
  saved.selectedAlternative = characterAlternativeID;
  saved.selectedCharacterTransformations = level;
  saved.selectedCharacterID = characterSelectedID;
  saved.selectedCharacterSkin = characterSkinID;
  // Asked after the new ids are in place, so that the techniques are set up for the character just
  // equipped.
  if (s->_technique)
    if (const Character* equipped = player->GetCharacter()) s->_technique->Configure(*equipped);
  // The chosen ability belongs to the previous character, so a change returns it to the first one.
  // This has to happen before SaveProperties, or the old index would be stored.
  if (auto* loja = LojaComponents::Get(); loja && loja->menuController) {
    loja->menuController->GetCharacterStore();
    if (loja->menuController->IsCharacterChanged()) saved.selectedCharacterAbility = 0;
  }
  player->SaveProperties();
  // Equipment and aura keys name a character by its first form, whatever level is confirmed.
  const std::string id = FirstFormId(configuration, *userCharacter);
  player->SetCharacterId(id);
  if (s->Inventory) s->Inventory->Configure(id);
}

// Reports the confirmed selection, not the one being browsed.
SelectCharacter Store::GetSelectCharacter() const {
  return SelectCharacter(characterSelectionId, characterSelectedID, characterAlternativeID,
                         characterSkinID);
}

// ---- small widgets

void Store::SetButtonEvent(engine::Button* button, Action buyEvent) {
  // Replaces the action instead of adding one. Each refresh wires the same buttons again, and
  // without the removal one click would run the actions of earlier views too.
  if (!button) return;
  button->onClick.RemoveAllListeners();
  button->onClick.AddListener(std::move(buyEvent));
}

// Also records the currency in diamondSelected. A type without a wallet leaves both icon and
// currency unchanged.
void Store::UpdateDiamondFeedback(DinheiroType type) {
  StaticComponents* s = Locator();
  Dinheiro* wallet = s && s->dinheiroManager ? s->dinheiroManager->GetDinheiro(type) : nullptr;
  if (!wallet) return;
  if (diamondFeedback) diamondFeedback->SetSprite(LoadSprite(wallet->dinheiroDiamondIcon));
  diamondSelected = wallet->dinheiroType;
}

// Changes the picture alone; diamondSelected keeps its last money type, as fragments are not one.
void Store::UpdateDiamondFeedback(SpritePtr icon) {
  if (diamondFeedback) diamondFeedback->SetSprite(std::move(icon));
}

void Store::EnableDiamondFeedback(bool arg) {
  if (!diamondFeedback) return;
  engine::GameObject* object = diamondFeedback->gameObject();
  if (!arg)
    object->SetActive(false);
  else if (!object->activeSelf())
    object->SetActive(true);
}

// Entry 0 of missionicon is the normal picture and entry 1 the replacement. The flag is kept even
// when the picture is missing, and tells the next refresh to restore the normal one.
void Store::OverrideMissionIcon(bool arg) {
  isOverrideMissionIcon = arg;
  const size_t i = arg ? 1 : 0;
  if (mission_image && i < missionicon.size()) mission_image->SetSprite(missionicon[i]);
}

// Behind the upgrade button when there is no further level: the click is logged and nothing
// changes.
void Store::FakeFunction() {
  lg::Info("Fail!");
}

// ---- hooks of the upgrade screens

void Store::LoadStoreUpgrades(const Character& form) {
  // Init runs first because CharacterData, read below, has to belong to this form. Without an
  // upgrade screen the attributes are shown with an empty upgrade list.
  LojaComponents* loja = LojaComponents::Get();
  if (!loja) return;
  StoreUpgrade* upgrades = loja->_upgradeStore.Get();
  if (upgrades) upgrades->Init(form.uniqueId);
  if (StoreAttributesUI* attributes = loja->_attributesUI.Get())
    attributes->Configure(form, upgrades ? upgrades->CharacterData : std::vector<UpgradeData>{});
}

// Uses the ids on view; ChangeCharacter(bool) calls it for an owned character, after those ids
// have become the confirmed ones.
void Store::LoadShownCharacterTracks() {
  if (StaticComponents* s = Locator(); s && s->upgradeItemStart)
    s->upgradeItemStart->LoadAttributesOfCharacterStore(
        characterSelectedIDMenu, characterAlternativeIDMenu, characterSelectionMenu);
}
