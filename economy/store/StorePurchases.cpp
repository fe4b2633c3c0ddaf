// The character store's purchases and unlocks: characters, beast forms, levels, skins and
// fragment-event characters. Each saves its unlock and its payment in one group.
#include <charconv>

#include "characters/selection/CharacterListControl.h"
#include "core/SocialManager.h"
#include "core/StaticComponents.h"
#include "core/VResources.h"
#include "data/Configuration.h"
#include "data/Roster.h"
#include "economy/adverts/AdvertisingWindow.h"
#include "economy/adverts/Propaganda.h"
#include "economy/money/Amounts.h"
#include "economy/money/CurrencyManager.h"
#include "economy/money/Dinheiro.h"
#include "economy/store/Store.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/PreferenceStore.h"
#include "engine/core/World.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "ui/FlexibleWindow.h"
#include "ui/IconChooser.h"
#include "ui/MessageMenu.h"
#include "ui/NotSaved.h"
#include "ui/UiSupport.h"

namespace lg = engine::log;

namespace {

constexpr const char* kFragmentQuestion = "Do you want to watch the video to get 5 fragments?";

}  // namespace

// ---- money

std::optional<int> Store::PagePrice() const {
  // The whole text must be a non-negative int: "250" gives 250, while "", "12a", "3/10", "-5" and
  // a number too large for int give none. Callers stop on none before saving or charging.
  const std::string& text = storeCharacterTotalInfo.storeCharacterInfo.characterPrice;
  int price = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), price);
  if (text.empty() || error != std::errc() || end != text.data() + text.size() || price < 0) {
    lg::Warning(lg::Cat("store: the price '", text, "' is not a number; not for sale"));
    return std::nullopt;
  }
  return price;
}

// Only asks the wallet; the payment comes later in Pay. A missing locator, manager or wallet
// counts as unable to pay, which sends the player to the shortfall message.
bool Store::CanAfford(DinheiroType type, int price) const {
  StaticComponents* s = Locator();
  Dinheiro* wallet = s && s->dinheiroManager ? s->dinheiroManager->GetDinheiro(type) : nullptr;
  return wallet && wallet->CanPay(price);
}

bool Store::Pay(DinheiroType type, int price, bool exempt) {
  // Tested before the wallet is looked up, so an exempt purchase succeeds even where no wallet of
  // that kind exists.
  if (exempt) return true;
  StaticComponents* s = Locator();
  Dinheiro* wallet = s && s->dinheiroManager ? s->dinheiroManager->GetDinheiro(type) : nullptr;
  return wallet && wallet->Pagar(price, true);
}

// Runs the unlock and the payment inside one preference group. Any failure leaves without Commit,
// so neither write is kept, and the player is told. Callers should refresh the page only on true.
bool Store::Purchase(DinheiroType type, int price, bool exempt,
                     const std::function<bool(engine::PreferenceStore&)>& unlock) {
  engine::PreferenceStore& prefs = gameObject()->world().prefs();
  auto group = prefs.Begin();
  // The order counts: && stops at the first failure, so an unlock that cannot be written never
  // reaches the payment, and Commit is tried only when both worked.
  if (unlock(prefs) && Pay(type, price, exempt) && group.Commit()) return true;
  ShowNotSaved();
  return false;
}

void Store::ShowShortfall(DinheiroType type) {
  // The window wired by the scene wins over the shared instance; either may be null, hence the
  // later tests.
  engine::Ref<AdvertisingWindow> ads(advertisingWindow ? advertisingWindow.Get()
                                                       : AdvertisingWindow::instance());
  ErrorMenu* error = errorMenu.Get();
  if (!error) {
    if (ads) ads->RequestAdvertising(type);
    return;
  }
  engine::Ref<ErrorMenu> e(error);
  // The buttons run long after this method has returned, so they hold weak references and test
  // them. The advert request sits in the callback of Close, which puts the advert offer after the
  // dialog instead of on top of it.
  error->Open(FeedbackData(0, 2),
              ButtonProperty(Hooks().Translate("reward"),
                             [e, ads, type] {
                               if (e)
                                 e->Close([ads, type] {
                                   if (ads) ads->RequestAdvertising(type);
                                 });
                             }),
              [e] {
                if (e) e->Close(nullptr);
              });
}

void Store::ShowLevelMessage() {
  MessageMenu* message = messageMenu.Get();
  if (!message) return;
  const FeedbackProperty* group = feedbackObject.GetData(1);
  engine::Ref<MessageMenu> m(message);
  // If the catalogue has no group 1, the dialog still opens with an empty text, so the refusal
  // does not pass in silence.
  message->Configure(group ? CatalogueText(group->GetParam(1)) : std::string(),
                     MessageConfiguration(
                         [m] {
                           if (m) m->Close(nullptr);
                         },
                         nullptr));
  message->Open(nullptr);
}

void Store::ShowFusionPrerequisites(const Character& form) {
  const ConfiguracaoPelquin* configuration = Configuration();
  MultipleImageMenu* popup = _multipleImageMenu.Get();
  if (!configuration || !popup) return;
  // One row for each required character that the configuration still knows, with its name and
  // first pose; unknown ids are skipped. A negative resourceIndex falls back to sprite 0.
  std::vector<SlotObject> rows;
  for (const FusionParam& p : form.fusionParam) {
    const CharacterList* list = configuration->GetCharacterList(p.characterListId);
    const Character* first = list ? list->GetCharacter(p.characterId, p.characterAltId) : nullptr;
    if (!first) continue;
    SpritePtr icon;
    if (!first->characterArt.empty()) {
      const CharacterArt& skin = first->characterArt.front();
      icon = VResources::GetResourceSprite<engine::Sprite>(
          "Character/" + skin.resource + "/[Pose]",
          skin.resourceIndex >= 0 ? skin.resourceIndex : 0);
    }
    rows.emplace_back(first->characterName, std::move(icon));
  }
  // Pointers are taken only after the rows are complete, because growing the vector would move its
  // elements and leave earlier pointers dangling. They stay valid until this method returns.
  std::vector<const ISlot*> items;
  for (const SlotObject& row : rows) items.push_back(&row);
  if (_multipleImageManager) _multipleImageManager->SetFeedback(items);
  engine::Ref<MultipleImageMenu> p(popup);
  popup->Configure("", "Unlock characters bellow first!", [p] {
    if (p) p->Close(nullptr);
  });
  popup->Open(nullptr);
}

// ---- characters and beast forms

void Store::BuyCharacter(bool isBeast) {
  // The checks run from ownership through price, level, event and fusion to money, and each
  // refusal returns before anything is saved. The key and the payment are handled together in
  // Purchase.
  Hooks().PlayButtonSound();
  // A beast form can be bought only once its base character is owned.
  if (characterBeastSelected && !characterUnlocked) {
    lg::Info("Something wrong!");
    return;
  }
  const StoreCharacterInfo& info = storeCharacterTotalInfo.storeCharacterInfo;
  const std::optional<int> price = PagePrice();
  if (!price) return;
  // This gate holds for privileged users too, whereas BuyTransformation lets them past it.
  if (info.characterNeedLevel && PlayerLevel() < info.characterLevel) {
    ShowLevelMessage();
    return;
  }
  // Event characters are not sold on this path, so the request ends without a message.
  if (info.characterEvent) return;
  engine::PreferenceStore& prefs = gameObject()->world().prefs();
  // A fusion needs its component characters first; if some are missing, the popup lists the
  // required ones in place of a sale.
  if (defaultCharacterSelected_ && defaultCharacterSelected_->isFusion && Configuration() &&
      !defaultCharacterSelected_->CheckFusionAvaiable(Configuration()->gameCharacterList, prefs)) {
    ShowFusionPrerequisites(*defaultCharacterSelected_);
    return;
  }
  const bool privileged = Privileged();
  const DinheiroType kind = diamondSelected;
  if (privileged || CanAfford(kind, *price)) {
    // Character 3, alternative 1, in beast form on list 2 gives "PersonagemLiberado31b2"; on list
    // 0 the last digit is left out. Saved unlocks depend on this form, so changing it would lose
    // them.
    const std::string key = "PersonagemLiberado" + ShownCode(isBeast);
    if (Purchase(kind, *price, privileged,
                 [&key](engine::PreferenceStore& p) { return p.SetBool(key, true); })) {
      storeUI.ResetOnBuy();
      PreloadCharacter(false);
    }
  } else {
    ShowShortfall(kind);
  }
  // Reached after a sale, a failed save and a shortfall alike; the early returns above leave the
  // button's look untouched.
  storeUI.SetUpgradeLook(0);
}

// ---- levels

void Store::UpgradeCharacter() {
  // Looks one level ahead before changing any state: from level 2 it asks for form 3. If there is
  // none, the page and the indexes stay as they are.
  const Character* offered = FormAt(characterTransformationID + 1, characterBeastSelected);
  if (!offered) {
    FakeFunction();
    return;
  }
  // While the offer is open, the index already names the offered level, not the owned one.
  // levelOffer_ records this, so that cancelling can step back and buying can keep the number.
  ++characterTransformationID;
  levelOffer_ = true;
  // Dragging to another character would change the selection under an open offer, so it stays off
  // until the offer is cancelled or settled.
  if (characterControl) characterControl->IsDraggable = false;
  defaultCharacterSelected_ = offered;
  storeUI.DisableButtonsOnUpgrade();
  GetCharacterInfos(true);
  ChangeCharacterInfos(true);
  storeUI.SetUpgradeLook(1);
  const StoreCharacterInfo& info = storeCharacterTotalInfo.storeCharacterInfo;
  // Ordinary levels, and event levels for privileged users, go straight to the purchase button. A
  // mission level shows the button with the mission icon and gets no purchase action here. Other
  // event levels show the button and get the purchase action as well.
  if (!info.characterEvent || Privileged()) {
    ConfigurePurchaseButtonOnTransformation();
  } else if (info.characterNeedMission) {
    storeUI.ActiveBuyCharacter(true);
    OverrideMissionIcon(true);
  } else {
    storeUI.ActiveBuyCharacter(true);
    ConfigurePurchaseButtonOnTransformation();
  }
  engine::Ref<Store> self(this);
  // The same button now serves as cancel; a second press must not offer yet another level.
  SetButtonEvent(storeUI.buttonUpgradeCharacter.Get(), [self] {
    if (self) self->CancelBuyTransformation();
  });
}

void Store::CancelBuyTransformation() {
  if (characterControl) characterControl->IsDraggable = true;
  Hooks().PlayButtonSound();
  // Steps back only while an offer is open, so a repeated cancel cannot push the index below the
  // owned level.
  if (levelOffer_) --characterTransformationID;
  levelOffer_ = false;
  storeUI.ResetOnBuy();
  storeUI.SetUpgradeLook(0);
  ChangeCharacter(false);
  if (characterBeastSelected) storeUI.ActiveButtonBeast(true);
}

std::string Store::LevelAdvertKey() const {
  // With uniqueId "31" and level 2 the key is "TF312". The level comes from the current index, so
  // during an offer it is the offered one.
  const Character* form = characterBeastSelected ? FormAt(0, true) : defaultCharacterSelected_;
  return "TF" + (form ? form->uniqueId : std::string()) + std::to_string(characterTransformationID);
}

// Sets the price text and the action of the buy button together, from the first skin of the
// offered form. It is run again after each counted advert while the offer stands, so it must
// rebuild both from the saved count.
void Store::ConfigurePurchaseButtonOnTransformation() {
  const Character* form = defaultCharacterSelected_;
  if (!form || form->characterArt.empty()) return;
  const CharacterArt& skin = form->characterArt.front();
  engine::Ref<Store> self(this);
  if (skin.dinheiroType == DinheiroType::Advertsing) {
    const int watched = gameObject()->world().prefs().GetInt(LevelAdvertKey());
    // With a price of 3, one advert watched shows "1/3" and three show "Get", whose press unlocks
    // without payment. The early return keeps the currency icon hidden in that state.
    if (watched >= skin.characterSkinPrice) {
      storeCharacterUI.UpdatePrice(std::string("Get"));
      SetButtonEvent(storeUI.buttonBuyCharacter.Get(), [self] {
        if (self) self->UnlockTransformation();
      });
      EnableDiamondFeedback(false);
      return;
    }
    storeCharacterUI.UpdatePrice(std::to_string(watched) + "/" +
                                 std::to_string(skin.characterSkinPrice));
    SetButtonEvent(storeUI.buttonBuyCharacter.Get(), [self] {
      if (self) self->RequestFragment();
    });
  } else {
    SetButtonEvent(storeUI.buttonBuyCharacter.Get(), [self] {
      if (self) self->BuyTransformation();
    });
    storeCharacterUI.UpdatePrice(storeCharacterTotalInfo);
  }
  UpdateDiamondFeedback(skin.dinheiroType);
}

void Store::BuyTransformation() {
  const Character* form = FormAt(characterTransformationID, characterBeastSelected);
  Hooks().PlayButtonSound();
  // levelOffer_ guards against a press that arrives after the offer was settled or cancelled,
  // which would otherwise save or charge for a level already decided.
  if (!form || form->characterArt.empty() || !levelOffer_) return;
  const DinheiroType kind = form->characterArt.front().dinheiroType;
  const std::optional<int> price = PagePrice();
  if (!price) return;
  const StoreCharacterInfo& info = storeCharacterTotalInfo.storeCharacterInfo;
  const bool privileged = Privileged();
  if (info.characterNeedLevel && !privileged && PlayerLevel() < info.characterLevel) {
    ShowLevelMessage();
    return;
  }
  if (privileged || CanAfford(kind, *price)) {
    // One number per character and form kind holds the level reached, not a flag for each level.
    // This works because UpgradeCharacter offers the levels one step at a time.
    const std::string key = "Transformacao" + ShownCode(characterBeastSelected);
    const int level = characterTransformationID;
    if (Purchase(kind, *price, privileged,
                 [&](engine::PreferenceStore& p) { return p.SetInt(key, level); })) {
      // The offer is closed without stepping the index back: the offered level is now the owned
      // one, and the refresh starts from it. If the save fails, the offer stays open.
      levelOffer_ = false;
      storeUI.ResetOnBuy();
      storeUI.SetUpgradeLook(0);
      ChangeCharacter(false);
      if (characterBeastSelected) storeUI.ActiveButtonBeast(true);
    }
  } else {
    ShowShortfall(kind);
  }
  if (characterControl) characterControl->IsDraggable = true;
}

void Store::RequestFragment() {
  StaticComponents* s = Locator();
  if (!s || !s->propaganda || !levelOffer_) return;
  // The counter is the one of the level offered now, whatever is shown when the video ends.
  const std::string key = LevelAdvertKey();
  // Taken as a plain pointer to the world's preferences so that the advert is still counted when
  // the store is gone by the end of the video.
  engine::PreferenceStore* prefs = &gameObject()->world().prefs();
  engine::Ref<Store> self(this);
  s->propaganda->RequestRewarded([self, prefs, key] {
    prefs->SetInt(key, prefs->GetInt(key) + 1);
    // The count is already saved; the button is redrawn only if the same level is still on offer,
    // since otherwise it would overwrite another page's button.
    if (self && self->levelOffer_ && self->LevelAdvertKey() == key)
      self->ConfigurePurchaseButtonOnTransformation();
  });
}

// Does not check the advert count itself: it relies on ConfigurePurchaseButtonOnTransformation
// hooking it up only once the count has reached the price. There is no payment here, so a single
// write is enough.
void Store::UnlockTransformation() {
  if (!levelOffer_) return;
  gameObject()->world().prefs().SetInt("Transformacao" + ShownCode(characterBeastSelected),
                                       characterTransformationID);
  levelOffer_ = false;
  storeUI.ResetOnBuy();
  storeUI.SetUpgradeLook(0);
  ChangeCharacter(false);
  if (characterBeastSelected) storeUI.ActiveButtonBeast(true);
  if (characterControl) characterControl->IsDraggable = true;
}

// Takes the level from the caller and redraws the page; it writes no saved key itself.
void Store::OnCompleteTransformationMission(int transformationId) {
  characterTransformationID = transformationId;
  ChangeCharacter(false);
  if (characterBeastSelected) storeUI.ActiveButtonBeast(true);
}

// ---- skins

void Store::BuySkin(const std::string& saveQuery) {
  Hooks().PlayButtonSound();
  const CharacterArt* skin = ShownSkinRecord();
  if (!skin) return;
  // Shown, charged and counted from the same skin record.
  const DinheiroType kind = skin->dinheiroType;
  const int price = skin->characterSkinPrice;
  // The kind and price come from the skin record and not from the page text, so PagePrice plays no
  // part here.
  if (!CanAfford(kind, price)) {
    ShowShortfall(kind);
    return;
  }
  // The caller supplies the key to mark as bought. Exempt is false, so this path charges whoever
  // calls it.
  if (!Purchase(kind, price, false,
                [&saveQuery](engine::PreferenceStore& p) { return p.SetBool(saveQuery, true); }))
    return;
  ChangeCharacterSkin(false);
}

// Static and given all its values, so it works without a live store. For a price of 3, the first
// two adverts save just the count; the third saves the count and the unlock in one group, so a
// full count is never kept without its unlock.
void Store::CountSkinAdvert(engine::PreferenceStore& prefs, const std::string& counterKey,
                            const std::string& openKey, int price) {
  const int watched = AddAmounts(prefs.GetInt(counterKey), 1);
  auto group = prefs.Begin();
  if (prefs.SetInt(counterKey, watched) && (watched < price || prefs.SetBool(openKey, true)) &&
      group.Commit())
    return;
  ShowNotSaved();
}

void Store::RequestRewardedFragment() {
  StaticComponents* s = Locator();
  const CharacterArt* skin = ShownSkinRecord();
  if (!s || !s->propaganda || !skin) return;
  // The advert counts for the skin asked for, even when another is shown by its end.
  const std::string skinCode = std::to_string(characterSelectedIDMenu) +
                               std::to_string(characterAlternativeIDMenu) +
                               std::to_string(characterSkinIDMenu);
  // Character 4, alternative 0, skin 2 gives "SkinFragments402". The codes are fixed now because
  // the player may browse on while the video plays.
  const std::string counter = "SkinFragments" + skinCode;
  const std::string open = "SkinOpen" + skinCode + ListSuffix(characterSelectionMenu);
  const int price = skin->characterSkinPrice;
  engine::PreferenceStore* prefs = &gameObject()->world().prefs();
  engine::Ref<Store> self(this);
  s->propaganda->RequestRewarded([self, prefs, counter, open, price] {
    // If the page still shows that skin outside beast view, IncreaseFragment counts the advert and
    // redraws. Otherwise it is counted directly and the page is left alone. One advert is counted
    // once on either route.
    if (self && self->ShownSkinRecord() &&
        "SkinFragments" + std::to_string(self->characterSelectedIDMenu) +
                std::to_string(self->characterAlternativeIDMenu) +
                std::to_string(self->characterSkinIDMenu) ==
            counter &&
        !self->characterBeastSelected) {
      self->IncreaseFragment();
      return;
    }
    CountSkinAdvert(*prefs, counter, open, price);
  });
}

void Store::IncreaseFragment() {
  const CharacterArt* skin = ShownSkinRecord();
  if (!skin) return;
  // The keys are rebuilt from the skin shown now, so a caller must first make sure it is the one
  // the advert was watched for, as RequestRewardedFragment does.
  const std::string skinCode = std::to_string(characterSelectedIDMenu) +
                               std::to_string(characterAlternativeIDMenu) +
                               std::to_string(characterSkinIDMenu);
  CountSkinAdvert(gameObject()->world().prefs(), "SkinFragments" + skinCode,
                  "SkinOpen" + skinCode + ListSuffix(characterSelectionMenu),
                  skin->characterSkinPrice);
  ChangeCharacterSkin(false);
}

// ---- fragment-event characters

void Store::RequestCharacterFragment() {
  FlexibleWindow* window = flexibleWindow ? flexibleWindow.Get() : FlexibleWindow::instance();
  const Character* form = defaultCharacterSelected_;
  if (!window || !form) return;
  // Copied so that the reward goes to the fragments asked for, even if another character is shown
  // when the video ends.
  const CurrencyProperty target = form->targetFragment;
  engine::Ref<Store> self(this);
  engine::Ref<FlexibleWindow> w(window);
  window->ExternalOpen([self, w, target] {
    if (!w) return;
    // The window is shared, so what an earlier use left in it must go before the new elements are
    // added.
    w->Clear();
    w->ConfigureTittle("rewarded video");
    w->textComponent = w->RequestElement<FlexibleText>(FlexibleTextSettings(kFragmentQuestion));
    w->backgroundOffset = {0, 30};
    w->Configure(275);
    w->ConfigureFlexibleButton({FlexibleButtonData(
        "Watch",
        [self, w, target] {
          StaticComponents* s = Locator();
          // With no video loaded the press does nothing and the window stays open for another try.
          if (!s || !s->propaganda || !s->propaganda->IsRewardLoaded()) return;
          s->propaganda->RequestRewarded([self, w, target] {
            StaticComponents* locator = Locator();
            if (CurrencyData* data =
                    locator && locator->CurrencyManager
                        ? locator->CurrencyManager->GetData(target.layer, target.type)
                        : nullptr) {
              // This amount must match the 5 promised in kFragmentQuestion. It is credited before
              // the window and the store are tested, so the player gets it even if both are gone.
              if (!data->Increase(std::string("5"))) ShowNotSaved();
            }
            if (w)
              w->Close([self] {
                if (self) self->ChangeCharacter(false);
              });
          });
        },
        true)});
    w->ConfigureCloseButton([w] {
      if (w) w->Close(nullptr);
    });
  });
}

void Store::UnlockCharacterWithFragments() {
  const Character* form = defaultCharacterSelected_;
  // An owned character ends here, so a late press cannot unlock it again or open the video offer.
  if (!form || form->characterArt.empty() || characterUnlocked) return;
  StaticComponents* s = Locator();
  CurrencyData* fragments =
      s && s->CurrencyManager
          ? s->CurrencyManager->GetData(form->targetFragment.layer, form->targetFragment.type)
          : nullptr;
  // The first skin's price is the number of fragments needed: at 50, a balance of 45 opens the
  // video offer and 50 unlocks. A missing currency record counts as too few.
  if (!fragments || fragments->GetValue() < form->characterArt.front().characterSkinPrice) {
    RequestCharacterFragment();
    return;
  }
  gameObject()->world().prefs().SetBool("PersonagemLiberado" + form->uniqueId, true);
  storeUI.ResetOnBuy();
  PreloadCharacter(false);
  lg::Info("Buy with fragments");
}
