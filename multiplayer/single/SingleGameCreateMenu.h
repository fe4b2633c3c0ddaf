#pragma once
// Creating a single match: a public one from the map chooser on the shared selection dialog
// (the single-mode maps, wrapping both ways), or a private one after its password; then the
// settings window ("room options") whose confirm sends the creation through the matchmaking
// screen. Each back step returns to the step before, the first to the creation list.

#include <string>

#include "data/Match.h"
#include "engine/core/Object.h"
#include "multiplayer/single/SingleMatchSettings.h"
#include "ui/InputMenu.h"
#include "ui/Interfaces.h"

class GameTypeSelection;
class MultipleSelectionManager;
class SelectionMenu;
class SingleGameTypeMenu;

class SingleGameCreateMenu : public SingleMatchSettings, public ISelection {
 public:
  static constexpr int kSelectionId = 11;
  // The settings window's owner code of the creation.
  static constexpr int kOwnerCode = 1;

  engine::Ref<InputMenu> _input;
  engine::Ref<SelectionMenu> _selection;
  engine::Ref<GameTypeSelection> _gameSelection;
  engine::Ref<MultipleSelectionManager> _multipleSelectionManager;
  engine::Ref<SingleGameTypeMenu> _singleGameTypeMenu;
  InputSettings inputSettings;
  Map selectedMap;
  std::string roomPassword;
  TittleOptions options;
  int id = kSelectionId;
  int index = 0;

  int Id() const override { return id; }
  const TittleOptions& Options() const override { return options; }
  // A public creation when direct (the password is cleared); else the private one's maps.
  void OpenCreateOptions(bool direct);
  void CreatePrivateGame();
  void ChangeEvent(bool right) override;
  void SelectEvent() override;
  void BackEvent() override;

 private:
  void OpenMaps();
  void ShowMap();
  void OpenSettings();
  void Confirm();
};
