#pragma once
// The technique store: the shared browse screen stepping through the techniques of the
// character on view, each with its store entry. An owned technique says "Unlocked"; a mission
// one says "Mission"; one sold at a price offers "Buy" with that price; an advert one counts
// the videos watched toward it ("<sprite=0> 1/3") and offers "Get Reward!" once enough are.
// A purchase or a reward is saved at once under that character.
//
// The video count is written under the key of the character on view when the video was asked
// for, so a video that ends after the player browsed elsewhere still counts where it began.

#include <memory>
#include <optional>
#include <string>

#include "data/Feedback.h"
#include "data/Techniques.h"
#include "economy/StoreFocus.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "ui/Interfaces.h"

class DinheiroManager;
class MessageMenu;
class Propaganda;
class SelectionMenu;
class TechniqueStatic;

class TechniqueSelection : public engine::Component, public ISelectionMenu, public ISelection {
 public:
  StoreFocusSource _store;
  engine::Ref<SelectionMenu> _selection;
  engine::Ref<MessageMenu> _messageMenu;
  engine::Ref<TechniqueStatic> technique;
  engine::Ref<DinheiroManager> dinheiroManager;
  engine::Ref<Propaganda> propaganda;
  StorePlayer player;
  FeedbackListObject feedbackObject;
  TittleOptions options;
  int id = 6;
  int index = 0;
  std::shared_ptr<BaseTechniqueProperty> selectedTechnique;
  std::optional<TechniqueSelectionObject> techniqueSelectionObject;

  // Starts from the first technique of the character on view.
  void Configure();
  void OpenSelection() override;
  void UpdateInterface() override;
  int Id() const override { return id; }
  const TittleOptions& Options() const override { return options; }
  void ChangeEvent(bool next) override;
  void SelectEvent() override;
  void BackEvent() override;
  // Pays the price and registers the technique in one group; false when the wallet falls
  // short or the purchase could not be saved (the player told; neither kept).
  bool BuyTechniqueWithDiamond();
  // Registers the shown technique; false when it could not be.
  bool OnSucess();
  void OnBuyTechnique();
  void OnFail();

  // "techniqueFragment" + entry id + the id the character's techniques are saved under (its
  // alternative's first form's).
  static std::string FragmentKey(int entryId, const std::string& uniqueId);

 private:
  void Take();
  bool Owned() const;
  int Watched() const;
  void RequestVideo();

  std::string heldUniqueId;  // the saved id of the character whose techniques were configured
};
