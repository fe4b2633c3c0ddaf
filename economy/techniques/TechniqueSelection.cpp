/*
 * Steps through one character's techniques on a shared screen and gives the chosen one for a price
 * or for watched videos. Configure must run first, as it loads the holder and fixes the id that
 * saved counts and purchases use. After that, opening or stepping calls Take, which copies the
 * technique at index and its store entry into members, and UpdateInterface draws from those
 * members. SelectEvent acts on the same members, and both ways of paying end in OnSucess, which
 * registers the technique, before the screen closes.
 */
#include "economy/techniques/TechniqueSelection.h"

#include <algorithm>
#include <limits>

#include "characters/FormKeys.h"
#include "economy/adverts/Propaganda.h"
#include "economy/money/Dinheiro.h"
#include "economy/techniques/TechniqueStatic.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/PreferenceStore.h"
#include "engine/core/World.h"
#include "ui/MessageMenu.h"
#include "ui/NotSaved.h"
#include "ui/SelectionMenu.h"
#include "ui/UiSupport.h"

namespace lg = engine::log;

namespace {
// The highest count an int can hold; RequestVideo stops there, since adding one more would be
// signed overflow.
constexpr int kMaxWatched = std::numeric_limits<int>::max();
}  // namespace

// Entry 4 and id "abc" give "techniqueFragment4abc". Saved counts are found by this exact text, so
// a change of format would lose them.
std::string TechniqueSelection::FragmentKey(int entryId, const std::string& uniqueId) {
  return "techniqueFragment" + std::to_string(entryId) + uniqueId;
}

// The index and the held id are reset before the early return, so with no character in focus no
// earlier id stays behind. The id is read back after the holder's Configure because that call
// works it out.
void TechniqueSelection::Configure() {
  index = 0;
  heldUniqueId.clear();
  const StoreFocus focus = ReadFocus(_store);
  TechniqueStatic* holder = technique.Get();
  if (!holder || !focus.character) return;
  holder->Configure(*focus.character);
  heldUniqueId = holder->HeldId();
}

void TechniqueSelection::OpenSelection() {
  TechniqueStatic* holder = technique.Get();
  if (!holder || holder->TechniqueList().empty()) {
    lg::Info("No Techniques");
    return;
  }
  Hooks().PlayButtonSound();
  if (_selection) _selection->OpenSelection(this);
  Take();
  UpdateInterface();
}

// Both members are cleared first, so each early return leaves nothing selected, and the drawing
// and selecting methods then do nothing.
void TechniqueSelection::Take() {
  selectedTechnique.reset();
  techniqueSelectionObject.reset();
  TechniqueStatic* holder = technique.Get();
  if (!holder) return;
  const auto& list = holder->TechniqueList();
  if (list.empty()) return;
  // The index may come from a longer list: 5 in a list of three restarts at 0. Owned() reads the
  // same index, so it must be corrected here, before anything is drawn.
  if (index < 0 || static_cast<size_t>(index) >= list.size()) index = 0;
  selectedTechnique = list[static_cast<size_t>(index)];
  if (!selectedTechnique) return;
  // The entry is copied, so it does not depend on the holder's own list staying unchanged. With no
  // entry the technique is still shown but cannot be bought.
  if (const TechniqueSelectionObject* entry = holder->GetTechniqueSelection(selectedTechnique->id))
    techniqueSelectionObject = *entry;
}

bool TechniqueSelection::Owned() const {
  const TechniqueStatic* holder = technique.Get();
  return holder && holder->TechniqueUnlocked(index);
}

// Although const, this may write to the preferences: the first read under a new key can move an
// older count there. Later reads find the key and skip the search.
int TechniqueSelection::Watched() const {
  if (!techniqueSelectionObject) return 0;
  engine::PreferenceStore& prefs = gameObject()->world().prefs();
  const int entry = techniqueSelectionObject->id;
  auto key = [entry](const std::string& id) { return FragmentKey(entry, id); };
  if (!prefs.HasKey(key(heldUniqueId))) {
    // Counted under the form the store showed before: moved once to the first form's id.
    const TechniqueStatic* holder = technique.Get();
    const StoreFocus focus = ReadFocus(_store);
    const std::string former =
        FindFormerFormKey(prefs, holder ? holder->configuration.get() : nullptr, heldUniqueId,
                          focus.character ? focus.character->uniqueId : std::string(), key);
    if (former.empty()) return 0;
    // Writing the new key and deleting the old one share a group, so the count is neither lost nor
    // left under both keys.
    auto group = prefs.Begin();
    prefs.SetInt(key(heldUniqueId), prefs.GetInt(key(former), 0));
    prefs.DeleteKey(key(former));
    if (group.Commit())
      lg::Info(lg::Cat("technique adverts of '", heldUniqueId, "' moved from '", former, "'"));
  }
  return prefs.GetInt(key(heldUniqueId), 0);
}

void TechniqueSelection::UpdateInterface() {
  SelectionMenu* screen = _selection.Get();
  if (!screen || !selectedTechnique) return;
  const int language = Hooks().LanguageIndex();
  // The screen is shared between entries, so the last price and value are cleared before the
  // branches; just the Diamonds case sets a price again.
  screen->SetShopProperty(nullptr, nullptr);
  screen->SetValue(nullptr);
  if (!techniqueSelectionObject) {
    // A technique its character sells no entry for cannot be offered.
    screen->SetIcon(nullptr);
    screen->SetSubTittle(std::string());
    screen->SetDescription(std::string());
    // Ownership depends on the holder's list and saved data, not on a store entry, so a technique
    // without one can still read "Unlocked".
    screen->SetButtonText(Owned() ? "Unlocked" : "Mission");
    screen->InteractableConfirmButton(false);
    return;
  }
  const TechniqueSelectionObject& entry = *techniqueSelectionObject;
  screen->SetIcon(LoadSprite(entry.selection.icon));
  screen->SetSubTittle(entry.selection.tittle.GetDescription(language));
  screen->SetDescription(entry.selection.description.GetDescription(language));
  if (Owned()) {
    screen->SetButtonText("Unlocked");
    screen->InteractableConfirmButton(false);
    return;
  }
  switch (entry.type) {
    case StoreObjectType::Mission:
      screen->SetButtonText("Mission");
      screen->InteractableConfirmButton(false);
      return;
    case StoreObjectType::Diamonds: {
      screen->SetButtonText(Hooks().Translate("Buy"));
      screen->InteractableConfirmButton(true);
      // A missing wallet costs only the icon: the price is still shown, and
      // BuyTechniqueWithDiamond refuses the purchase later.
      Dinheiro* wallet =
          dinheiroManager ? dinheiroManager->GetDinheiro(entry.shopProperty.moneyType) : nullptr;
      screen->SetShopProperty(&entry.shopProperty,
                              wallet ? LoadSprite(wallet->dinheiroDiamondIcon) : nullptr);
      return;
    }
    case StoreObjectType::Advertising: {
      // With 3 needed, a count of 2 shows "<sprite=0> 2/3" and a count of 3 shows the reward text.
      // The button stays active in both cases, because SelectEvent compares the same numbers to
      // choose between a video and the reward.
      const int watched = Watched();
      const int needed = entry.shopProperty.value;
      screen->SetButtonText(watched < needed ? "<sprite=0> " + std::to_string(watched) + "/" +
                                                   std::to_string(needed)
                                             : std::string("Get Reward!"));
      screen->InteractableConfirmButton(true);
      return;
    }
  }
}

void TechniqueSelection::ChangeEvent(bool next) {
  Hooks().PlayButtonSound();
  const TechniqueStatic* holder = technique.Get();
  // A missing holder counts as an empty list; Take then selects nothing and the screen is left as
  // it was.
  index = StepIndex(index, next, holder ? static_cast<int>(holder->TechniqueList().size()) : 0);
  Take();
  UpdateInterface();
}

void TechniqueSelection::SelectEvent() {
  Hooks().PlayButtonSound();
  if (!selectedTechnique || !techniqueSelectionObject) return;
  const TechniqueSelectionObject& entry = *techniqueSelectionObject;
  if (entry.type == StoreObjectType::Mission) {
    lg::Info("need mission");
    return;
  }
  // Ownership is tested again here, ahead of both ways of paying, so an owned technique is not
  // charged for twice.
  if (Owned()) return;
  if (entry.type == StoreObjectType::Diamonds) {
    BuyTechniqueWithDiamond();
    return;
  }
  // Types other than Mission and Diamonds reach this point. With a value of 3, a count of 2 asks
  // for another video, while 3 goes on to register the technique.
  if (Watched() < entry.shopProperty.value) {
    RequestVideo();
    return;
  }
  if (!OnSucess()) {
    ShowNotSaved();
    return;
  }
  OnBuyTechnique();
}

void TechniqueSelection::RequestVideo() {
  Propaganda* adverts = propaganda.Get();
  if (!adverts || !techniqueSelectionObject) return;
  // The key of the character on view now: the video may end after the player browsed on.
  const std::string key = FragmentKey(techniqueSelectionObject->id, heldUniqueId);
  engine::World* world = &gameObject()->world();
  // The component may be gone when the video ends, so it is held by a reference that can be
  // tested. The world is held by plain pointer and must outlive the request.
  engine::Ref<TechniqueSelection> self(this);
  adverts->RequestRewarded([world, key, self] {
    engine::PreferenceStore& prefs = world->prefs();
    const int watched = prefs.GetInt(key, 0);
    // A negative saved count restarts at 1, 2 becomes 3, and the maximum stays where it is. The
    // count is written before the component is tested, so it is kept even if the screen is gone.
    prefs.SetInt(key, watched < 0 ? 1 : std::min(watched, kMaxWatched - 1) + 1);
    if (self) self->UpdateInterface();
  });
}

bool TechniqueSelection::BuyTechniqueWithDiamond() {
  if (!techniqueSelectionObject) return false;
  const ShopProperty& price = techniqueSelectionObject->shopProperty;
  Dinheiro* wallet = dinheiroManager ? dinheiroManager->GetDinheiro(price.moneyType) : nullptr;
  // Funds are checked before the group opens, so a short wallet returns with nothing begun.
  if (!wallet || !wallet->CanPay(price.value)) return false;
  auto group = gameObject()->world().prefs().Begin();
  // The order matters: pay, register, then commit, and the first failure skips the rest and leaves
  // the group uncommitted. Players with total privileges skip the payment but still register and
  // commit.
  if ((!player.HasTotalPrivileges() && !wallet->Pagar(price.value, true)) || !OnSucess() ||
      !group.Commit()) {
    ShowNotSaved();
    return false;
  }
  OnBuyTechnique();
  return true;
}

// Uses the id fixed by Configure, so the technique is saved under the same character as its video
// count.
bool TechniqueSelection::OnSucess() {
  TechniqueStatic* holder = technique.Get();
  if (!holder || !selectedTechnique) {
    lg::Error("technique store: no technique to give; nothing is paid");
    return false;
  }
  return holder->Register(*selectedTechnique, heldUniqueId);
}

void TechniqueSelection::OnBuyTechnique() {
  if (_selection) _selection->Close(nullptr);
}

void TechniqueSelection::BackEvent() {
  Hooks().PlayButtonSound();
  if (_selection) _selection->Close(nullptr);
}

void TechniqueSelection::OnFail() {
  MessageMenu* message = _messageMenu.Get();
  if (!message) return;
  // Without a feedback entry the message still opens, with empty text.
  const FeedbackProperty* text = feedbackObject.GetData(0);
  message->ShowInPlaceOf(_selection.Get(), text ? CatalogueText(text->GetParam(3)) : std::string(),
                         nullptr);
}
